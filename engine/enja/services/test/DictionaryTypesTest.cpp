#include "engine/enja/services/DictionaryTypes.h"

#include "engine/enja/services/test/TemporaryDictionaryFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace enja {
namespace {

using DictionaryTypes = testing::TemporaryDictionaryFolders;

TEST(DictionaryTypeTable, OnlyTheEightBitsAreKinds)
{
    for (LONG typeDict : {1, 2, 4, 8, 16, 32, 64, 128})
        EXPECT_NE(FindDictionaryType(typeDict), nullptr) << typeDict;
    for (LONG typeDict : {0, 3, 256, -1, 6, 0x40000000})
        EXPECT_EQ(FindDictionaryType(typeDict), nullptr) << typeDict;
    const std::vector<std::pair<LONG, LONG>> limits{{1, -1}, {2, 32}, {4, 32}, {8, 32}, {16, 32},
                                                    {32, 32}, {64, -1}, {128, 32}, {3, -1}, {0, -1}};
    for (const auto& [typeDict, limit] : limits)
        EXPECT_EQ(LimitNewFileName(typeDict), limit) << typeDict;
}

TEST_F(DictionaryTypes, NamedDictionariesLiveInTheFolderOfTheirKind)
{
    const std::vector<std::tuple<LONG, std::u16string, std::filesystem::path>> cases{
        {kTypeUser, u"C:\\other\\Medical.txt", User("USER", "Medical.WQUEJ")},
        {kTypeUser, u"Medical", User("USER", "Medical.WQUEJ")},
        {kTypeTranslationMemory, u"/elsewhere/Memory", User("TMA", "Memory.WQMEJ")},
        {kTypeSentenceEnd, u"Old", User("SEF", "Old.SEFEJ")},
        {kTypePreEdit, u"Before", User("PRE", "Before.PREEJ")},
        {kTypePostEdit, u"After", User("POST", "After.PSTEJ")},
        {kTypeTechnical, u"Law", temp / "tech" / "Law.TD"},
        {kTypeSystem, u"Main", temp / "user" / "Main.SDEJ"},
        {kTypeLearning, u"Mine", User("LEARNING", "Mine")},
        {kTypeLearning, u"..", {}},
        {kTypeLearning, u"", {}},
        {kTypeLearning, u"dir/", {}},
    };
    for (const auto& [typeDict, name, path] : cases)
        EXPECT_EQ(DictionaryFilePath(*FindDictionaryType(typeDict), name), path) << std::filesystem::path(name);
}

std::vector<std::u16string> Sorted(std::vector<std::u16string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DictionaryTypes, ListingFindsTheFilesOfAKindOrTheLearningSets)
{
    std::filesystem::create_directories(User("USER", "C.WQUEJ"));
    std::filesystem::create_directories(User("LEARNING", "Set1"));
    std::filesystem::create_directories(temp / "tech");
    std::filesystem::create_directories(User("LEARNING", "Set2"));
    WriteWholeFile(User("USER", "A.WQUEJ"), "");
    WriteWholeFile(User("USER", "b.wquej"), "");
    WriteWholeFile(User("USER", "notes.txt"), "");
    WriteWholeFile(User("LEARNING", "weights.bin"), "");
    WriteWholeFile(temp / "tech" / "Law.TD", "");
    EXPECT_EQ(Sorted(ListDictionaryURLs(*FindDictionaryType(kTypeUser))),
              (std::vector<std::u16string>{u"file:///A.WQUEJ", u"file:///b.wquej"}));
    EXPECT_EQ(Sorted(ListDictionaryURLs(*FindDictionaryType(kTypeLearning))),
              (std::vector<std::u16string>{u"file:///Set1", u"file:///Set2"}));
    EXPECT_EQ(ListDictionaryURLs(*FindDictionaryType(kTypeTechnical)), std::vector<std::u16string>{u"file:///Law.TD"});
    EXPECT_TRUE(ListDictionaryURLs(*FindDictionaryType(kTypePostEdit)).empty());
}

} // namespace
} // namespace enja
