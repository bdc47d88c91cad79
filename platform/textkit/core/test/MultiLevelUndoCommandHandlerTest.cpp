/*
 * Checks how undo levels are made, joined, dropped and replayed over a TextStore. Edits go either
 * through the handler, which changes the store and records a level, or straight to the store, and
 * then the recorded ranges must move or be given up. Positions in a call refer to the text as the
 * calls before it left it. Results are read back as the store's text and the name of the next
 * level. Markers whose hooks throw get in the way of some edits, to check that text and history
 * stay in step.
 */
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/UndoCommandNames.h"
#include "platform/textkit/core/test/TestMarkers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace textkit {
namespace {

using test::LoggingMarker;
using test::LoggingOwner;

// One run of actions against a pair of limits: maxLevels caps the levels kept, maxCommands the
// steps summed over them. undoable and lengthLeft say how many levels can be undone and how much
// text is left after that. With 3 levels and "wwwww" the two oldest pastes are forgotten, so three
// undos leave 2 characters.
struct LimitCase {
    std::size_t maxLevels;
    std::size_t maxCommands;
    // w: a paste of "w" at the end; t: a typed "t" at the end; |: the typing run is broken.
    std::string actions;
    std::size_t undoable;
    std::size_t lengthLeft;
};

std::string Repeat(const std::string& part, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

// A limit drops whole levels from the old end. Five runs of 30 make 150 steps; dropping two leaves
// 90, which fits into 100, so 3 are undoable and 60 characters stay.
const LimitCase kLimits[] = {
    {3, 100, "wwwww", 3, 2},
    {10, 100, Repeat("w", 12), 10, 2},
    {3, 100, "ttwtt", 3, 0},
    {10, 100, "tttt|tttt|tt", 3, 0},
    {3, 100, Repeat("t", 150), 1, 100},          // levels of 100 and 50 steps; 150 steps are too many
    {10, 100, Repeat(Repeat("t", 30) + "|", 5), 3, 60},
    {3, 100, Repeat(Repeat("t", 40) + "|", 3), 2, 40},
};

TEST(UndoLimits, OldestLevelsGoWhenALimitIsPassed)
{
    for (const auto& c : kLimits) {
        SCOPED_TRACE(testing::Message() << c.maxLevels << "/" << c.maxCommands << " " << c.actions);
        TextStore store;
        MultiLevelUndoCommandHandler undo(store, c.maxLevels, c.maxCommands);
        for (char action : c.actions) {
            // Each edit is at the current end, so consecutive t actions meet at the insertion
            // point and can join; a w between them splits the run.
            const std::size_t end = store.GetLength();
            if (action == 'w') {
                undo.DoReplace(end, end, u"w", u"Paste");
            } else if (action == 't') {
                undo.DoTyping(end, end, u"t");
            } else {
                undo.BreakTypingRun();
            }
        }
        std::size_t undone = 0;
        while (undo.CanUndo()) {
            undo.DoUndo();
            ++undone;
        }
        EXPECT_EQ(undone, c.undoable);
        EXPECT_EQ(store.GetLength(), c.lengthLeft);
    }
}

// The limits of 10 levels and 100 steps are wide enough that the tests on this fixture do not
// reach them.
class Undo : public ::testing::Test {
protected:
    TextStore store;
    MultiLevelUndoCommandHandler undo{store, 10, 100};
};

TEST_F(Undo, TypingAtOneInsertionPointIsOneLevel)
{
    undo.DoReplace(0, 0, u"hello", u"Paste");
    undo.DoTyping(5, 5, u"!");
    undo.DoTyping(6, 6, u"?");
    undo.DoTyping(6, 7, u"");  // Backspace over the typed "?"
    undo.DoTyping(5, 6, u"");  // and the typed "!"
    // This deletes the pasted "o", yet it joins the typing run because it ends at the insertion
    // point, so undoing the run must bring the "o" back as well.
    undo.DoTyping(4, 5, u"");  // and into the pasted text
    undo.DoTyping(4, 4, u"p");
    undo.DoTyping(5, 5, u"\xD83D\xDE00");
    EXPECT_EQ(store.GetText(), u"hellp\xD83D\xDE00");
    EXPECT_EQ(undo.GetUndoCommandName(), u"Typing");

    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"hello");
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"");
    EXPECT_FALSE(undo.CanUndo());
    undo.DoRedo();
    undo.DoRedo();
    EXPECT_EQ(store.GetText(), u"hellp\xD83D\xDE00");
}

