/*
 * Checks how strings, menus and dialogs are found by id and language, in the sample program's set
 * first and then in the layer's own. The current language is shared by the whole process, so the
 * fixture's tests set it before they load anything and TearDown puts English back. The last two
 * tests build ResourceSet objects directly, from damaged sources and from the project's own source
 * folders, and look at the errors these collect.
 */
#include "platform/ui/LayerStrings.h"
#include "platform/ui/Resources.h"
#include "platform/ui/test/ProgramResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace {

QString Fixture(const char* name)
{
    return QStringLiteral(UI_TEST_RESOURCES "/") + QLatin1String(name);
}

// A program whose sources exist in English and Japanese, Japanese standing in for every
// other language, as the editor's do; its set searched before the layer's own.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { ui::AddResourceSet(program); }
    void TearDown() override
    {
        ui::RemoveResourceSet(program);
        ui::SetResourceLanguage(ui::kEnglish);
    }

    // Kept for the whole test, so that TearDown removes the very set that SetUp added.
    std::shared_ptr<const ui::ResourceSet> program = SampleProgramResources();
};

TEST_F(ResourcesTest, EachLanguageTakesItsOwnOrTheFallbacksResource)
{
    struct Case {
        int language;
        unsigned id;
        // nullopt means that neither the language itself nor its fallback has the string.
        std::optional<QString> text;
    };
    // String 100 falls back to Japanese for Spanish and for the unknown language 7. String 101
    // exists in English only, and Japanese does not fall back to it. The program has no Spanish
    // source, so the Spanish texts come from the layer's set.
    const Case cases[] = {
        {ui::kEnglish, 100, QStringLiteral("Hello")},
        {ui::kJapanese, 100, QStringLiteral("こんにちは")},
        {ui::kSpanish, 100, QStringLiteral("こんにちは")},
        {ui::kEnglish, 101, QStringLiteral("Only in English")},
        {ui::kJapanese, 101, std::nullopt},
        {ui::kEnglish, 57345, QStringLiteral("Program's own idle text")},
        {ui::kJapanese, ui::kIdsIdleMessage, QStringLiteral("準備完了")},
        {ui::kSpanish, ui::kIdsIdleMessage, QStringLiteral("Listo")},
        {ui::kSpanish, ui::kIdpAskToSave, QStringLiteral("¿Desea guardar los cambios en %1?")},
        {ui::kJapanese, 57604, QStringLiteral("作業中の文書に名前を付けて保存します\n名前を付けて保存")},
        {ui::kSpanish, 57620, QStringLiteral("Abre este documento")},
        {ui::kEnglish, 59393, QStringLiteral("Show or hide the status bar\nToggle Status Bar")},
        {ui::kEnglish, 9999, std::nullopt},
        {7, 100, QStringLiteral("こんにちは")},
    };
    for (const Case& c : cases) {
        ui::SetResourceLanguage(c.language);
        EXPECT_EQ(ui::LoadString(c.id), c.text) << "language " << c.language << ", string " << c.id;
    }
    ui::SetResourceLanguage(ui::kJapanese);
    EXPECT_EQ(ui::LoadStringOrEmpty(101), QString());
}

TEST_F(ResourcesTest, MenusAndDialogsAreFoundByTheirLanguagesName)
{
    // A name is built from the id and the language number: id 128 in language 1 gives 128+1*10000.
    EXPECT_EQ(ui::ResourceName(128, 1), QStringLiteral("128+1*10000"));
    EXPECT_TRUE(program->Find(ui::ResourceSet::Menu, QStringLiteral("128+0*10000")));
    EXPECT_TRUE(program->Find(ui::ResourceSet::Dialog, QStringLiteral("300+1*10000")));
    EXPECT_FALSE(program->Find(ui::ResourceSet::Dialog, QStringLiteral("300+0*10000")));
    EXPECT_FALSE(program->Find(ui::ResourceSet::Menu, QStringLiteral("300+1*10000"))) << "kinds do not mix";

    ui::SetResourceLanguage(ui::kSpanish);
    // The program has no Spanish menu, so the Japanese one is loaded.
    const xml::Node menu = ui::LoadResource(ui::ResourceSet::Menu, 128);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu.ChildNodes().front().Attribute(u"text"), u"ファイル(&F)");
    ui::SetResourceLanguage(ui::kEnglish);
    EXPECT_TRUE(ui::LoadResource(ui::ResourceSet::Dialog, 300)) << "a resource English lacks comes from the fallback";
    EXPECT_FALSE(ui::LoadResource(ui::ResourceSet::Dialog, 301));
    EXPECT_TRUE(ui::FindResourceByName(ui::ResourceSet::Dialog, QStringLiteral("300+1*10000")));
    EXPECT_FALSE(ui::FindResourceByName(ui::ResourceSet::Dialog, QStringLiteral("300+2*10000")))
        << "a name is looked up as it stands, with no fallback";
}

TEST(Resources, DamagedSourcesLeaveTheirResourcesOutAndSayWhy)
{
    const ui::ResourceSet broken(Fixture("broken"), ui::LanguageFallback{});
    // Damaged input must not stop the set from being built. Each problem becomes one error, 1 + 1
    // + 2 + 1 + 1 = 6, and sound resources such as string 5 stay usable.
    EXPECT_EQ(broken.Errors().size(), 6u) << "a malformed source, a twice-given id, two bad ids, an unknown kind, "
                                             "a missing source";
    EXPECT_FALSE(broken.FindString(1, ui::kEnglish));
    EXPECT_EQ(broken.FindString(5, ui::kJapanese), QStringLiteral("一")) << "the first of a twice-given id stays";
    EXPECT_FALSE(broken.LanguageOf(ui::ResourceSet::String, 1, ui::kSpanish));
}

TEST(Resources, EverySourceOfTheProjectReadsCleanlyWithUniqueNames)
{
    int sets = 0;
    for (const auto& folder : std::filesystem::directory_iterator(RESOURCE_SOURCES)) {
        // The order must follow the language numbers from kEnglish to kSpanish, because
        // files[language] picks the name.
        const char* const files[] = {"en.xml", "ja.xml", "es.xml"};
        std::vector<int> languages;
        for (int language = ui::kEnglish; language <= ui::kSpanish; ++language) {
            if (std::filesystem::exists(folder.path() / files[language])) {
                languages.push_back(language);
            }
        }
        // languages.front() below needs at least one entry, so the test ends here when a folder
        // has no source.
        ASSERT_FALSE(languages.empty()) << folder.path();
        // The first language found stands in for the others: a folder with only ja.xml and es.xml
        // falls back to Japanese.
        const ui::ResourceSet set(QString::fromStdString(folder.path().string()),
                                  ui::LanguageFallback{languages, languages.front()});
        for (const QString& error : set.Errors()) {
            // ADD_FAILURE does not end the test, so one run can report several errors.
            ADD_FAILURE() << error.toStdString();
        }
        ++sets;
    }
    // With no folders at all the loop would check nothing and the test would pass.
    EXPECT_GE(sets, 1);
    EXPECT_TRUE(ui::LayerResources().Errors().empty());
}

} // namespace
