// One undo history per text store, shared by every view of the store.
//
// Changes made through the handler are recorded as named levels; a run of typing at one
// insertion point is one level, and a group (a drag and drop within the store) is one level.
// Undo and redo replace text through the store, so markers and their hooks see them and may
// refuse them. Changes made straight to the store move the records behind them; a change
// that replaces recorded text drops that record's level with every older one, so that an
// undo never acts on text that is no longer there.
#pragma once

#include "platform/textkit/core/UpdateFollower.h"

#include <cstddef>
#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace textkit {

class TextStore;

class MultiLevelUndoCommandHandler : private UpdateFollower {
public:
    // At most maxUndoLevels levels and maxCmdsHeld recorded steps (each keystroke of a typing
    // run is a step) are kept; beyond either the oldest levels go.
    MultiLevelUndoCommandHandler(TextStore& store, std::size_t maxUndoLevels, std::size_t maxCmdsHeld);
    ~MultiLevelUndoCommandHandler() override;
    MultiLevelUndoCommandHandler(const MultiLevelUndoCommandHandler&) = delete;
    MultiLevelUndoCommandHandler& operator=(const MultiLevelUndoCommandHandler&) = delete;

    TextStore& GetTextStore() const { return Store(); }

    // Replaces [from, to) with text through the store and records it under the name, as a
    // level of its own or as part of the open group. The store's exceptions pass through;
    // a change that was made (an after hook threw) is recorded all the same.
    void DoReplace(std::size_t from, std::size_t to, std::u16string_view text, std::u16string_view name);
    // A typing step (a character, Backspace, Delete): joins the open typing level when it
    // continues at that level's insertion point.
    void DoTyping(std::size_t from, std::size_t to, std::u16string_view text);
    // Ends the typing run, so that the next typing step starts a level.
    void BreakTypingRun() { typingOpen_ = false; }

    // Replacements between these two calls form one level with the name.
    void BeginCommandGroup(std::u16string_view name);
    void EndCommandGroup();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The name of the level undo (redo) would act on; empty when there is none.
    std::u16string GetUndoCommandName() const;
    std::u16string GetRedoCommandName() const;
    // Undoes (redoes) the last level. When the store refuses one of its changes, the level's
    // earlier steps are put back, the history stays as it was and the refusal passes on.
    void DoUndo();
    void DoRedo();
    // Forgets the whole history.
    void Commit();

private:
    struct Record {
        std::size_t from = 0;
        std::u16string oldText;
        std::u16string newText;
        std::size_t steps = 1;
    };
    struct Level {
        std::u16string name;
        std::vector<Record> records;
        std::size_t steps = 0;
    };
    enum class Kind { Plain, Typing };
    enum class Replayed { Done, Refused, Lost };
    // What became of one change the handler asked the store for.
    struct Outcome {
        bool made = false;
        std::exception_ptr error;
    };

    void TextReplaced(const UpdateInfo& update) noexcept override;
    void TextStoreGone() noexcept override { store_ = nullptr; }
    void RecordChange(std::size_t from, std::size_t to, std::u16string_view text, std::u16string_view name,
                      Kind kind);
    Outcome ApplyOwn(std::size_t from, std::size_t to, std::u16string_view text, bool record);
    void RecordOwnChange(const UpdateInfo& update);
    bool ContinuesTypingRun(const UpdateInfo& update);
    void ApplyLimits();
    void Rebase(const UpdateInfo& update);
    void RebaseUndoLevels(const UpdateInfo& update);
    void RebaseRedoLevels(const UpdateInfo& update);
    void Step(bool forward);
    // Replays the newest undo level backwards (or the next redo level forwards). A refused
    // step puts the level's earlier steps back; Lost means the history was dropped meanwhile.
    Replayed Replay(bool forward, std::exception_ptr& refusal, std::exception_ptr& afterError);
    Outcome ApplyRecord(const Record& record, bool forward);
    TextStore& Store() const;

    TextStore* store_;
    std::size_t maxUndoLevels_;
    std::size_t maxCmdsHeld_;
    std::deque<Level> undo_;   // oldest first
    std::deque<Level> redo_;   // the next to redo last
    // Counts the times levels were dropped, so that a replay notices its level went.
    std::size_t historyEpoch_ = 0;
    bool typingOpen_ = false;
    bool groupOpen_ = false;
    bool groupStarted_ = false;
    std::u16string groupName_;

    // The change the handler is making: its depth in the store, what it replaces, its name.
    bool applying_ = false;
    bool recording_ = false;
    bool applied_ = false;
    std::size_t ownDepth_ = 0;
    std::u16string pendingOld_;
    std::u16string pendingName_;
    Kind pendingKind_ = Kind::Plain;
    // Set once a replay has made a step: the level's records are then not all current, and
    // a change made meanwhile straight to the store drops the history.
    bool replaying_ = false;
};

} // namespace textkit
