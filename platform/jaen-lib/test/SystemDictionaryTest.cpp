/*
 * Checks how keys are looked up in a tab-separated dictionary text and how the senses and part
 * lists of an entry are read. The fixture writes a small sorted file into its own folder; a test
 * opens a SystemDictionary on that file, or on one it writes itself, and asks Contains and Find.
 * Find returns entries whose senses are still one string, which the Senses helper takes apart
 * through AnySense. Two tests need no file and feed AnySense and AnyPart directly.
 */
#include "platform/jaen-lib/SystemDictionary.h"

#include "platform/base/test/TempFolder.h"
#include "platform/jaen-lib/ErrorCode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace jaenlib {
namespace {

// Lines sorted by key: a key with two entries, a key that is a prefix of another, and a
// reading-keyed entry.
constexpr std::string_view kDictionary = "JAEN-SYSDIC 1\n"
                                         "犬\tいぬ\tP\tn=dog;hound|adj-no=canine\n"
                                         "犬\tけん\t\tn,pref=dog (as a prefix)\n"
                                         "犬小屋\tいぬごや\t\tn=kennel\n"
                                         "走る\tはしる\tP\tv5r,vi=to run\n"
                                         "ｗ\tわ\tRU\tint=wa\n";

using Sense = std::pair<std::string_view, std::string_view>; // parts of speech, glosses

// Collects through a test that never holds, so AnySense reads on to the end. The pairs are views:
// the text behind the entry must outlive the result.
std::vector<Sense> Senses(const SystemEntry& entry)
{
    std::vector<Sense> senses;
    AnySense(entry, [&](const SystemSense& sense) {
        senses.emplace_back(sense.partsOfSpeech, sense.glosses);
        return false;
    });
    return senses;
}

class SystemDictionaryTest : public ::testing::Test {
protected:
    // The body may use `folder_` although it is declared below, since members are built before the
    // constructor's body runs. Each test gets a new fixture object and so a newly written file.
    SystemDictionaryTest() { WriteWholeFile(folder_ / "sysdic", kDictionary); }
    TempFolder folder_;
};

TEST_F(SystemDictionaryTest, FindReadsEveryEntryOfTheKeyWithItsSenses)
{
    SystemDictionary dictionary(folder_ / "sysdic");
    std::vector<SystemEntry> entries = dictionary.Find("犬");
    ASSERT_EQ(entries.size(), 2u);
    // A line holds key, other form, flags and senses. In the first line "P" makes the entry
    // common, '|' parts the two senses and '=' parts speech from glosses, while "dog;hound" stays
    // one string.
    EXPECT_EQ(entries[0].other, "いぬ");
    EXPECT_TRUE(entries[0].common);
    EXPECT_FALSE(entries[0].usuallyKana);
    EXPECT_FALSE(entries[0].byReading);
    EXPECT_EQ(Senses(entries[0]), (std::vector<Sense>{{"n", "dog;hound"}, {"adj-no", "canine"}}));
    EXPECT_EQ(entries[1].other, "けん");
    EXPECT_FALSE(entries[1].common);
    EXPECT_EQ(Senses(entries[1]), (std::vector<Sense>{{"n,pref", "dog (as a prefix)"}}));
}

TEST(SystemDictionarySensesTest, SensesWithoutGlossesAreSkippedAndReadingStopsWhereTheTestHolds)
{
    SystemEntry entry;
    // "broken" has no '=' and so yields no sense, but the senses after it are still read.
    entry.senses = "n=dog|broken|v5r,vt=to run;to go|int=wa";
    EXPECT_EQ(Senses(entry), (std::vector<Sense>{{"n", "dog"}, {"v5r,vt", "to run;to go"}, {"int", "wa"}}));
    std::vector<std::string_view> read;
    EXPECT_TRUE(AnySense(entry, [&](const SystemSense& sense) {
        read.push_back(sense.partsOfSpeech);
        return sense.partsOfSpeech.starts_with("v");
    }));
    // The second sense starts with "v", so reading ends there and "int" is not handed to the test.
    EXPECT_EQ(read, (std::vector<std::string_view>{"n", "v5r,vt"}));
    EXPECT_EQ(Senses(SystemEntry{}), std::vector<Sense>{});
}

TEST_F(SystemDictionaryTest, FlagsOfTheLastLineAreRead)
{
    SystemDictionary dictionary(folder_ / "sysdic");
    std::vector<SystemEntry> entries = dictionary.Find("ｗ");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].byReading);
    EXPECT_TRUE(entries[0].usuallyKana);
    EXPECT_EQ(Senses(entries[0]), (std::vector<Sense>{{"int", "wa"}}));
}

TEST_F(SystemDictionaryTest, OnlyWholeKeysAreFoundOrContained)
{
    SystemDictionary dictionary(folder_ / "sysdic");
    struct Case {
        std::string_view key;
        bool known;
    };
    // The unknown keys probe the edges of a sorted search: "犬小" falls between 犬 and 犬小屋, "あ" sorts
    // before the first key and "ｚ" after the last.
    for (const Case& c : {Case{"犬", true}, Case{"犬小屋", true}, Case{"走る", true}, Case{"ｗ", true}, Case{"犬小", false},
                          Case{"小屋", false}, Case{"", false}, Case{"ｚ", false}, Case{"あ", false}}) {
        EXPECT_EQ(dictionary.Contains(c.key), c.known) << c.key;
        EXPECT_EQ(!dictionary.Find(c.key).empty(), c.known) << c.key;
    }
}