TEST_F(Undo, ForwardDeletesAtTheInsertionPointJoinTheRun)
{
    undo.DoReplace(0, 0, u"abcdef", u"Paste");
    undo.BreakTypingRun();
    undo.DoTyping(2, 2, u"X");
    // The insertion point is 3, after the X. A removal that starts there leaves it in place, so
    // the second Delete has the same range.
    undo.DoTyping(3, 4, u"");  // Delete removes "c"
    undo.DoTyping(3, 4, u"");  // and "d"
    EXPECT_EQ(store.GetText(), u"abXef");
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"abcdef");
}

TEST_F(Undo, TypingElsewhereStartsANewLevel)
{
    undo.DoTyping(0, 0, u"ab");
    undo.DoTyping(0, 0, u"c");
    EXPECT_EQ(store.GetText(), u"cab");
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"ab");
}

TEST_F(Undo, LevelsCarryTheNamesTheyWereMadeWith)
{
    const UndoCommandNames japanese{u"入力", u"切り取り", u"削除", u"貼り付け", u"移動", u"移動", u"移動"};
    SetUndoCommandNames(japanese);
    undo.DoTyping(0, 0, u"x");
    // The names are shared outside the handler, so the defaults are put back before the other
    // levels are made. The typing level must keep the name that was in force when it was recorded.
    SetUndoCommandNames(UndoCommandNames{});
    const auto& names = GetUndoCommandNames();
    for (const std::u16string* name : {&names.paste, &names.cut, &names.clear, &names.drop, &names.drag}) {
        undo.DoReplace(0, 0, u"y", *name);
        EXPECT_EQ(undo.GetUndoCommandName(), *name);
    }
    EXPECT_EQ(undo.GetUndoCommandName(), u"Drag");
    undo.DoUndo();
    EXPECT_EQ(undo.GetRedoCommandName(), u"Drag");
    EXPECT_EQ(undo.GetUndoCommandName(), u"Drop");
    for (int i = 0; i < 4; ++i) {
        undo.DoUndo();
    }
    EXPECT_EQ(undo.GetUndoCommandName(), u"入力");
    undo.DoUndo();
    EXPECT_EQ(undo.GetUndoCommandName(), u"");
    EXPECT_EQ(names.dragAndDrop, u"Drag and Drop");
}

TEST_F(Undo, ANewCommandDropsTheRedoLevels)
{
    undo.DoReplace(0, 0, u"one", u"Paste");
    undo.DoReplace(3, 3, u" two", u"Paste");
    undo.DoUndo();
    EXPECT_TRUE(undo.CanRedo());
    undo.DoReplace(0, 0, u"zero ", u"Paste");
    EXPECT_FALSE(undo.CanRedo());
    // With no redo level left, DoRedo changes nothing and does not throw.
    undo.DoRedo();
    EXPECT_EQ(store.GetText(), u"zero one");
}

TEST_F(Undo, AGroupIsOneLevel)
{
    undo.DoReplace(0, 0, u"drag me here:", u"Paste");
    undo.BeginCommandGroup(GetUndoCommandNames().dragAndDrop);
    undo.DoReplace(0, 5, u"", u"Drag");
    // Position 8 is the end of the text after the removal, 13 characters less 5, so an undo has to
    // take the two steps back in reverse order.
    undo.DoReplace(8, 8, u" drag", u"Drop");
    undo.EndCommandGroup();
    EXPECT_EQ(store.GetText(), u"me here: drag");
    EXPECT_EQ(undo.GetUndoCommandName(), u"Drag and Drop");
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"drag me here:");
    undo.DoRedo();
    EXPECT_EQ(store.GetText(), u"me here: drag");
}

