/*
 * Checks two lookups over one small list of entries: one finds the entry that holds a position,
 * the other also takes an entry that ends right before it. A table gives position, side and the
 * expected index for both.
 */
#include "editor/commands/DictSourceSearch.h"

#include <gtest/gtest.h>

#include <vector>

namespace editor {
namespace {

using client::DictSourceEntry;
using client::TextRange;

// Entry 0: source 2..4, translation 0..0 and 5..6; entry 1: source 3..7 (overlapping entry
// 0), translation 1..3; entry 2: no source range, translation 9..9.
const DictSourceEntries& Entries()
{
    static const DictSourceEntries entries = {
        DictSourceEntry(std::vector<TextRange>{{2, 3}}, std::vector<TextRange>{{0, 1}, {5, 2}}, 1, 1, 0, 0),
        DictSourceEntry({3, 5}, {1, 3}, 2, 1, 0, 0),
        DictSourceEntry(std::vector<TextRange>{}, std::vector<TextRange>{{9, 1}}, 3, 1, 0, 0),
    };
    return entries;
}

// The index of the entry found, -1 for none.
int IndexOf(DictSourceEntries::const_iterator found)
{
    // Takes only iterators of Entries(), since comparing iterators of different containers is
    // undefined.
    return found == Entries().end() ? -1 : static_cast<int>(found - Entries().begin());
}

TEST(DictSourceSearch, TheFirstEntryWhoseRangeOnTheSideHoldsThePositionIsFound)
{
    struct Case {
        std::int64_t position;
        bool source;
        int at, near;
    };
    // Source 4 lies in both ranges, and entry 0 wins as the first. Source 8 is held by none, but
    // near finds entry 1, which ends at 7. Translation 1 is held by entry 1, so near does not fall
    // back to entry 0, whose first range ends at 0.
    const Case cases[] = {
        {0, true, -1, -1},  {1, true, -1, -1}, {2, true, 0, 0},   {4, true, 0, 0},   {5, true, 1, 1},
        {7, true, 1, 1},    {8, true, -1, 1},  {9, true, -1, -1}, {-1, true, -1, -1}, {0, false, 0, 0},
        {1, false, 1, 1},   {4, false, -1, 1}, {6, false, 0, 0},  {7, false, -1, 0},  {9, false, 2, 2},
        {10, false, -1, 2}, {11, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << (c.source ? " source" : " translation"));
        EXPECT_EQ(IndexOf(FindDictSourceEntryAt(Entries(), c.position, c.source)), c.at);
        EXPECT_EQ(IndexOf(FindDictSourceEntryNear(Entries(), c.position, c.source)), c.near);
    }
    const DictSourceEntries none;
    EXPECT_EQ(FindDictSourceEntryNear(none, 3, true), none.end());
}

} // namespace
} // namespace editor
