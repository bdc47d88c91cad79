/*
 * Checks who is told of a text change, in which order, and what happens when a hook throws, edits
 * the text or removes markers. A change runs as a round: the owners' before hooks, those of the
 * touching markers, the change itself, then the markers' after hooks and the owners'. An exception
 * in a before hook cancels the change, while one in an after hook comes too late for that. The
 * markers and owners write to one shared log, which the tests compare with the expected order.
 */
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/test/TestMarkers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace textkit {
namespace {

using test::Log;
using test::LoggingMarker;
using test::LoggingOwner;

// A marker hears a change if it starts at or before the change's end and ends at or after its
// start. Deleting 5 to 6 reaches b, which ends at 5, c, and d, which starts at 6, but not e, which
// ends at 4. Markers are called by their starts, and those with equal starts in order of addition,
// as b before e.
struct NoticeCase {
    const char* what;
    std::size_t from;
    std::size_t to;
    std::u16string text;
    Log heard;
};

// Over "0123456789": a [0, 3), b [3, 5), c [5, 5), d [6, 9) and e [3, 4), added in that order;
// the owners "first" and "second" are registered in that order.
const NoticeCase kNotices[] = {
    {"insertion where a ends and b and e start", 3, 3, u"x",
     {"first before", "second before", "a before", "b before", "e before", "a after", "b after", "e after",
      "first after", "second after"}},
    {"insertion at the collapsed marker", 5, 5, u"x",
     {"first before", "second before", "b before", "c before", "b after", "c after", "first after",
      "second after"}},
    {"deletion between c and d", 5, 6, u"",
     {"first before", "second before", "b before", "c before", "d before", "b after", "c after", "d after",
      "first after", "second after"}},
    {"replacement inside d", 7, 8, u"yy",
     {"first before", "second before", "d before", "d after", "first after", "second after"}},
    {"insertion at the end of the text", 10, 10, u"z",
     {"first before", "second before", "first after", "second after"}},
};

class Notices : public ::testing::Test {
protected:
    Notices()
    {
        store.Replace(0, 0, u"0123456789");
        store.AddMarkerOwner(&first);
        store.AddMarkerOwner(&second);
        // AddMarker takes a start and a length, SetMarkerRange a start and an end: b, at 3 with
        // length 2, is [3, 5).
        store.AddMarker(&a, 0, 3, &first);
        store.AddMarker(&b, 3, 2, &first);
        store.AddMarker(&c, 5, 0, &second);
        store.AddMarker(&d, 6, 3, &second);
        store.AddMarker(&e, 3, 1, &first);
    }

    // Members are destroyed in reverse order, so the markers and owners go before the store, and
    // the log they point to goes last.
    Log log;
    TextStore store;
    LoggingOwner first{store, "first", &log};
    LoggingOwner second{store, "second", &log};
    LoggingMarker a{"a", &log}, b{"b", &log}, c{"c", &log}, d{"d", &log}, e{"e", &log};
};

TEST_F(Notices, TouchingMarkersAndAllOwnersHearInOrder)
{
    for (const auto& n : kNotices) {
        SCOPED_TRACE(n.what);
        // Each case starts from the fixture's layout.
        store.Replace(0, store.GetLength(), u"0123456789");
        // Replacing the whole text moved the markers and filled the log, so both are reset before
        // the change under test.
        store.SetMarkerRange(&a, 0, 3);
        store.SetMarkerRange(&b, 3, 5);
        store.SetMarkerRange(&c, 5, 5);
        store.SetMarkerRange(&d, 6, 9);
        store.SetMarkerRange(&e, 3, 4);
        log.clear();
        store.Replace(n.from, n.to, n.text);
        EXPECT_EQ(log, n.heard);
    }
}

TEST_F(Notices, ThrowingBeforeHookCancelsTheChange)
{
    b.before = [](const UpdateInfo&) { throw std::runtime_error("refused"); };
    // The change touches e, c and d too, but b comes first and its exception ends the round, so no
    // other marker hears it.
    EXPECT_THROW(store.Replace(4, 6, u"xyz"), std::runtime_error);

    EXPECT_EQ(store.GetText(), u"0123456789");
    EXPECT_EQ(b.GetStart(), 3u);
    EXPECT_EQ(b.GetEnd(), 5u);
    EXPECT_EQ(d.GetStart(), 6u);
    EXPECT_EQ(log, (Log{"first before", "second before", "b before"}));
}

TEST_F(Notices, OwnersBeforeHookCanCancelTooAndNoMarkerHears)
{
    struct Refusing : LoggingOwner {
        using LoggingOwner::LoggingOwner;
        void AboutToUpdateText(const UpdateInfo&) override { throw std::runtime_error("no"); }
    } refusing(store);
    store.AddMarkerOwner(&refusing);
    EXPECT_THROW(store.Replace(0, 1, u""), std::runtime_error);
    EXPECT_EQ(store.GetText(), u"0123456789");
    EXPECT_EQ(log, (Log{"first before", "second before"}));
    store.RemoveMarkerOwner(&refusing);
}

TEST_F(Notices, BeforeHookThatChangesTheTextAndReturnsIsRefused)
{
    b.before = [this](const UpdateInfo& update) {
        if (update.from == 4) {
            store.Replace(0, 0, u"!");
        }
    };
    // After the hook's insertion, position 4 lies before "3" and no longer before "4", so going on
    // would put the text in the wrong place.
    EXPECT_THROW(store.Replace(4, 4, u"x"), std::logic_error);
    // The hook's own change is complete; the refused one is nowhere.
    EXPECT_EQ(store.GetText(), u"!0123456789");
    EXPECT_EQ(b.GetStart(), 4u);
}

TEST_F(Notices, RetiredMarkerHearsNothingMoreInTheRound)
{
    // Retires e before its turn, so e hears nothing; b then retires a, which loses its after hook.
    a.before = [this](const UpdateInfo&) { store.PreRemoveMarker(&e); };
    b.before = [this](const UpdateInfo&) { store.PreRemoveMarker(&a); };
    store.Replace(3, 3, u"x");
    EXPECT_EQ(log, (Log{"first before", "second before", "a before", "b before", "b after", "first after",
                        "second after"}));
    log.clear();
    // Position 0 is where a starts, but a stays retired after the round.
    store.Replace(0, 0, u"x");
    EXPECT_EQ(log, (Log{"first before", "second before", "first after", "second after"}));
}

TEST_F(Notices, MarkerRemovedDuringTheRoundIsNotCalledAgain)
{
    // The owner's after hook flushes markers taken out of their sentences in one call.
    auto doomed = std::make_unique<LoggingMarker>("doomed", &log);
    store.AddMarker(doomed.get(), 2, 2, &first);
    // Both markers have had their before hook and still await the after hook. As doomed is freed
    // at once, the store must not touch it again.
    a.after = [&](const UpdateInfo&) {
        Marker* leaving[] = {doomed.get(), &b};
        store.RemoveMarkers(leaving);
        doomed.reset();
    };
    store.Replace(3, 3, u"x");
    EXPECT_EQ(log, (Log{"first before", "second before", "a before", "doomed before", "b before", "e before",
                        "a after", "e after", "first after", "second after"}));
    EXPECT_EQ(b.GetTextStore(), nullptr);
}

TEST_F(Notices, MarkerCanRemoveAndDeleteItselfInItsAfterHook)
{
    // An embedded object whose character was deleted takes itself out of the store.
    struct Embedded : LoggingMarker {
        using LoggingMarker::LoggingMarker;
        void DidUpdateText(const UpdateInfo& update) override
        {
            // Must come before the deletion below, after which no member may be used. The range is
            // already updated here: [4, 5) has become [4, 4).
            LoggingMarker::DidUpdateText(update);
            if (GetLength() == 0) {
                GetTextStore()->RemoveMarker(this);
                delete this;
            }
        }
    };
    auto* picture = new Embedded("picture", &log);
    store.AddMarker(picture, 4, 1, &first);
    store.Replace(4, 5, u"");
    EXPECT_EQ(log, (Log{"first before", "second before", "b before", "e before", "picture before", "c before",
                        "b after", "e after", "picture after", "c after", "first after", "second after"}));
    EXPECT_EQ(store.CollectMarkersInRange(0, 10).size(), 5u);
}

TEST_F(Notices, ThrowingAfterHooksLeaveTheChangeAndTheFirstExceptionReachesTheCaller)
{
    a.after = [](const UpdateInfo&) { throw std::runtime_error("first"); };
    // Not a std::runtime_error, so the catch below would miss it if it came out in place of the
    // first.
    b.after = [](const UpdateInfo&) { throw std::logic_error("second"); };
    try {
        store.Replace(3, 3, u"x");
        FAIL() << "the after hook's exception was lost";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "first");
    }
    EXPECT_EQ(store.GetText(), u"012x3456789");
    EXPECT_EQ(log, (Log{"first before", "second before", "a before", "b before", "e before", "a after", "b after",
                        "e after", "first after", "second after"}));
}

// A locked sentence refuses typing at its start: its before hook puts an empty sentence
// (a terminator) in front of it, then throws; the caller retries and the text lands in the
// new sentence, the locked one keeping its text.
TEST(LockedSentencePattern, TypingAtALockedSentenceStartGoesIntoANewSentenceInFrontOfIt)
{
    struct SentencesChanged {};
    TextStore store;
    store.Replace(0, 0, std::u16string(u"one.\0two.", 9));
    LoggingOwner owner(store);
    LoggingMarker first, locked, inserted;
    store.AddMarker(&first, 0, 5, &owner);
    // The text has 9 characters, so [5, 10) ends one past it.
    store.AddMarker(&locked, 5, 5, &owner);
    // Off during the hook's own insertion, which touches locked as well and would bring it back
    // into this hook.
    bool tracking = true;
    locked.before = [&](const UpdateInfo& update) {
        if (!tracking) {
            return;
        }
        if (update.from == update.to && update.from == locked.GetStart()) {
            // Read before the insertion, which itself moves the end from 10 to 11; adding one to
            // that would give 12.
            const std::size_t start = locked.GetStart();
            const std::size_t end = locked.GetEnd();
            tracking = false;
            store.Replace(start, start, std::u16string(1, u'\0'));
            tracking = true;
            store.SetMarkerRange(&locked, start + 1, end + 1);
            store.AddMarker(&inserted, start, 1, &owner);
            // A plain return would end in std::logic_error, since the text has changed; this type
            // tells the caller to retry.
            throw SentencesChanged{};
        }
        throw std::runtime_error("locked");
    };

    auto type = [&store](std::size_t at, std::u16string_view text) {
        try {
            store.Replace(at, at, text);
        } catch (const SentencesChanged&) {
            // Position 5 now touches inserted, at [5, 6), and no longer locked, at [6, 11), so the
            // text goes in.
            store.Replace(at, at, text);
        }
    };
    type(5, u"new");

    EXPECT_EQ(store.GetText(), std::u16string(u"one.\0new\0two.", 13));
    EXPECT_EQ(first.GetStart(), 0u);
    EXPECT_EQ(first.GetEnd(), 5u);
    EXPECT_EQ(inserted.GetStart(), 5u);
    EXPECT_EQ(inserted.GetEnd(), 9u);
    EXPECT_EQ(locked.GetStart(), 9u);
    EXPECT_EQ(locked.GetEnd(), 14u);
    // A deletion inside locked gets no new sentence, only the refusal.
    EXPECT_THROW(store.Replace(10, 11, u""), std::runtime_error);
}

} // namespace
} // namespace textkit