TEST_F(Undo, CommitForgetsTheHistory)
{
    undo.DoReplace(0, 0, u"a", u"Paste");
    undo.DoReplace(0, 0, u"b", u"Paste");
    undo.DoUndo();
    undo.Commit();
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
}

// A marker that refuses every change while it is locked, as a locked sentence does.
class Refusals : public Undo {
protected:
    // The paste comes before the marker, which covers "locked" at [5, 11). The hook reads the flag
    // at each call, so a test can lock and unlock between edits.
    Refusals()
    {
        undo.DoReplace(0, 0, u"free locked", u"Paste");
        store.AddMarker(&lock, 5, 6, &owner);
        lock.before = [this](const UpdateInfo&) {
            if (locked) {
                throw std::runtime_error("locked");
            }
        };
    }

    LoggingOwner owner{store};
    LoggingMarker lock;
    bool locked = false;
};

TEST_F(Refusals, ARefusedChangeRecordsNothing)
{
    locked = true;
    EXPECT_THROW(undo.DoTyping(6, 6, u"x"), std::runtime_error);
    EXPECT_EQ(undo.GetUndoCommandName(), u"Paste");
    locked = false;
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"");
}

TEST_F(Refusals, ARefusedUndoLeavesTextAndHistoryAsTheyWere)
{
    undo.DoTyping(7, 7, u"x");
    locked = true;
    EXPECT_THROW(undo.DoUndo(), std::runtime_error);
    EXPECT_EQ(store.GetText(), u"free loxcked");
    EXPECT_EQ(undo.GetUndoCommandName(), u"Typing");
    EXPECT_FALSE(undo.CanRedo());
    locked = false;
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"free locked");
}

TEST_F(Refusals, ALevelRefusedHalfWayIsPutBack)
{
    undo.BeginCommandGroup(u"Drag and Drop");
    undo.DoReplace(0, 5, u"", u"Drag");  // "locked", the marker now at [0, 6)
    undo.DoReplace(6, 6, u" free", u"Drop");
    undo.EndCommandGroup();
    ASSERT_EQ(store.GetText(), u"locked free");
    // Undoing removes " free" (allowed), then would put "free " back in front of the locked
    // text, which the marker refuses: the removal is made good again.
    lock.before = [this](const UpdateInfo& update) {
        // The condition is this narrow because putting " free" back is an insertion too, at 6. A
        // hook that refused insertions everywhere could block the repair as well.
        if (update.from == 0 && !update.text.empty()) {
            throw std::runtime_error("locked");
        }
    };
    EXPECT_THROW(undo.DoUndo(), std::runtime_error);
    EXPECT_EQ(store.GetText(), u"locked free");
    EXPECT_EQ(undo.GetUndoCommandName(), u"Drag and Drop");
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(Refusals, AnAfterHookThatThrowsStillLeavesARecordedChange)
{
    // This hook runs when the text has already changed, so the level must be recorded despite the
    // exception, or the x could not be undone.
    lock.after = [](const UpdateInfo&) { throw std::runtime_error("after"); };
    EXPECT_THROW(undo.DoTyping(6, 6, u"x"), std::runtime_error);
    EXPECT_EQ(undo.GetUndoCommandName(), u"Typing");
    lock.after = nullptr;
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"free locked");
}

