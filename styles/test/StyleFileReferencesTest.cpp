#include "styles/StyleFileReferences.h"

#include "common/services/test/TestPreferences.h"
#include "styles/UserDataKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <map>
#include <string>
#include <vector>

namespace styles {
namespace {

using client::testing::TestPreferences;
using Values = std::map<std::u16string, std::u16string>;

constexpr const char* kEtoJ = "English to Japanese";
constexpr const char* kJtoE = "Japanese to English";

// A style naming one or two files of every kind, and learning data in both pairs' places.
Values StyleValues()
{
    return {
        {u"Dictionary_0", u"System.sys"},  {u"Dictionary_1", u"Mine.user"},   {u"Dictionary_2", u"Memo.tma"},
        {u"Dictionary_3", u"Tech.tech"},   {u"UserSEFFile_0", u"Ends.sef"},   {u"UserSEFFile_1", u"More.sef"},
        {u"UseUserSEF", u"1"},             {u"PreEditFile_0", u"Pre.pre"},    {u"PreEditFile_1", u"Pre2.pre"},
        {u"UsePreEdit", u"1"},             {u"PostEditFile_0", u"Post.post"}, {u"UsePostEdit", u"1"},
        {u"LearningDirectory", u"Learn"},  {u"LearningFile_0", u"Learn"},     {u"UseLearning", u"1"},
        // Each list ends at an empty value, as the preferences write it.
        {u"Dictionary_4", u""},            {u"UserSEFFile_2", u""},           {u"PreEditFile_2", u""},
        {u"PostEditFile_1", u""},          {u"LearningFile_1", u""},
    };
}

Values With(Values values, const Values& changes)
{
    for (const auto& [name, value] : changes)
        values[name] = value;
    return values;
}

com::ComPtr<TestPreferences> Style(const Values& values = StyleValues())
{
    com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
    preferences->values = values;
    return preferences;
}

IUnknown* Unknown(const com::ComPtr<TestPreferences>& preferences)
{
    return static_cast<ITranslationPreferences2*>(preferences.Get());
}

struct Case {
    const char* what;
    DWORD kind;
    const char* pair;
    std::u16string file;
    bool used;
    Values renamed;  // the changes a rename to "New" makes; empty when it changes nothing
    Values removed;  // the changes a delete makes; empty when it changes nothing
};

// The case's description as a test name: its words capitalised and run together.
std::string TestName(std::string_view what)
{
    std::string name;
    bool wordStart = true;
    for (char c : what) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return name;
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

class FileReferences : public ::testing::TestWithParam<Case> {};

TEST_P(FileReferences, AreFoundRenamedAndRemovedWhereTheKindKeepsThem)
{
    const Case& c = GetParam();
    const com::ComPtr<TestPreferences> looked = Style();
    EXPECT_EQ(StyleUsesFile(Unknown(looked), c.pair, c.kind, c.file), c.used);
    EXPECT_EQ(looked->values, StyleValues());

    const com::ComPtr<TestPreferences> renamed = Style();
    EXPECT_EQ(RenameDictionaryReference(Unknown(renamed), c.pair, c.kind, u"New", c.file), !c.renamed.empty());
    EXPECT_EQ(renamed->values, With(StyleValues(), c.renamed));

    const com::ComPtr<TestPreferences> removed = Style();
    EXPECT_EQ(RemoveFileFromStyle(Unknown(removed), c.pair, c.kind, c.file), !c.removed.empty());
    EXPECT_EQ(removed->values, With(StyleValues(), c.removed));
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndPairs, FileReferences,
    ::testing::Values(
        Case{"system dictionary", kSystemDictionaries, kEtoJ, u"System.sys", true, {}, {}},
        Case{"technical dictionary", kTechnicalDictionaries, kJtoE, u"Tech.tech", true, {}, {}},
        Case{"user dictionary", kUserDictionaries, kEtoJ, u"Mine.user", true, {{u"Dictionary_1", u"New"}},
             {{u"Dictionary_1", u"Memo.tma"}, {u"Dictionary_2", u"Tech.tech"}, {u"Dictionary_3", u""}}},
        Case{"translation memory", kTranslationMemories, kJtoE, u"Memo.tma", true, {{u"Dictionary_2", u"New"}},
             {{u"Dictionary_2", u"Tech.tech"}, {u"Dictionary_3", u""}}},
        Case{"sentence-end file", kSentenceEndFiles, kEtoJ, u"Ends.sef", true, {{u"UserSEFFile_0", u"New"}},
             {{u"UserSEFFile_0", u"More.sef"}, {u"UserSEFFile_1", u""}, {u"UseUserSEF", u"0"}}},
        Case{"pre-edit file with another listed", kPreEditFiles, kEtoJ, u"Pre.pre", true,
             {{u"PreEditFile_0", u"New"}},
             {{u"PreEditFile_0", u"Pre2.pre"}, {u"PreEditFile_1", u""}, {u"UsePreEdit", u"0"}}},
        Case{"last pre-edit file", kPreEditFiles, kJtoE, u"Pre2.pre", true, {{u"PreEditFile_1", u"New"}},
             {{u"PreEditFile_1", u""}, {u"UsePreEdit", u"0"}}},
        Case{"post-edit file", kPostEditFiles, kJtoE, u"Post.post", true, {{u"PostEditFile_0", u"New"}},
             {{u"PostEditFile_0", u""}, {u"UsePostEdit", u"0"}}},
        Case{"English-to-Japanese learning folder", kLearningFiles, kEtoJ, u"Learn", true,
             {{u"LearningDirectory", u"New"}}, {{u"LearningDirectory", u""}}},
        Case{"Japanese-to-English learning file", kLearningFiles, kJtoE, u"Learn", true,
             {{u"LearningFile_0", u"New"}}, {{u"LearningFile_0", u""}, {u"UseLearning", u"0"}}},
        Case{"learning file of another pair", kLearningFiles, "English to Korean", u"Learn", false, {}, {}},
        Case{"user dictionary in another case", kUserDictionaries, kEtoJ, u"mine.user", false, {}, {}},
        Case{"learning folder in another case", kLearningFiles, kEtoJ, u"LEARN", false, {}, {}},
        Case{"file in another kind's list", kSentenceEndFiles, kEtoJ, u"Mine.user", false, {}, {}},
        Case{"dictionary looked for as a rule file", kPostEditFiles, kEtoJ, u"Pre.pre", false, {}, {}},
        Case{"no kind", 3, kEtoJ, u"Mine.user", false, {}, {}},
        Case{"unlisted file", kUserDictionaries, kEtoJ, u"Other.user", false, {}, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return TestName(info.param.what); });

TEST(FileReferences, OnlyTheFirstOfTwoEqualEntriesIsRenamedOrRemoved)
{
    const Values twice = {{u"Dictionary_0", u"Mine.user"}, {u"Dictionary_1", u"Mine.user"}};
    const com::ComPtr<TestPreferences> renamed = Style(twice);
    EXPECT_TRUE(RenameDictionaryReference(Unknown(renamed), kEtoJ, kUserDictionaries, u"New", u"Mine.user"));
    EXPECT_EQ(renamed->values, With(twice, {{u"Dictionary_0", u"New"}, {u"Dictionary_2", u""}}));
    const com::ComPtr<TestPreferences> removed = Style(twice);
    EXPECT_TRUE(RemoveFileFromStyle(Unknown(removed), kEtoJ, kUserDictionaries, u"Mine.user"));
    EXPECT_EQ(removed->values, With(twice, {{u"Dictionary_1", u""}}));
}

TEST(FileReferences, APreferencesObjectThatFailsLeavesTheStyleAlone)
{
    const com::ComPtr<TestPreferences> failing = Style();
    failing->failingReads = {u"Dictionary_1"};
    EXPECT_FALSE(StyleUsesFile(Unknown(failing), kEtoJ, kTranslationMemories, u"Memo.tma"));
    // Writing the list back without its unread entries would lose them.
    EXPECT_FALSE(RemoveFileFromStyle(Unknown(failing), kEtoJ, kUserDictionaries, u"System.sys"));
    EXPECT_FALSE(RenameDictionaryReference(Unknown(failing), kEtoJ, kTranslationMemories, u"New", u"Memo.tma"));
    EXPECT_FALSE(ReplaceDictionaryEntry(Unknown(failing), u"Tech.tech", {u"Other.tech"}));
    EXPECT_EQ(failing->values, StyleValues());

    const com::ComPtr<TestPreferences> mute = Style();
    mute->offersPreferences = false;
    EXPECT_FALSE(StyleUsesFile(Unknown(mute), kEtoJ, kUserDictionaries, u"Mine.user"));
    EXPECT_FALSE(RemoveFileFromStyle(Unknown(mute), kEtoJ, kUserDictionaries, u"Mine.user"));
    EXPECT_FALSE(RenameDictionaryReference(Unknown(mute), kEtoJ, kUserDictionaries, u"New", u"Mine.user"));
    EXPECT_FALSE(ReplaceDictionaryEntry(Unknown(mute), u"Mine.user", {u"New"}));
    EXPECT_EQ(mute->values, StyleValues());
    EXPECT_FALSE(StyleUsesFile(nullptr, kEtoJ, kUserDictionaries, u"Mine.user"));
}

struct ReplaceCase {
    const char* what;
    std::u16string name;
    std::vector<std::u16string> replacements;
    bool found;
    std::vector<std::u16string> after;
};

Values DictionaryList(const std::vector<std::u16string>& names, std::size_t clearedUpTo)
{
    Values values;
    for (std::size_t index = 0; index < std::max(names.size() + 1, clearedUpTo); ++index) {
        const std::string number = std::to_string(index);
        values[u"Dictionary_" + std::u16string(number.begin(), number.end())] =
            index < names.size() ? names[index] : std::u16string();
    }
    return values;
}

TEST(ReplaceDictionaryEntry, PutsTheReplacementsInTheEntrysPlaceUnlessTheFirstIsListed)
{
    const std::vector<std::u16string> list = {u"System.sys", u"Old.tech", u"Mine.user", u"Ältere.tech"};
    const ReplaceCase cases[] = {
        {"two replacements", u"old.TECH", {u"First.tech", u"Second.tech"}, true,
         {u"System.sys", u"First.tech", u"Second.tech", u"Mine.user", u"Ältere.tech"}},
        {"case folded beyond ASCII", u"äLTERE.TECH", {u"New.tech"}, true,
         {u"System.sys", u"Old.tech", u"Mine.user", u"New.tech"}},
        {"no replacements", u"Old.tech", {}, true, {u"System.sys", u"Mine.user", u"Ältere.tech"}},
        {"an empty first replacement", u"Old.tech", {u"", u"New.tech"}, true,
         {u"System.sys", u"Mine.user", u"Ältere.tech"}},
        {"a first replacement already listed", u"Old.tech", {u"MINE.user", u"New.tech"}, true,
         {u"System.sys", u"Mine.user", u"Ältere.tech"}},
        {"the entry itself as its replacement", u"Old.tech", {u"Old.tech"}, true,
         {u"System.sys", u"Old.tech", u"Mine.user", u"Ältere.tech"}},
        {"no such entry", u"Missing.tech", {u"New.tech"}, false, list},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const com::ComPtr<TestPreferences> style = Style(DictionaryList(list, 0));
        EXPECT_EQ(ReplaceDictionaryEntry(Unknown(style), c.name, c.replacements), c.found);
        EXPECT_EQ(style->values, c.found ? DictionaryList(c.after, list.size() + 1) : DictionaryList(list, 0));
    }
}

} // namespace
} // namespace styles
