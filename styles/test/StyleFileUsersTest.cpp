#include "styles/StyleFileUsers.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/test/TestPreferences.h"
#include "client/engine/test/TestEngineObjects.h"
#include "platform/registry/test/TestRegistry.h"
#include "styles/StyleReading.h"
#include "styles/UserDataKinds.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace styles {
namespace {

using client::testing::TestPreferences;
using ::testing::ElementsAre;

class FileUsers : public ::testing::Test {
protected:
    FileUsers()
    {
        Add("", {{u"Dictionary_0", u"Mine.user"}, {u"Dictionary_1", u""}});
        Add("Legal", {{u"Dictionary_0", u"Mine.user"}, {u"Dictionary_1", u""}, {u"PreEditFile_0", u"Pre.pre"},
                      {u"PreEditFile_1", u""}, {u"UsePreEdit", u"1"}});
        Add("Manual", {{u"Dictionary_0", u"Other.user"}, {u"Dictionary_1", u""}});
    }

    void Add(const std::string& name, std::map<std::u16string, std::u16string> values)
    {
        com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
        preferences->values = std::move(values);
        objects[name] = preferences;
        styles.emplace(name, StyleEntry{name, client::testing::AsDispatch(preferences)});
    }

    StyleFileUsers Users(int language)
    {
        return StyleFileUsers(styles, "English to Japanese", language,
                              [this](const std::string& name, IDispatch* preferences) {
                                  if (failing.contains(name))
                                      throw HRESULT(E_ACCESSDENIED);
                                  stored.push_back(name);
                                  EXPECT_EQ(preferences, styles.at(name).preferences.Get());
                              });
    }

    StyleMap styles;
    std::map<std::string, com::ComPtr<TestPreferences>> objects;
    std::set<std::string> failing;
    std::vector<std::string> stored;
};

TEST_F(FileUsers, TheStylesUsingAFileAreNamedAsShownInMapOrder)
{
    EXPECT_EQ(Users(0).GetStylesUsingFile(kUserDictionaries, u"Mine.user"),
              (std::vector<std::u16string>{u"Default", u"Legal"}));
    EXPECT_EQ(Users(1).GetStylesUsingFile(kUserDictionaries, u"Mine.user"),
              (std::vector<std::u16string>{u"標準設定", u"Legal"}));
    EXPECT_EQ(Users(0).GetStylesUsingFile(kPreEditFiles, u"Pre.pre"), (std::vector<std::u16string>{u"Legal"}));
    EXPECT_TRUE(Users(0).GetStylesUsingFile(kUserDictionaries, u"mine.user").empty());
    EXPECT_TRUE(stored.empty());
}

TEST_F(FileUsers, ADeletedFileLeavesEveryStyleThatNamedItAndEachIsStored)
{
    EXPECT_TRUE(Users(0).NoteFileRenamed(kUserDictionaries, u"", u"Mine.user"));
    EXPECT_THAT(stored, ElementsAre("", "Legal"));
    EXPECT_EQ(client::ITranslationPreferences2Helper(styles.at("").preferences.Get()).GetDictionaries(),
              std::vector<std::u16string>{});
    EXPECT_EQ(client::ITranslationPreferences2Helper(styles.at("Legal").preferences.Get()).GetDictionaries(),
              std::vector<std::u16string>{});
    EXPECT_EQ(objects.at("Manual")->values.at(u"Dictionary_0"), u"Other.user");

    stored.clear();
    EXPECT_TRUE(Users(0).NoteFileRenamed(kPreEditFiles, u"", u"Pre.pre"));
    EXPECT_THAT(stored, ElementsAre("Legal"));
    EXPECT_EQ(objects.at("Legal")->values.at(u"UsePreEdit"), u"0");
}

TEST_F(FileUsers, ARenamedFileIsRenamedInEveryStyleThatNamedIt)
{
    EXPECT_TRUE(Users(0).NoteFileRenamed(kUserDictionaries, u"Law.user", u"Mine.user"));
    EXPECT_THAT(stored, ElementsAre("", "Legal"));
    EXPECT_EQ(objects.at("")->values.at(u"Dictionary_0"), u"Law.user");
    EXPECT_EQ(objects.at("Legal")->values.at(u"Dictionary_0"), u"Law.user");
}

TEST_F(FileUsers, NothingIsStoredWhenNoStyleNamesTheFileOrEveryStoreFails)
{
    EXPECT_FALSE(Users(0).NoteFileRenamed(kUserDictionaries, u"", u"Unused.user"));
    EXPECT_TRUE(stored.empty());

    failing = {"Legal"};
    EXPECT_TRUE(Users(0).NoteFileRenamed(kUserDictionaries, u"Law.user", u"Mine.user"));
    EXPECT_THAT(stored, ElementsAre(""));

    failing = {"", "Legal"};
    stored.clear();
    EXPECT_FALSE(Users(0).NoteFileRenamed(kUserDictionaries, u"Mine.user", u"Law.user"));
    EXPECT_TRUE(stored.empty());
}

TEST(StoreInSharedOptions, ARewrittenStyleIsReadBackFromTheRegistry)
{
    TestRegistry registry;
    com::ComPtr<client::testing::TestTranslationEngine> engine = client::testing::TestTranslationEngine::Create();
    engine->defaults = {{u"Dictionary_0", u"Mine.user"}, {u"Dictionary_1", u""}};
    IDispatch* dispatch = static_cast<ITranslationEngine3*>(engine.Get());
    const StyleMap styles = ReadStyles(dispatch, "Test Engine EJ");
    StyleFileUsers users(styles, "English to Japanese", 0, StoreInSharedOptions("Test Engine EJ"));
    EXPECT_TRUE(users.NoteFileRenamed(kUserDictionaries, u"Law.user", u"Mine.user"));
    const StyleMap reread = ReadStyles(dispatch, "Test Engine EJ");
    ASSERT_EQ(reread.size(), 1u);
    EXPECT_EQ(client::ITranslationPreferences2Helper(reread.at("").preferences.Get()).GetDictionaries(),
              (std::vector<std::u16string>{u"Law.user"}));
}

} // namespace
} // namespace styles
