/*
 * Checks how the source of a new translation style is chosen: an existing style's own preferences
 * object, a template file loaded into a separate object, or a refusal text. The fixture fills a
 * style map with a default style, keyed by the empty string, and "Legal", both backed by test
 * preferences. Template tests first write a compound file into the temporary folder, then pass its
 * address to SourceOfNewStyle in place of a style name.
 */
#include "styles/NewStyleSource.h"

#include "client/engine/StyleTemplateFile.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/test/TestPreferences.h"
#include "client/engine/test/TestEngineObjects.h"
#include "platform/base/test/TempFolder.h"
#include "platform/storage/CompoundFile.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <fstream>

namespace styles {
namespace {

using client::testing::TestPreferences;

// A failed ASSERT here returns from this helper only, so the calling test carries on and fails
// later at its own checks.
void WriteTemplate(const std::filesystem::path& path, std::string_view contents)
{
    com::ComPtr<IStorage> storage =
        storage::CreateCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
    ASSERT_TRUE(storage);
    com::ComPtr<IStream> written;
    ASSERT_EQ(storage->CreateStream(u"CONTENTS", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                    written.ReleaseAndGetAddressOf()),
              S_OK);
    ULONG count = 0;
    ASSERT_EQ(written->Write(contents.data(), static_cast<ULONG>(contents.size()), &count), S_OK);
    // The stream is let go before the commit; the storage, opened for exclusive use, is released
    // on return, before the tests read the file.
    written.Reset();
    ASSERT_EQ(storage->Commit(0), S_OK);
}

class NewStyle : public ::testing::Test {
protected:
    NewStyle()
    {
        for (const char* name : {"", "Legal"}) {
            com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
            // The differing Register values, plain for the default and formal for "Legal", let a
            // test tell which object it was given.
            preferences->values = {{u"Register", name[0] == 0 ? u"plain" : u"formal"}, {u"Dictionary_0", u""}};
            preferences->offersStorage = true;
            preferences->refusedDictionaries = {u"elsewhere.user"};
            // Shares the object that the style entry holds, so a test can read its raw values
            // without going through IDispatch.
            objects[name] = preferences;
            styles.emplace(name, StyleEntry{name, client::testing::AsDispatch(preferences)});
        }
    }

    static std::u16string Register(IDispatch* preferences)
    {
        return client::ITranslationPreferences2Helper(preferences).GetPreference(u"Register");
    }

    // The address the template chooser makes of a path.
    static std::string Address(const std::filesystem::path& path)
    {
        return "file://" + text::FromUtf16(path.u16string(), 932);
    }

    StyleMap styles;
    std::map<std::string, com::ComPtr<TestPreferences>> objects;
    TempFolder folder;
};

TEST_F(NewStyle, TwentyStylesRefuseANewOneInEitherLanguage)
{
    EXPECT_EQ(RefusalOfNewStyle(styles, 0), std::nullopt);
    // The fixture's 2 styles plus these 18 make 20, the first count expected to be refused. The
    // second argument picks the language of the message: 0 for English, 1 for Japanese.
    for (int index = 0; index < 18; ++index)
        styles.emplace("S" + std::to_string(index), StyleEntry{});
    EXPECT_EQ(styles.size(), 20u);
    EXPECT_EQ(RefusalOfNewStyle(styles, 0), u"Max Over");
    EXPECT_EQ(RefusalOfNewStyle(styles, 1),
              u"これ以上の翻訳スタイルを作成することはできません。\n翻訳スタイルの数の上限は翻訳方向ごとに20までです。");
}

TEST_F(NewStyle, AStyleStartsFromThatStylesOwnObject)
{
    const NewStyleSource legal = SourceOfNewStyle(styles, "Legal", 0);
    // Comparing pointers proves that the style's object itself is handed over, not a copy.
    EXPECT_EQ(legal.preferences.Get(), styles.at("Legal").preferences.Get());
    EXPECT_TRUE(legal.refusal.empty());
    EXPECT_EQ(SourceOfNewStyle(styles, "", 0).preferences.Get(), styles.at("").preferences.Get());
    // A name that matches no style falls back to the default one.
    EXPECT_EQ(SourceOfNewStyle(styles, "Gone", 0).preferences.Get(), styles.at("").preferences.Get());
}

TEST_F(NewStyle, ATemplateLoadsOverTheDefaultStyleWithoutTheDictionariesTheEngineLacks)
{
    // Japanese and an upper-case ending in the file's name.
    const std::filesystem::path file = folder / "契約.WQPEJ";
    // Of these three dictionaries only here.user should remain: the test preferences refuse
    // elsewhere.user, and the empty entry is not listed.
    WriteTemplate(file, "Register=polite\nDictionary_0=here.user\nDictionary_1=elsewhere.user\nDictionary_2=\n");
    EXPECT_EQ(client::TemplatePathOfAddress(Address(file)), file);
    const NewStyleSource made = SourceOfNewStyle(styles, Address(file), 0);
    ASSERT_TRUE(made.preferences);
    EXPECT_TRUE(made.refusal.empty());
    EXPECT_NE(made.preferences.Get(), styles.at("").preferences.Get());
    EXPECT_EQ(Register(made.preferences.Get()), u"polite");
    EXPECT_EQ(client::ITranslationPreferences2Helper(made.preferences.Get()).GetDictionaries(),
              (std::vector<std::u16string>{u"here.user"}));
    // Loading the template must leave the default style untouched, so its Register is still plain
    // while the new object says polite.
    EXPECT_EQ(objects.at("")->values.at(u"Register"), u"plain");
}

TEST_F(NewStyle, ATemplateThatDoesNotLoadMakesNoStyle)
{
    // Each name fails differently: a compound file whose text has no key and value, a valid line
    // in a plain text file, a directory, and a path that is never created.
    WriteTemplate(folder / "damaged.wqpej", "no equals sign\n");
    { std::ofstream(folder / "text.wqpej") << "Register=polite\n"; }
    std::filesystem::create_directory(folder / "folder.wqpej");
    for (const char* name : {"damaged.wqpej", "text.wqpej", "folder.wqpej", "missing.wqpej"}) {
        SCOPED_TRACE(name);
        const NewStyleSource english = SourceOfNewStyle(styles, Address(folder / name), 0);
        EXPECT_FALSE(english.preferences);
        EXPECT_EQ(english.refusal, u"The translation style file cannot be read.");
        EXPECT_EQ(SourceOfNewStyle(styles, Address(folder / name), 1).refusal, u"翻訳スタイルファイルを読み込めません。");
    }
}

} // namespace
} // namespace styles
