/*
 * Checks that a partition's elements cover the text of a store without gaps, and go on doing so
 * while the text is edited. The elements are markers in that store, so a Replace moves their
 * ranges and the partition then splits, merges or drops them. The last element reaches one
 * position past the text, which gives even an empty text an element. Tests compare the ranges as
 * strings and record which elements are reported as changed or removed.
 */
#include "platform/textkit/core/MultiRowPartition.h"
#include "platform/textkit/core/TextStore.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace textkit {
namespace {

std::vector<TextRange> Elements(const MultiRowPartition& partition)
{
    std::vector<TextRange> ranges;
    for (const auto& element : partition.GetElements()) {
        ranges.push_back({element->GetStart(), element->GetEnd()});
    }
    return ranges;
}

// Elements as "start-end" for readable failures.
std::string Show(const std::vector<TextRange>& ranges)
{
    std::string out;
    for (const auto& range : ranges) {
        out += std::to_string(range.start) + "-" + std::to_string(range.end) + " ";
    }
    return out;
}

// One Replace on the sample text and the elements it must leave. Deleting [2, 3) takes the first
// line feed, so 0-3 and 3-6 become 0-5 and the rest moves back by one. Typing "gh\n" at 9 ends
// that line at 12 and leaves 12-13, which holds just the position past the text.
struct LineCase {
    const char* what;
    std::size_t from;
    std::size_t to;
    std::u16string text;
    std::string elements;
};

// "ab\ncd\n\nef": elements 0-3 3-6 6-7 7-10.
const LineCase kLineEdits[] = {
    {"typing inside a line", 1, 1, u"x", "0-4 4-7 7-8 8-11 "},
    {"typing a line feed", 1, 1, u"\n", "0-2 2-4 4-7 7-8 8-11 "},
    {"pasting several lines", 4, 4, u"1\n2\n", "0-3 3-6 6-8 8-10 10-11 11-14 "},
    {"deleting a line feed joins two lines", 2, 3, u"", "0-5 5-6 6-9 "},
    {"deleting across lines", 1, 8, u"", "0-3 "},
    {"typing lines at the end", 9, 9, u"gh\n", "0-3 3-6 6-7 7-12 12-13 "},
    {"a line feed at the start", 0, 0, u"\n", "0-1 1-4 4-7 7-8 8-11 "},
    {"deleting everything", 0, 9, u"", "0-1 "},
    {"replacing a line end and more", 2, 4, u"X", "0-5 5-6 6-9 "},
    {"deleting an empty line", 6, 7, u"", "0-3 3-6 6-9 "},
};

TEST(LineBasedPartition, AnElementEndsAfterEveryLineFeed)
{
    for (const auto& c : kLineEdits) {
        SCOPED_TRACE(c.what);
        TextStore store;
        store.Replace(0, 0, u"ab\ncd\n\nef");
        LineBasedPartition partition(store);
        partition.BuildAllElements();
        ASSERT_EQ(Show(Elements(partition)), "0-3 3-6 6-7 7-10 ");
        store.Replace(c.from, c.to, c.text);
        EXPECT_EQ(Show(Elements(partition)), c.elements);
        // Each element is one marker, so equal counts show that no marker of a joined line stayed
        // behind in the store. The range ends at length + 1 to reach the end of the last element.
        EXPECT_EQ(store.CollectMarkersInRange(0, store.GetLength() + 1).size(), partition.GetElements().size());
    }
}

TEST(LineBasedPartition, AnEmptyTextHasOneElement)
{
    TextStore store;
    LineBasedPartition partition(store);
    partition.BuildAllElements();
    EXPECT_EQ(Show(Elements(partition)), "0-1 ");
    store.Replace(0, 0, u"typed");
    EXPECT_EQ(Show(Elements(partition)), "0-6 ");
}

TEST(MultiRowPartition, FindsTheElementHoldingAPosition)
{
    TextStore store;
    store.Replace(0, 0, u"ab\ncd\n\nef");
    LineBasedPartition partition(store);
    partition.BuildAllElements();
    const auto& elements = partition.GetElements();
    // Index of the holder for positions 0 to 9. Position 9 is the end of the text and still
    // belongs to the last element; 10 is that element's own end and throws.
    const std::size_t expected[] = {0, 0, 0, 1, 1, 1, 2, 3, 3, 3};
    for (std::size_t position = 0; position < std::size(expected); ++position) {
        EXPECT_EQ(partition.GetElementContainingPosition(position), elements[expected[position]].get());
    }
    EXPECT_THROW(partition.GetElementContainingPosition(10), std::out_of_range);
    EXPECT_EQ(partition.GetPreviousElement(elements[0].get()), nullptr);
    EXPECT_EQ(partition.GetNextElement(elements[0].get()), elements[1].get());
    EXPECT_EQ(partition.GetNextElement(elements[3].get()), nullptr);
}

class RecordingWatcher : public PartitionWatcher {
public:
    void ElementLayoutDropped(PartitionMarker& element) override { dropped.push_back(&element); }
    void ElementRemoved(PartitionMarker& element) override { removed.push_back(&element); }

