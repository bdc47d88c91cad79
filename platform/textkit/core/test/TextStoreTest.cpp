/*
 * Checks the store's text, the ranges of its markers and the rules for adding and removing them.
 * Replace edits the text and moves the markers in the same call, so the tests compare both with a
 * table of expected ranges or with a model that gets the same edits. Markers are half-open ranges
 * whose end may lie one past the text. A marker is in one store at a time, under an owner of that
 * store; refused calls throw and must leave text and markers as they were.
 */
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/test/TestMarkers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace textkit {
namespace {

using test::LoggingMarker;
using test::LoggingOwner;

// Each end of a marker moves by the same rule: at or before from it stays, after from and up to to
// it goes to from, and beyond to it shifts by the change in length. With [4, 7) and [2, 5)
// replaced by "xyz", 4 goes to 2 and 7 stays 7.
struct MarkerRuleCase {
    const char* what;
    std::size_t start;
    std::size_t end;
    std::size_t from;
    std::size_t to;
    std::u16string text;
    std::size_t newStart;
    std::size_t newEnd;
};

// The text is "0123456789" and the marker [4, 7) unless a case says otherwise.
const MarkerRuleCase kMarkerRule[] = {
    {"insertion before", 4, 7, 2, 2, u"ab", 6, 9},
    {"insertion at the start goes in", 4, 7, 4, 4, u"ab", 4, 9},
    {"insertion inside", 4, 7, 5, 5, u"ab", 4, 9},
    {"insertion at the end stays out", 4, 7, 7, 7, u"ab", 4, 7},
    {"insertion after", 4, 7, 8, 8, u"ab", 4, 7},
    {"collapsed marker stays before", 4, 4, 4, 4, u"ab", 4, 4},
    {"insertion just before a collapsed marker", 4, 4, 3, 3, u"ab", 6, 6},
    {"marker one past the text grows with typing at the end", 8, 11, 10, 10, u"ab", 8, 13},
    {"marker one past the text shrinks with it", 8, 11, 9, 10, u"", 8, 10},
    {"marker one past the text over a deletion of all", 8, 11, 0, 10, u"", 0, 1},
    {"deletion over the start", 4, 7, 2, 5, u"", 2, 4},
    {"deletion over the end", 4, 7, 6, 9, u"", 4, 6},
    {"deletion of the whole marker", 4, 7, 3, 8, u"", 3, 3},
    {"deletion of exactly the marker", 4, 7, 4, 7, u"", 4, 4},
    {"deletion inside", 4, 7, 5, 6, u"", 4, 6},
    {"deletion before", 4, 7, 0, 2, u"", 2, 5},
    {"replacement across the start", 4, 7, 2, 5, u"xyz", 2, 7},
    {"replacement across the end keeps its text out", 4, 7, 6, 9, u"xyz", 4, 6},
    {"replacement of the whole marker collapses it before the new text", 4, 7, 4, 7, u"xy", 4, 4},
    {"replacement ending at the start takes the new text in", 4, 7, 2, 4, u"x", 2, 6},
};

TEST(TextStoreMarkerRule, MarkersFollowEachChange)
{
    for (const auto& c : kMarkerRule) {
        SCOPED_TRACE(c.what);
        TextStore store;
        store.Replace(0, 0, u"0123456789");
        LoggingOwner owner(store);
        LoggingMarker marker;
        store.AddMarker(&marker, c.start, c.end - c.start, &owner);

        store.Replace(c.from, c.to, c.text);

        EXPECT_EQ(marker.GetStart(), c.newStart);
        EXPECT_EQ(marker.GetEnd(), c.newEnd);
    }
}

// Enough markers to fill many of the store's buckets, moved by edits before, inside and
// after them, some removed and some set anew: each keeps the range the rule gives it.
TEST(TextStoreMarkerRule, HoldsForThousandsOfMarkers)
{
    TextStore store;
    store.Replace(0, 0, std::u16string(5000, u'x'));
    LoggingOwner owner(store);
    std::vector<std::unique_ptr<LoggingMarker>> markers;
    std::vector<TextRange> expected;
    for (std::size_t i = 0; i < 2000; ++i) {
        // 7919 and 5000 share no factor, so the 2000 starts are distinct and come in scattered
        // order: 0, 2919, 838 and so on.
        const std::size_t start = (i * 7919) % 5000;
        // Every fifth marker is collapsed; the others are 1 to 39 long. Near the end the length is
        // cut so that none reaches past 5001, one past the text.
        const std::size_t length = i % 5 == 0 ? 0 : (i % 40);
        markers.push_back(std::make_unique<LoggingMarker>());
        store.AddMarker(markers.back().get(), start, std::min(length, 5001 - start), &owner);
        expected.push_back({start, std::min(start + length, std::size_t{5001})});
    }
    // Applied in order, each to the text the ones before it left: the length goes from 5000 to
    // 5005, 4995, 4903, 4904, 3106 and 3406.
    const UpdateInfo edits[] = {{2500, 2500, u"typed"}, {0, 10, u""},       {4000, 4100, u"replaced"},
                                {100, 100, u"\n"},      {1200, 3000, u"ab"}, {0, 0, std::u16string(300, u'y')}};
    for (std::size_t round = 0; round < std::size(edits); ++round) {
        const UpdateInfo& edit = edits[round];
        store.Replace(edit.from, edit.to, edit.text);
        for (std::size_t i = 0; i < markers.size(); ++i) {
            // Both ends go through MapPosition, so the expected ranges are worked out without
            // asking the store.
            expected[i] = {edit.MapPosition(expected[i].start), edit.MapPosition(expected[i].end)};
        }
        // Some markers are removed and some set anew.
        for (std::size_t i = round; i < markers.size(); i += 97) {
            if (markers[i] == nullptr) {
                continue;
            }
            if (i % 2 == 0) {
                store.RemoveMarker(markers[i].get());
                markers[i].reset();
            } else {
                store.SetMarkerRange(markers[i].get(), i % 300, i % 300 + 3);
                expected[i] = {i % 300, i % 300 + 3};
            }
        }
        for (std::size_t i = 0; i < markers.size(); ++i) {
            if (markers[i] != nullptr) {
                ASSERT_EQ((TextRange{markers[i]->GetStart(), markers[i]->GetEnd()}), expected[i]) << round << " " << i;
            }
        }
    }
    // The text has 3406 characters by now, so 5000 lies past it and both calls must find nothing
    // there.
    for (const std::size_t position : {0, 150, 2000, 5000}) {
        std::size_t over = 0;
        std::size_t touching = 0;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            if (markers[i] != nullptr) {
                // MarkersAt leaves out a marker that ends at the position, and with it collapsed
                // ones; CollectMarkersInRange also counts markers that merely touch the position.
                over += expected[i].start <= position && position < expected[i].end ? 1 : 0;
                touching += expected[i].start <= position && position <= expected[i].end ? 1 : 0;
            }
        }
        EXPECT_EQ(store.MarkersAt(position).size(), over) << position;
        EXPECT_EQ(store.CollectMarkersInRange(position, position).size(), touching) << position;
    }
}

TEST(TextStore, ReplaceEditsTheText)
{
    TextStore store;
    store.Replace(0, 0, u"hello world");
    store.Replace(5, 11, u", 世界");
    EXPECT_EQ(store.GetText(), u"hello, 世界");
    EXPECT_EQ(store.CopyOut(7, 9), u"世界");
    EXPECT_EQ(store.GetCharAt(7), u'世');
    EXPECT_EQ(store.GetLength(), 9u);
}

// Text long enough to span many blocks, edited at block edges and across blocks.
TEST(TextStore, LongTextsKeepTheirContentAcrossBlocks)
{
    TextStore store;
    std::u16string model;
    for (int i = 0; i < 3000; ++i) {
        model += u"block text ";
    }
    store.Replace(0, 0, model);
    const struct {
        std::size_t from, to;
        std::u16string text;
    } edits[] = {{4096, 4096, u"X"}, {4000, 9000, u"Y"}, {0, 0, std::u16string(9000, u'z')},
                 {100, 20000, u""}, {5, 6, u"\xD83D\xDE00"}, {0, 0, u""}};
    for (const auto& e : edits) {
        store.Replace(e.from, e.to, e.text);
        // The model takes a position and a count where Replace takes two positions.
        model.replace(e.from, e.to - e.from, e.text);
        ASSERT_EQ(store.GetText(), model);
    }
    store.Replace(0, store.GetLength(), u"");
    EXPECT_EQ(store.GetLength(), 0u);
    EXPECT_EQ(store.GetText(), u"");
}

TEST(TextStore, UnpairedSurrogatesAndControlCharactersAreStored)
{
    TextStore store;
    // Six code units with a NUL among them, so the text must be kept by length and without a check
    // for valid UTF-16.
    const std::u16string odd = {0xD800, u'a', 0xDC00, 0x0000, 0x0007, 0xFFFF};
    store.Replace(0, 0, odd);
    EXPECT_EQ(store.GetText(), odd);
}

TEST(TextStore, BadPositionsAreRefusedBeforeAnythingChanges)
{
    TextStore store;
    store.Replace(0, 0, u"abc");
    LoggingOwner owner(store);
    LoggingMarker marker;
    store.AddMarker(&marker, 1, 1, &owner);

    EXPECT_THROW(store.Replace(2, 1, u"x"), std::out_of_range);
    EXPECT_THROW(store.Replace(0, 4, u"x"), std::out_of_range);
    EXPECT_THROW(store.CopyOut(1, 4), std::out_of_range);
    EXPECT_THROW(store.GetCharAt(3), std::out_of_range);
    EXPECT_THROW(store.SetMarkerRange(&marker, 2, 1), std::out_of_range);
    // A start may reach 3, the end of the text, and an end 4, one past it. [4, 4) breaks the first
    // bound and [0, 5) the second.
    EXPECT_THROW(store.SetMarkerRange(&marker, 4, 4), std::out_of_range);
    EXPECT_THROW(store.SetMarkerRange(&marker, 0, 5), std::out_of_range);
    LoggingMarker other;
    EXPECT_THROW(store.AddMarker(&other, 3, 2, &owner), std::out_of_range);
    EXPECT_THROW(store.AddMarker(&other, 0, static_cast<std::size_t>(-1), &owner), std::out_of_range);

    EXPECT_EQ(store.GetText(), u"abc");
    EXPECT_EQ(marker.GetStart(), 1u);
    EXPECT_EQ(marker.GetEnd(), 2u);
    // A refused AddMarker must not leave the marker attached, as an attached marker cannot be
    // added again.
    EXPECT_EQ(other.GetTextStore(), nullptr);
}

TEST(TextStore, MarkerMisuseIsRefused)
{
    TextStore store;
    TextStore second;
    store.Replace(0, 0, u"abc");
    LoggingOwner owner(store);
    LoggingOwner secondOwner(second);
    LoggingMarker marker;
    // The range [0, 4) is legal on three characters, so the refusals below come from who holds the
    // marker and not from positions.
    store.AddMarker(&marker, 0, 4, &owner);

    EXPECT_THROW(store.AddMarker(&marker, 0, 1, &owner), std::invalid_argument);
    EXPECT_THROW(second.AddMarker(&marker, 0, 0, &secondOwner), std::invalid_argument);
    LoggingMarker stranger;
    EXPECT_THROW(store.AddMarker(&stranger, 0, 0, &secondOwner), std::invalid_argument);
    EXPECT_THROW(store.RemoveMarker(&stranger), std::invalid_argument);
    EXPECT_THROW(second.RemoveMarker(&marker), std::invalid_argument);
    // The list must be checked as a whole before anything is removed: with a repeated or foreign
    // entry in it, the valid marker stays in its store.
    Marker* twice[] = {&marker, &marker};
    EXPECT_THROW(store.RemoveMarkers(twice), std::invalid_argument);
    Marker* withStranger[] = {&marker, &stranger};
    EXPECT_THROW(store.RemoveMarkers(withStranger), std::invalid_argument);
    EXPECT_EQ(marker.GetTextStore(), &store);
    EXPECT_THROW(store.AddMarkerOwner(&secondOwner), std::invalid_argument);
    EXPECT_THROW(store.RemoveMarkerOwner(&owner), std::invalid_argument);
}

TEST(TextStore, RemoveMarkersTakesManyOutInOneCall)
{
    TextStore store;
    store.Replace(0, 0, u"abcdef");
    LoggingOwner owner(store);
    LoggingMarker a, b, c, d;
    store.AddMarker(&a, 0, 1, &owner);
    store.AddMarker(&b, 1, 1, &owner);
    store.AddMarker(&c, 2, 1, &owner);
    store.AddMarker(&d, 3, 1, &owner);
    // The list need not follow the text: d at 3 stands before b at 1.
    Marker* leaving[] = {&d, &b};
    store.RemoveMarkers(leaving);

    EXPECT_EQ(store.CollectMarkersInRange(0, 7), (std::vector<Marker*>{&a, &c}));
    EXPECT_EQ(b.GetTextStore(), nullptr);
    EXPECT_EQ(c.GetStart(), 2u);
    store.RemoveMarker(&a);
    EXPECT_EQ(store.CollectMarkersInRange(0, 7), (std::vector<Marker*>{&c}));
}

TEST(TextStore, CollectsAnOwnersMarkersAndTheMarkersOverAPosition)
{
    TextStore store;
    store.Replace(0, 0, u"abcdefgh");
    LoggingOwner first(store), second(store);
    LoggingMarker late, early, otherOwners, far, sameStart;
    store.AddMarker(&late, 3, 3, &first);
    store.AddMarker(&early, 1, 4, &first);
    store.AddMarker(&otherOwners, 2, 2, &second);
    store.AddMarker(&far, 7, 1, &first);
    store.AddMarker(&sameStart, 1, 1, &first);

    // The result is ordered by start and not by when a marker was added. sameStart is [1, 2) and
    // only touches the range at 2, which is enough; otherOwners is left out by the owner filter.
    EXPECT_EQ(store.CollectMarkersInRange(2, 4, &first), (std::vector<Marker*>{&early, &sameStart, &late}));
    EXPECT_EQ(store.CollectMarkersInRange(0, 9, &second), (std::vector<Marker*>{&otherOwners}));
    EXPECT_EQ(store.MarkersAt(3), (std::vector<Marker*>{&early, &otherOwners, &late}));
    // late is [3, 6) and its end does not count, so nothing lies over 6.
    EXPECT_EQ(store.MarkersAt(6), (std::vector<Marker*>{}));
}

TEST(TextStore, DestroyedMarkerLeavesItsStoreAndDestroyedStoreReleasesItsMarkers)
{
    auto store = std::make_unique<TextStore>();
    LoggingOwner owner(*store);
    LoggingMarker kept;
    {
        // Goes out of scope while still in the store, so its destructor must take it out, or the
        // store would keep a dangling pointer.
        LoggingMarker passing;
        store->AddMarker(&passing, 0, 0, &owner);
        store->AddMarker(&kept, 0, 0, &owner);
    }
    EXPECT_EQ(store->CollectMarkersInRange(0, 0), (std::vector<Marker*>{&kept}));
    store.reset();
    EXPECT_EQ(kept.GetTextStore(), nullptr);
    EXPECT_EQ(kept.GetStart(), 0u);
}

} // namespace
} // namespace textkit
