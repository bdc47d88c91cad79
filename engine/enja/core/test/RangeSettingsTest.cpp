/*
 * Drives a list of range settings over fixed word extents and checks the return code, the range
 * handed back and the records left after an addition. The table test fills a fresh list through
 * the same Add it examines, so a row starts from a state the list itself accepted. Refusals hand
 * back the stored record that stood in the way and leave the list as it was. Further tests cover
 * the copied size and sentences with empty words or none.
 */
#include "engine/enja/core/sentence/RangeSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace enja {
namespace {

// Six two-byte words with a blank between each ("w0 w1 w2 w3 w4 w5"), then a one-byte word
// right after the last ("w5)"), so that words 5 and 6 touch.
const WordExtent kWords[] = {{0, 2}, {3, 5}, {6, 8}, {9, 11}, {12, 14}, {15, 17}, {17, 18}};

// The setting of a kind over words first to last.
RangeSetting Over(WORD code, int first, int last)
{
    // Both indexes must lie in 0 to 6, as nothing checks them. The result already starts and ends
    // on word borders: words 3 to 4 give 9 to 14, the end being one past the last byte.
    return {code, kWords[first].start, kWords[last].end};
}

// For a refusal, out holds the conflicting stored record and after equals stored.
struct Case {
    const char* name;
    std::vector<RangeSetting> stored;
    RangeSetting added;
    int result;
    RangeSetting out;
    std::vector<RangeSetting> after;
};

TEST(RangeSettingList, AddsReplacesTogglesAndRefuses)
{
    const RangeSetting noun34 = Over(kRangeNoun, 3, 4);
    const RangeSetting verb25 = Over(kRangeVerb, 2, 5);
    const RangeSetting np25 = Over(kRangeNounPhrase, 2, 5);
    // Ranges may nest when one is a phrase kind, but not when both are word kinds (0x83). Partial
    // overlap gives 0x84: words 2 to 3 are 6 to 11 and words 3 to 4 are 9 to 14, sharing word 3.
    // Raw offsets widen to words, so 4 to 10 becomes 3 to 11. The order in after matters, because
    // a removal fills the gap with the last record.
    const Case cases[] = {
        {"widened to whole words", {}, {kRangeNoun, 4, 10}, 0, {kRangeNoun, 3, 11}, {{kRangeNoun, 3, 11}}},
        {"clamped to the sentence", {}, {kRangeNoun, 13, 400}, 0, {kRangeNoun, 12, 18}, {{kRangeNoun, 12, 18}}},
        {"beyond the sentence", {}, {kRangeNoun, 300, 400}, 0, {kRangeNoun, 17, 18}, {{kRangeNoun, 17, 18}}},
        {"word kind inside a phrase", {np25}, noun34, 0, noun34, {np25, noun34}},
        {"phrase around a word kind", {noun34}, np25, 0, np25, {noun34, np25}},
        {"word kind around a word kind", {noun34}, verb25, 0x83, noun34, {noun34}},
        {"word kind inside a word kind", {verb25}, noun34, 0x83, verb25, {verb25}},
        {"crossing", {Over(kRangeNoun, 2, 3)}, Over(kRangeNounPhrase, 3, 4), 0x84, Over(kRangeNoun, 2, 3),
         {Over(kRangeNoun, 2, 3)}},
        {"ends where another begins", {Over(kRangeNoun, 5, 5)}, Over(kRangeNoun, 6, 6), 0,
         Over(kRangeNoun, 6, 6), {Over(kRangeNoun, 5, 5), Over(kRangeNoun, 6, 6)}},
        {"literal on a stored range toggles", {noun34}, Over(kRangeLiteralFlag, 3, 4), 0,
         Over(kRangeNoun | kRangeLiteralFlag, 3, 4), {Over(kRangeNoun | kRangeLiteralFlag, 3, 4)}},
        {"literal toggled off", {Over(kRangeNoun | kRangeLiteralFlag, 3, 4)}, Over(kRangeLiteralFlag, 3, 4), 0,
         noun34, {noun34}},
        {"literal on a new range is a group", {}, Over(kRangeLiteralFlag, 1, 2), 0,
         Over(kRangeGroup | kRangeLiteralFlag, 1, 2), {Over(kRangeGroup | kRangeLiteralFlag, 1, 2)}},
        {"second kind replaces the first, literal kept", {Over(kRangeNoun | kRangeLiteralFlag, 3, 4)},
         Over(kRangeVerb, 3, 4), 0, Over(kRangeVerb | kRangeLiteralFlag, 3, 4),
         {Over(kRangeVerb | kRangeLiteralFlag, 3, 4)}},
        {"two phrase kinds on one range", {Over(kRangeNounPhrase, 1, 3)}, Over(kRangeVerbPhrase, 1, 3), 0,
         Over(kRangeVerbPhrase, 1, 3), {Over(kRangeVerbPhrase, 1, 3)}},
        {"removal of nothing", {noun34}, Over(kRangeRemove, 0, 1), 0, Over(kRangeRemove, 0, 1), {noun34}},
        {"removal moves the last record into place", {noun34, Over(kRangeNoun, 0, 0), Over(kRangeVerb, 1, 1)},
         Over(kRangeRemove, 3, 4), 0, Over(kRangeRemove, 3, 4), {Over(kRangeVerb, 1, 1), Over(kRangeNoun, 0, 0)}},
        {"removal of the last record", {noun34, Over(kRangeVerb, 1, 1)}, Over(kRangeRemove, 1, 1), 0,
         Over(kRangeRemove, 1, 1), {noun34}},
    };
    for (const Case& c : cases) {
        RangeSettingList list;
        RangeSetting out;
        for (const RangeSetting& stored : c.stored)
            ASSERT_EQ(list.Add(stored, kWords, out), 0) << c.name;
        // Clears what the stored additions wrote, so a leftover range cannot pass for the result
        // of the tested call.
        out = {};
        EXPECT_EQ(list.Add(c.added, kWords, out), c.result) << c.name;
        EXPECT_EQ(out, c.out) << c.name;
        EXPECT_EQ(list.Records(), c.after) << c.name;
    }
}

TEST(RangeSettingList, CopyGivesTheRecordsAndTheirSize)
{
    RangeSettingList list;
    RangeSetting out;
    std::vector<RangeSetting> copy;
    EXPECT_EQ(list.Copy(copy), 0u);
    EXPECT_TRUE(copy.empty());
    list.Add(Over(kRangeNoun, 0, 0), kWords, out);
    list.Add(Over(kRangeVerbPhrase, 1, 4), kWords, out);
    // Two records measure 12, so one takes 6; the result is a size and not a record count.
    EXPECT_EQ(list.Copy(copy), 12u);
    EXPECT_EQ(copy, list.Records());
}

TEST(RangeSettingList, EmptyWordsLeaveNoWordToWidenTo)
{
    const WordExtent words[] = {{0, 2}, {3, 3}, {4, 6}};
    RangeSettingList list;
    RangeSetting out;
    // The range 3 to 3 touches only the empty word, so it widens to both neighbours, giving 0 to
    // 6.
    EXPECT_EQ(list.Add({kRangeNoun, 3, 3}, words, out), 0);
    EXPECT_EQ(out, (RangeSetting{kRangeNoun, 0, 6}));
    RangeSettingList wordless;
    // With no words at all the start falls to 0, while the end stays at 9.
    EXPECT_EQ(wordless.Add({kRangeNoun, 5, 9}, {}, out), 0);
    EXPECT_EQ(out, (RangeSetting{kRangeNoun, 0, 9}));
}

} // namespace
} // namespace enja