// Changes made straight to the store, outside the handler.
TEST_F(Undo, StoreLevelChangesElsewhereMoveTheRecords)
{
    undo.DoReplace(0, 0, u"hello", u"Paste");
    undo.DoReplace(5, 5, u" world", u"Paste");
    // An insertion at 0, the very start of the first record, counts as before it: the records move
    // from [0, 5) and [5, 11) to [3, 8) and [8, 14).
    store.Replace(0, 0, u">> ");
    store.Replace(store.GetLength(), store.GetLength(), u" <<");
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u">> hello <<");
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u">>  <<");
    // Records waiting for redo move too: the place for "hello" goes from 3 back to 0.
    store.Replace(0, 3, u"");
    undo.DoRedo();
    EXPECT_EQ(store.GetText(), u"hello <<");
    undo.DoRedo();
    EXPECT_EQ(store.GetText(), u"hello world <<");
}

TEST_F(Undo, StoreLevelChangeOverRecordedTextDropsThatLevelAndOlderOnes)
{
    undo.DoReplace(0, 0, u"hello", u"Paste");
    undo.DoReplace(5, 5, u" world", u"Paste");
    undo.DoReplace(11, 11, u"!", u"Cut");
    // Only the level at [5, 11) is hit. "hello" is untouched but older, and goes with the level
    // that would have to be undone before it; "!" is newer and stays.
    store.Replace(7, 8, u"O");  // inside " world"
    EXPECT_EQ(undo.GetUndoCommandName(), u"Cut");
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"hello wOrld");
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(Undo, StoreLevelChangesMoveTheTextToRedoOrDropIt)
{
    store.Replace(0, 0, u"abc");
    undo.DoReplace(1, 2, u"XYZ", u"Paste");
    undo.DoUndo();
    store.Replace(0, 0, u">");
    undo.DoRedo();
    EXPECT_EQ(store.GetText(), u">aXYZc");
    undo.DoUndo();
    store.Replace(2, 3, u"q");  // the "b" the redo would replace
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(store.GetText(), u">aqc");
}

TEST_F(Undo, AWholeTextSetStraightInTheStoreLeavesNothingToUndo)
{
    undo.DoTyping(0, 0, u"typed");
    store.Replace(0, store.GetLength(), u"set by the program");
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(Undo, TwoViewsOnOneHandlerShareOneHistory)
{
    // Each view types at its own caret; the one history holds both, newest first.
    auto typeInView = [this](std::size_t at, std::u16string_view text) { undo.DoTyping(at, at, text); };
    typeInView(0, u"left ");
    // The first view's typing ended at 5, so this joins the same run although it comes from
    // another view, and the last undo empties the text in one step.
    typeInView(5, u"right");
    undo.BreakTypingRun();
    typeInView(0, u"> ");
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"left right");
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"");
}

// The locked-sentence pattern under the handler: the hook's own insertion is a store-level
// change, so the retried typing is one level, undoing it leaves the hook's terminator, and
// the paste whose text the terminator went into can no longer be undone.
TEST_F(Undo, AHookThatChangesTheTextAndThrowsKeepsTheHistoryInStep)
{
    struct Retry {};
    undo.DoReplace(0, 0, u"ab", u"Paste");
    LoggingOwner owner(store);
    LoggingMarker sentence;
    store.AddMarker(&sentence, 1, 2, &owner);
    bool split = false;
    sentence.before = [&](const UpdateInfo& update) {
        if (!split && update.from == 1) {
            // Set before the nested Replace, whose own update also starts at 1 and reaches this
            // hook again; otherwise the hook would call itself without end.
            split = true;
            store.Replace(1, 1, std::u16string(1, u'\0'));
            throw Retry{};
        }
    };
    try {
        undo.DoTyping(1, 1, u"x");
    } catch (const Retry&) {
        undo.DoTyping(1, 1, u"x");
    }
    // The length is given because the text holds a NUL, at which a plain literal would be cut off.
    EXPECT_EQ(store.GetText(), std::u16string(u"ax\0b", 4));
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), std::u16string(u"a\0b", 3));
    EXPECT_FALSE(undo.CanUndo());
}

} // namespace
} // namespace textkit
