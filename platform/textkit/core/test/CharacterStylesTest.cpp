/*
 * Checks how character styles follow the text of a store through insertions, deletions and refused
 * changes. The tests attach a CharacterStyles to a TextStore, style ranges of characters and read
 * the result back as runs. Edits are made on the store alone, so the styles have to keep up by
 * themselves. The insertion table compares through BoldRuns(), which turns the runs into a short
 * string.
 */
#include "platform/textkit/core/CharacterStyles.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/test/TestMarkers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace textkit {
namespace {

IncrementalFontSpecification Bold()
{
    IncrementalFontSpecification bold;
    bold.SetBold(true);
    return bold;
}

// The styled ranges as text: "2-4 bold" for each run that sets bold.
std::string BoldRuns(const CharacterStyles& styles, const TextStore& store)
{
    std::string out;
    for (const auto& run : styles.GetRuns(0, store.GetLength())) {
        // Asks only whether bold is set, not to which value, so a run set to not bold would be
        // listed too.
        if (run.style.boldSpecified) {
            out += std::to_string(run.from) + "-" + std::to_string(run.to) + " ";
        }
    }
    return out;
}

// Replacing 1 to 3 of "abcdef" by "XYZ" gives "aXYZdef": the new text follows the plain "a", and
// of the bold text only "d", now at 4, is left, hence "4-5 ".
struct InsertionCase {
    const char* what;
    std::size_t from;
    std::size_t to;
    std::u16string text;
    std::string bold;
};

// "abcdef" with "cd" bold.
const InsertionCase kInsertions[] = {
    {"after a bold character the text is bold", 4, 4, u"XY", "2-6 "},
    {"after a plain character the text is plain", 2, 2, u"X", "3-5 "},
    {"inside the bold run", 3, 3, u"X", "2-5 "},
    {"at the start of the text it takes the first character's style", 0, 0, u"X", "3-5 "},
    {"deleting the bold text", 1, 5, u"", ""},
    {"replacing across the bold run's start", 1, 3, u"XYZ", "4-5 "},
    {"replacing the bold run's end", 3, 5, u"XYZ", "2-6 "},
};

TEST(CharacterStyles, InsertedTextTakesTheStyleOfTheCharacterBeforeIt)
{
    for (const auto& c : kInsertions) {
        SCOPED_TRACE(c.what);
        TextStore store;
        store.Replace(0, 0, u"abcdef");
        CharacterStyles styles(store);
        styles.ApplyStyle(2, 4, Bold());
        store.Replace(c.from, c.to, c.text);
        EXPECT_EQ(BoldRuns(styles, store), c.bold);
    }
}

TEST(CharacterStyles, TheFirstTextOfAnEmptyStoreIsUnstyled)
{
    TextStore store;
    CharacterStyles styles(store);
    store.Replace(0, 0, u"abc");
    const auto runs = styles.GetRuns(0, 3);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].to, 3u);
    EXPECT_EQ(runs[0].style, IncrementalFontSpecification{});
}

TEST(CharacterStyles, StylesLayerAndNeighboursWithEqualStylesJoin)
{
    TextStore store;
    store.Replace(0, 0, u"0123456789");
    CharacterStyles styles(store);
    IncrementalFontSpecification red;
    red.SetTextColor({0xFFFF, 0, 0});
    styles.ApplyStyle(0, 10, red);
    styles.ApplyStyle(2, 5, Bold());
    styles.ApplyStyle(5, 8, Bold());
    // The outer runs are clipped to the range asked for: red over 1-2, red and bold over 2-8, red
    // over 8-9.
    const auto runs = styles.GetRuns(1, 9);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].from, 1u);
    EXPECT_EQ(runs[1].from, 2u);
    EXPECT_EQ(runs[1].to, 8u);
    EXPECT_TRUE(runs[1].style.boldSpecified && runs[1].style.textColorSpecified);
    EXPECT_EQ(runs[2].to, 9u);
    EXPECT_FALSE(runs[2].style.boldSpecified);
    // The text has 10 characters, so an end of 11 is out of range.
    EXPECT_THROW(styles.ApplyStyle(4, 11, red), std::out_of_range);
}

TEST(CharacterStyles, ARefusedChangeLeavesTheStyles)
{
    TextStore store;
    store.Replace(0, 0, u"abcdef");
    CharacterStyles styles(store);
    styles.ApplyStyle(2, 4, Bold());
    test::LoggingOwner owner(store);
    test::LoggingMarker refusing;
    refusing.before = [](const UpdateInfo&) { throw std::runtime_error("no"); };
    store.AddMarker(&refusing, 0, 6, &owner);
    EXPECT_THROW(store.Replace(1, 3, u""), std::runtime_error);
    // Had the deletion reached the styles, only "d" would be bold, at 1-2.
    EXPECT_EQ(BoldRuns(styles, store), "2-4 ");
}

} // namespace
} // namespace textkit
