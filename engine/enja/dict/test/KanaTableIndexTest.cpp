/*
 * Checks KanaTableIndex against a plain scan of the same table: for each text asked, on either
 * side of the pairs, both must give the same partner or none. A small table made for edge cases
 * comes first, then the real kana tables.
 */
#include "engine/enja/dict/KanaTableIndex.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

namespace enja {
namespace {

using data::KanaPair;
using Side = KanaTableIndex::Side;

// What reading the table in order finds: the other side of the first pair with the text.
const char* FirstInOrder(std::span<const KanaPair> table, Side side, std::string_view text)
{
    // The scan stops at the first match, which sets the rule for repeated texts that the index has
    // to follow.
    for (const KanaPair& pair : table)
        if (std::string_view(side == Side::Kana ? pair.kana : pair.romaji) == text)
            return side == Side::Kana ? pair.romaji : pair.kana;
    return nullptr;
}

// Turns a null result into a visible text, so that results compare by content and not by pointer,
// and a miss can be compared and printed too.
std::string Text(const char* text) { return text ? text : "(none)"; }

// Texts as the index keys them: one byte, several, exactly the longest key, longer ones,
// the empty text, and a text that repeats with another partner.
const KanaPair kTable[] = {
    {"\x82\xA0", "a"},
    {"\x82\xAB\x82\xE1", "kya"},
    {"1234567", "seven"},
    {"12345678", "eight"},
    {"123456789", "nine"},
    {"", "empty"},
    {"\x82\xA0", "again"},
    {"x", "a"},
};

TEST(KanaTableIndex, FindsWhatReadingTheTableInOrderFinds)
{
    // Besides every text of the table, this asks for near misses: 123456 and 1234567890 share
    // their start with real keys, and 82 AB is only the first half of a two-character key.
    const std::string_view asked[] = {"\x82\xA0", "\x82\xAB\x82\xE1", "1234567", "12345678", "123456789", "",
                                      "x", "a", "kya", "seven", "eight", "nine", "empty", "again",
                                      "\x82\xAB", "1234567890", "123456", "none"};
    for (const Side side : {Side::Kana, Side::Romaji}) {
        const KanaTableIndex index(kTable, side);
        for (const std::string_view text : asked)
            EXPECT_EQ(Text(index.Find(text)), Text(FirstInOrder(kTable, side, text)))
                << (side == Side::Kana ? "kana " : "romaji ") << text;
    }
}

TEST(KanaTableIndex, TheFirstPairOfARepeatedTextWins)
{
    EXPECT_EQ(Text(KanaTableIndex(kTable, Side::Kana).Find("\x82\xA0")), "a");
    // The romaji a stands in the first and the last row; the first row's kana is expected.
    EXPECT_EQ(Text(KanaTableIndex(kTable, Side::Romaji).Find("a")), "\x82\xA0");
}

TEST(KanaTableIndex, FindsEveryTextOfTheKanaTablesAsReadingThemDoes)
{
    const std::span<const KanaPair> tables[] = {
        {data::kHiraganaSingles, data::kHiraganaSinglesCount},
        {data::kKatakanaSingles, data::kKatakanaSinglesCount},
        {data::kHiraganaSyllables, data::kHiraganaSyllablesCount}};
    for (const std::span<const KanaPair> table : tables) {
        // With an empty table the loops below would pass without checking anything.
        ASSERT_FALSE(table.empty());
        for (const Side side : {Side::Kana, Side::Romaji}) {
            const KanaTableIndex index(table, side);
            for (const KanaPair& pair : table) {
                const char* text = side == Side::Kana ? pair.kana : pair.romaji;
                EXPECT_EQ(Text(index.Find(text)), Text(FirstInOrder(table, side, text))) << text;
            }
        }
    }
}

} // namespace
} // namespace enja