    std::vector<PartitionMarker*> dropped;
    std::vector<PartitionMarker*> removed;
};

TEST(MultiRowPartition, TellsItsWatchersWhichRowsToLayOutAgain)
{
    TextStore store;
    store.Replace(0, 0, u"ab\ncd\nef");
    LineBasedPartition partition(store);
    partition.BuildAllElements();
    RecordingWatcher watcher;
    partition.AddWatcher(&watcher);
    PartitionMarker* second = partition.GetElements()[1].get();
    PartitionMarker* third = partition.GetElements()[2].get();

    store.Replace(4, 4, u"x");
    // The third element has only moved by one position, so it keeps its layout and must not be
    // listed.
    EXPECT_EQ(watcher.dropped, (std::vector<PartitionMarker*>{second}));

    watcher.dropped.clear();
    store.Replace(6, 7, u"");  // the second line's LF: the third line joins it
    // The removed element is compared by address alone, as it may no longer exist.
    EXPECT_EQ(watcher.removed, (std::vector<PartitionMarker*>{third}));
    EXPECT_NE(std::find(watcher.dropped.begin(), watcher.dropped.end(), second), watcher.dropped.end());
    // Unregistered by hand because the watcher, declared after the partition, is destroyed before
    // it.
    partition.RemoveWatcher(&watcher);
}

// A partition of its own: elements cut by hand, and told of each change.
class HandPartition : public MultiRowPartition {
public:
    using MultiRowPartition::MultiRowPartition;

    // Logs which element the new one is to follow, null for the first, then lets the base class
    // make the marker.
    std::unique_ptr<PartitionMarker> NewElementMarker(PartitionMarker* after) override
    {
        afters.push_back(after);
        return MultiRowPartition::NewElementMarker(after);
    }
    // Only takes notes and cuts nothing, so the elements stay where the test split them.
    void ElementTextChanged(PartitionMarker* element, const UpdateInfo& update) override
    {
        changed.push_back({element->GetStart(), update.from});
    }

    std::vector<PartitionMarker*> afters;
    std::vector<std::pair<std::size_t, std::size_t>> changed;
};

TEST(MultiRowPartition, SplitsAndMergesAndRemovesMergedElementsInOneCall)
{
    TextStore store;
    store.Replace(0, 0, u"0123456789");
    HandPartition partition(store);
    partition.BuildAllElements();
    PartitionMarker* first = partition.GetElements()[0].get();
    partition.Split(first, 4);
    partition.Split(partition.GetElements()[1].get(), 7);
    EXPECT_EQ(Show(Elements(partition)), "0-4 4-7 7-11 ");
    EXPECT_EQ(partition.afters, (std::vector<PartitionMarker*>{nullptr, first, partition.GetElements()[1].get()}));

    store.Replace(5, 5, u"x");
    EXPECT_EQ(partition.changed, (std::vector<std::pair<std::size_t, std::size_t>>{{4, 5}}));

    partition.MergeWithNext(first);
    partition.MergeWithNext(first);
    EXPECT_EQ(Show(Elements(partition)), "0-12 ");
    // Merging widens the first element and takes the others out of the list, but their markers
    // stay in the store until RemoveMergedElements, so several can leave in one call.
    EXPECT_EQ(store.CollectMarkersInRange(0, 12).size(), 3u);  // merged ones wait
    partition.RemoveMergedElements();
    EXPECT_EQ(store.CollectMarkersInRange(0, 12).size(), 1u);
}

TEST(MultiRowPartition, EmptiedElementsLeave)
{
    TextStore store;
    store.Replace(0, 0, u"0123456789");
    HandPartition partition(store);
    partition.BuildAllElements();
    partition.Split(partition.GetElements()[0].get(), 3);
    partition.Split(partition.GetElements()[1].get(), 6);
    // The elements are 0-3, 3-6 and 6-11. Removing [2, 7) swallows the middle one, which must go,
    // and cuts into both neighbours, so they meet at 2.
    store.Replace(2, 7, u"");
    EXPECT_EQ(Show(Elements(partition)), "0-2 2-6 ");
}

TEST(MultiRowPartition, RefusesBadSplitsAndMerges)
{
    TextStore store;
    store.Replace(0, 0, u"abc");
    HandPartition partition(store);
    HandPartition other(store);
    partition.BuildAllElements();
    other.BuildAllElements();
    PartitionMarker* only = partition.GetElements()[0].get();
    // A split must fall strictly inside 0-4, at 1 to 3, or one half would be empty.
    EXPECT_THROW(partition.Split(only, 0), std::out_of_range);
    EXPECT_THROW(partition.Split(only, 4), std::out_of_range);
    EXPECT_THROW(partition.MergeWithNext(only), std::invalid_argument);
    // Position 1 would be a legal split, so this refusal is about the element belonging to another
    // partition.
    EXPECT_THROW(other.Split(only, 1), std::invalid_argument);
    EXPECT_EQ(Show(Elements(partition)), "0-4 ");
}

} // namespace
} // namespace textkit