// Enough keys that many share the start of their bytes and the table's slots: every key
// finds all its lines and only them, and no other text is a key.
TEST_F(SystemDictionaryTest, EveryKeyOfALargeDictionaryFindsItsLinesAndNoOtherTextIsAKey)
{
    // The map iterates in byte order, so the file written from it is sorted by key as the small
    // dictionary is.
    std::map<std::string, int> lines; // key, lines of it
    const std::vector<std::string> starts = {"犬", "犬小", "a", "ab", "abcdefgh", "abcdefghi", "猫の"};
    for (const std::string& start : starts) {
        // Gives a key one to three lines: i = 0, 1, 2 give 1, 2, 3, and i = 3 gives 1 again. With
        // the seven bare starts added below, that makes 4907 keys.
        for (int i = 0; i < 700; ++i)
            lines[start + std::to_string(i)] = 1 + i % 3;
    }
    for (const std::string& start : starts)
        lines[start] = 2;
    std::string file(kDictionary.substr(0, kDictionary.find('\n') + 1));
    for (const auto& [key, count] : lines) {
        for (int n = 0; n < count; ++n)
            file += key + "\t" + std::to_string(n) + "\t\tn=" + key + "\n";
    }
    WriteWholeFile(folder_ / "large", file);
    SystemDictionary dictionary(folder_ / "large");
    for (const auto& [key, count] : lines) {
        ASSERT_TRUE(dictionary.Contains(key)) << key;
        std::vector<SystemEntry> entries = dictionary.Find(key);
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(count)) << key;
        for (int n = 0; n < count; ++n) {
            // The line's number is written in its second field, so this also checks that entries
            // come back in file order.
            EXPECT_EQ(entries[static_cast<std::size_t>(n)].other, std::to_string(n)) << key;
            EXPECT_EQ(Senses(entries[static_cast<std::size_t>(n)]), (std::vector<Sense>{{"n", key}})) << key;
        }
        for (const std::string& other : {key + "x", key.substr(0, key.size() - 1), "x" + key}) {
            // A changed key can itself be a key: "a10" without its last byte is "a1". Such texts
            // are passed over.
            if (!lines.count(other)) {
                EXPECT_FALSE(dictionary.Contains(other)) << other;
                EXPECT_TRUE(dictionary.Find(other).empty()) << other;
            }
        }
    }
}

// Short last lines, with or without a line feed, and keys of about eight bytes.
TEST_F(SystemDictionaryTest, KeysOfShortLastLinesAreFound)
{
    const std::string header(kDictionary.substr(0, kDictionary.find('\n') + 1));
    struct Case {
        std::string lines;
        std::vector<std::string_view> keys;
        std::vector<std::string_view> others;
    };
    // The keys of seven, eight and nine bytes differ only at their ends. In the last case the line
    // "ab" has no tab at all, and the whole line counts as its key.
    for (const Case& c : {Case{"a\t\t\tn=x", {"a"}, {"", "ab"}},
                          Case{"a\t\t\tn=x\nb\t\t\tn=y", {"a", "b"}, {"c", "ab"}},
                          Case{"abcdefg\t\t\tn=x\n", {"abcdefg"}, {"abcdef", "abcdefgh"}},
                          Case{"abcdefgh\t\t\tn=x\nabcdefghi\t\t\tn=y", {"abcdefgh", "abcdefghi"}, {"abcdefghj", "abcdefg"}},
                          Case{"ab\ncd\t\t\tn=y", {"ab", "cd"}, {"abcd", "c"}}}) {
        WriteWholeFile(folder_ / "short", header + c.lines);
        // Lives for one turn of the loop, so it is gone before the next case writes the same file
        // again.
        SystemDictionary dictionary(folder_ / "short");
        for (std::string_view key : c.keys) {
            EXPECT_TRUE(dictionary.Contains(key)) << key;
            EXPECT_EQ(dictionary.Find(key).size(), 1u) << key;
        }
        for (std::string_view other : c.others)
            EXPECT_FALSE(dictionary.Contains(other)) << other;
    }
}

TEST(SystemDictionaryPartsTest, AnyPartReadsThePartsInOrderUpToTheFirstThatHolds)
{
    struct Case {
        std::string_view list;
        std::vector<std::string_view> parts; // the parts read, in order
    };
    // An empty list has one empty part, and "n," has two. In "vt,n" the first part holds, so "n"
    // is not read.
    for (const Case& c : {Case{"n,vs,vt", {"n", "vs", "vt"}}, Case{"n", {"n"}}, Case{"", {""}}, Case{"n,,vt", {"n", "", "vt"}},
                          Case{"n,", {"n", ""}}, Case{"vt,n", {"vt"}}}) {
        std::vector<std::string_view> read;
        bool found = AnyPart(c.list, ',', [&](std::string_view part) {
            read.push_back(part);
            return part == "vt";
        });
        EXPECT_EQ(read, c.parts) << c.list;
        // Reading stops at "vt", so it can only be the last part read; the expected result follows
        // from the list of parts.
        EXPECT_EQ(found, c.parts.back() == "vt") << c.list;
    }
}

TEST_F(SystemDictionaryTest, AFileWithoutTheHeaderIsRefused)
{
    // The line is a well-formed entry, so only the lack of the header can cause the refusal, which
    // the constructor reports by throwing.
    WriteWholeFile(folder_ / "other", "犬\tいぬ\tP\tn=dog\n");
    try {
        SystemDictionary dictionary(folder_ / "other");
        FAIL() << "no error";
    } catch (const LibraryError& e) {
        EXPECT_EQ(e.Code(), kDataMissing);
    }
}

} // namespace
} // namespace jaenlib
