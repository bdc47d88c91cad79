/*
 * Checks the names and texts the program shows for itself in three interface languages, how a
 * dictionary's path is shortened for an alert, and where its settings are stored. The texts and
 * the shortening are driven by tables, with one test run for each row. A language scope lasts to
 * the end of its test body, so the texts asked for inside it follow the row's language. The last
 * test writes through one preference file and reads through two, to show that the two programs do
 * not share values.
 */
#include "roundtrip/MainWindow.h"
#include "roundtrip/RetraceInfo.h"
#include "roundtrip/RetracePrefFile.h"

#include "quick/GlancePrefFile.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/registry/test/TestRegistry.h"

#include <QString>

#include <gtest/gtest.h>

namespace roundtrip {
namespace {

struct LanguageTexts {
    int language;
    std::u16string title;
    std::u16string sheetCaption;
    std::u16string failedDictionary;
};

// The test library finds this overload by argument type, so it has to stay in the namespace of the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const LanguageTexts& c, std::ostream* out)
{
    *out << "language " << c.language;
}

class RetraceTexts : public ::testing::TestWithParam<LanguageTexts> {};

TEST_P(RetraceTexts, TheProgramNamesItselfInEachInterfaceLanguage)
{
    const LanguageTexts& expected = GetParam();
    client::testing::LanguageScope language{expected.language};
    RetraceInfo info;
    // These three answers are literals, not columns of the table, because they must not follow the
    // language: the display name stays "Quillmark rivo" even in languages 0 and 2, where the title
    // is "Quillmark Retrace".
    EXPECT_STREQ(info.GetInternalName(), "Retrace");
    EXPECT_EQ(info.GetProductDisplayName(), std::optional<std::u16string>(u"Quillmark rivo"));
    EXPECT_EQ(info.GetShortDisplayName(), std::nullopt);
    EXPECT_EQ(RetraceProductTitle(), expected.title);
    EXPECT_EQ(RetraceOptionsSheetCaption(), expected.sheetCaption);
    const quick::ProgramIdentity identity = RetraceIdentity();
    EXPECT_EQ(identity.productTitle(), expected.title);
    EXPECT_EQ(identity.browserPreferencesApplication, u"Retrace");
    EXPECT_EQ(DictionaryFailedText(u"file:///builtin://Medical.sys"), expected.failedDictionary);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, RetraceTexts,
    ::testing::Values(
        LanguageTexts{0, u"Quillmark Retrace", u"Settings for Retrace",
                      u"Attempt to load dictionary Medical.sys failed. It is damaged or missing."},
        LanguageTexts{1, u"Quillmark rivo", u"rivoの環境設定",
                      u"辞書 Medical.sys のロードに失敗しました。この辞書は壊れているか、あるいは存在しません。"},
        LanguageTexts{2, u"Quillmark Retrace", u"Preferencias para Retrace",
                      u"Falló el intento de cargar el diccionario Medical.sys. Falta o está dañado."}),
    [](const ::testing::TestParamInfo<LanguageTexts>& info) {
        // Names must differ within the suite. A language other than 0 or 1 is called Spanish here,
        // so a row for a further language needs a name of its own.
        return std::string(info.param.language == 0 ? "English" : info.param.language == 1 ? "Japanese" : "Spanish");
    });

struct NameCase {
    std::u16string given;
    std::u16string shown;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << QString::fromStdU16String(c.given).toStdString();
}

class ShownNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShownNames, TheAlertDropsTheFilePrefixThenTheBuiltinPrefix)
{
    EXPECT_EQ(ShownDictionaryName(GetParam().given), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ShownNames,
    ::testing::Values(NameCase{u"file:///home/u/My.user", u"home/u/My.user"}, NameCase{u"builtin://Base.sys", u"Base.sys"},
                      NameCase{u"file:///builtin://Base.sys", u"Base.sys"},
                      // The builtin prefix goes only after the file prefix, never before it.
                      NameCase{u"builtin://file:///Base.sys", u"file:///Base.sys"}, NameCase{u"Plain.sys", u"Plain.sys"},
                      NameCase{u"file://", u"file://"}, NameCase{u"", u""},
                      NameCase{u"file:///辞書\U0001F600\xD800.user", u"辞書\U0001F600\xD800.user"},
                      NameCase{u"file:///" + std::u16string(5000, u'x'), std::u16string(5000, u'x')}));

TEST(RetracePrefFileTest, ValuesLiveUnderTheProgramsOwnKeyAndNotUnderTheQuickTranslators)
{
    // Must exist before the first preference file is used, so that the writes go to the test's
    // registry.
    TestRegistry registry;
    RetracePrefFile().Set(quick::kShowMenuBar, false);
    RetracePrefFile().Set(quick::kTickCount, 1234);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, u"Software\\Quillmark_Corp\\KMaxV4\\Retrace\\Preferences"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, u"Software\\Quillmark_Corp\\KMaxV4\\Glance"));
    EXPECT_FALSE(RetracePrefFile().Get(quick::kShowMenuBar));
    EXPECT_EQ(RetracePrefFile().Get(quick::kTickCount), 1234);
    // The quick translator's file reads its defaults: nothing was written there.
    EXPECT_TRUE(quick::GlancePrefFile().Get(quick::kShowMenuBar));
    EXPECT_EQ(quick::GlancePrefFile().Get(quick::kTickCount), quick::kTickCount.defaultValue);
}

} // namespace
} // namespace roundtrip
