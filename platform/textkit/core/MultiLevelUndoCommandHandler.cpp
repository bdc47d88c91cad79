/*
 * Turns replacements into undo levels and plays them back as further replacements in the store.
 * DoReplace and DoTyping leave name and kind in the pending fields and go through ApplyOwn to the
 * store, which calls back TextReplaced; there the handler's own change is recorded, while
 * another's rebases the recorded positions. DoUndo and DoRedo reach ApplyOwn through Step and
 * Replay with recording off, and a level replayed in full changes lists. A rise of historyEpoch_
 * tells a running replay that its level may be gone.
 */
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/UndoCommandNames.h"

#include <numeric>
#include <stdexcept>

namespace textkit {

namespace {

// The sum is signed because delta is negative when a change shrinks the text: 10 with -3 gives 7.
std::size_t Shift(std::size_t position, std::ptrdiff_t delta)
{
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(position) + delta);
}

// Both sizes are cast before the subtraction, since an unsigned 2 - 5 would wrap instead of giving
// -3.
std::ptrdiff_t Growth(std::size_t before, std::size_t after)
{
    return static_cast<std::ptrdiff_t>(after) - static_cast<std::ptrdiff_t>(before);
}

} // namespace

MultiLevelUndoCommandHandler::MultiLevelUndoCommandHandler(TextStore& store, std::size_t maxUndoLevels,
                                                           std::size_t maxCmdsHeld)
    : store_(&store), maxUndoLevels_(maxUndoLevels), maxCmdsHeld_(maxCmdsHeld)
{
    store.AddFollower(this);
}

MultiLevelUndoCommandHandler::~MultiLevelUndoCommandHandler()
{
    // TextStoreGone has cleared the pointer if the store went first.
    if (store_ != nullptr) {
        store_->RemoveFollower(this);
    }
}

TextStore& MultiLevelUndoCommandHandler::Store() const
{
    if (store_ == nullptr) {
        throw std::logic_error("textkit: the undo handler's store is gone");
    }
    return *store_;
}

void MultiLevelUndoCommandHandler::DoReplace(std::size_t from, std::size_t to, std::u16string_view text,
                                             std::u16string_view name)
{
    RecordChange(from, to, text, name, Kind::Plain);
}

void MultiLevelUndoCommandHandler::DoTyping(std::size_t from, std::size_t to, std::u16string_view text)
{
    RecordChange(from, to, text, GetUndoCommandNames().typing, Kind::Typing);
}

void MultiLevelUndoCommandHandler::BeginCommandGroup(std::u16string_view name)
{
    if (groupOpen_) {
        throw std::logic_error("textkit: an undo command group is open already");
    }
    groupOpen_ = true;
    // The first change recorded in the group starts its level, so a group without changes leaves
    // none.
    groupStarted_ = false;
    groupName_ = name;
    typingOpen_ = false;
}

void MultiLevelUndoCommandHandler::EndCommandGroup()
{
    groupOpen_ = false;
}

std::u16string MultiLevelUndoCommandHandler::GetUndoCommandName() const
{
    return undo_.empty() ? std::u16string() : undo_.back().name;
}

std::u16string MultiLevelUndoCommandHandler::GetRedoCommandName() const
{
    return redo_.empty() ? std::u16string() : redo_.back().name;
}

void MultiLevelUndoCommandHandler::Commit()
{
    undo_.clear();
    redo_.clear();
    typingOpen_ = false;
    // Replay holds a reference into these lists and compares this number before using it again.
    ++historyEpoch_;
}

void MultiLevelUndoCommandHandler::RecordChange(std::size_t from, std::size_t to, std::u16string_view text,
                                                std::u16string_view name, Kind kind)
{
    pendingName_ = name;
    pendingKind_ = kind;
    const Outcome outcome = ApplyOwn(from, to, text, true);
    if (outcome.error) {
        std::rethrow_exception(outcome.error);
    }
}

MultiLevelUndoCommandHandler::Outcome MultiLevelUndoCommandHandler::ApplyOwn(std::size_t from, std::size_t to,
                                                                            std::u16string_view text, bool record)
{
    if (applying_) {
        throw std::logic_error("textkit: an undoable change was asked for inside another");
    }
    // Copied before the change, while the store still has this text; a throw here leaves applying_
    // unset.
    pendingOld_ = Store().CopyOut(from, to);
    applying_ = true;
    recording_ = record;
    applied_ = false;
    // A change a hook makes within this one reports a greater depth, which is how TextReplaced
    // tells it from the handler's own.
    ownDepth_ = store_->GetUpdateDepth() + 1;
    Outcome outcome;
    try {
        store_->Replace(from, to, text);
    } catch (...) {
        // Held rather than let through, so that applying_ is reset and the caller can tell a
        // refusal (applied_ still false) from an exception thrown after the change was made.
        outcome.error = std::current_exception();
    }
    applying_ = false;
    outcome.made = applied_;
    return outcome;
}

void MultiLevelUndoCommandHandler::TextReplaced(const UpdateInfo& update) noexcept
{
    if (applying_ && store_->GetUpdateDepth() == ownDepth_) {
        applied_ = true;
        if (recording_) {
            RecordOwnChange(update);
        }
        return;
    }
    Rebase(update);
}

// Runs as the store makes the change, before any after hook, so that changes an after hook
// makes find the record in place.
void MultiLevelUndoCommandHandler::RecordOwnChange(const UpdateInfo& update)
{
    redo_.clear();
    // ContinuesTypingRun is asked last because it alters the record when it returns true.
    if (pendingKind_ == Kind::Typing && typingOpen_ && ContinuesTypingRun(update)) {
        ApplyLimits();
        return;
    }
    Record record{update.from, pendingOld_, update.text};
    // The group's level may have been dropped since its first change, by Commit, a rebase or the
    // limits; the next change then starts one under the same name.
    if (groupOpen_ && groupStarted_ && !undo_.empty()) {
        undo_.back().records.push_back(std::move(record));
        ++undo_.back().steps;
    } else {
        undo_.push_back(Level{groupOpen_ ? groupName_ : pendingName_, {std::move(record)}, 1});
        groupStarted_ = groupOpen_;
    }
    typingOpen_ = pendingKind_ == Kind::Typing && !groupOpen_;
    ApplyLimits();
}

// Joins a typing step to the run's record when it types, backspaces or deletes at the run's
// insertion point, and the level has room for another step.
bool MultiLevelUndoCommandHandler::ContinuesTypingRun(const UpdateInfo& update)
{
    Level& level = undo_.back();
    // ApplyLimits drops whole levels, so a level grown past maxCmdsHeld_ would take the newest
    // step with it; that step starts a new level instead.
    if (level.steps >= maxCmdsHeld_) {
        return false;
    }
    Record& record = level.records.back();
    const std::size_t caret = record.from + record.newText.size();
    const bool removes = update.text.empty() && update.from < update.to;
    if (update.from == caret && update.to == caret) {
        record.newText += update.text;
    } else if (removes && update.to == caret) {
        // Backspace eats the run's own text first: with "ab" typed at 10, removing [11, 12) leaves
        // "a".
        const std::size_t count = caret - update.from;
        if (count <= record.newText.size()) {
            record.newText.erase(record.newText.size() - count);
        } else {
            // The rest was there before the run. With "a" typed at 10, removing [8, 11) counts 3,
            // so the first 2 characters of pendingOld_ go in front of oldText and the record
            // starts at 8.
            const std::size_t before = count - record.newText.size();
            record.oldText.insert(0, pendingOld_, 0, before);
            record.newText.clear();
            record.from = update.from;
        }
    } else if (removes && update.from == caret) {
        // Delete takes text that followed the run, so it belongs at the end of oldText and the
        // insertion point stays.
        record.oldText += pendingOld_;
    } else {
        return false;
    }
    ++record.steps;
    ++level.steps;
    return true;
}

void MultiLevelUndoCommandHandler::ApplyLimits()
{
    std::size_t steps = std::accumulate(undo_.begin(), undo_.end(), std::size_t{0},
                                        [](std::size_t sum, const Level& level) { return sum + level.steps; });
    // With maxCmdsHeld_ at 10, levels of 6, 3 and 4 steps lose the 6. A single group with more
    // steps than the limit goes as well, leaving the list empty.
    while (!undo_.empty() && (undo_.size() > maxUndoLevels_ || steps > maxCmdsHeld_)) {
        steps -= undo_.front().steps;
        undo_.pop_front();
    }
}

void MultiLevelUndoCommandHandler::Rebase(const UpdateInfo& update)
{
    typingOpen_ = false;
    // Midway through a replay the level is partly applied, so its records cannot be moved as one
    // consistent sequence.
    if (replaying_) {
        Commit();
        return;
    }
    RebaseUndoLevels(update);
    RebaseRedoLevels(update);
}

// A change made straight to the store is moved back through the recorded changes, newest
// first: records behind it keep their places, records after it move, and the first record
// whose text it touches goes with every older level.
void MultiLevelUndoCommandHandler::RebaseUndoLevels(const UpdateInfo& update)
{
    // These bounds are restated for each older record, in the text as it stood before the newer
    // ones were made.
    std::size_t from = update.from;
    std::size_t to = update.to;
    for (std::size_t level = undo_.size(); level-- > 0;) {
        auto& records = undo_[level].records;
        for (std::size_t i = records.size(); i-- > 0;) {
            Record& record = records[i];
            if (to <= record.from) {
                record.from = Shift(record.from, update.Delta());
            } else if (from >= record.from + record.newText.size()) {
                // If the record put 1 character in place of 3, a change at 20 lies at 22 for every
                // older record.
                const std::ptrdiff_t back = Growth(record.newText.size(), record.oldText.size());
                from = Shift(from, back);
                to = Shift(to, back);
            } else {
                // Newer levels, already visited and moved, stay at the back of the list.
                undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(level) + 1);
                ++historyEpoch_;
                return;
            }
        }
    }
}

// The same forwards through the undone levels, next to redo first; a touched record goes
// with every level that would be redone after it.
void MultiLevelUndoCommandHandler::RebaseRedoLevels(const UpdateInfo& update)
{
    std::size_t from = update.from;
    std::size_t to = update.to;
    for (std::size_t level = redo_.size(); level-- > 0;) {
        for (Record& record : redo_[level].records) {
            if (to <= record.from) {
                record.from = Shift(record.from, update.Delta());
            } else if (from >= record.from + record.oldText.size()) {
                // Redoing a record that turns 2 characters into 5 puts a later change 3 further on
                // for the records that follow.
                const std::ptrdiff_t ahead = Growth(record.oldText.size(), record.newText.size());
                from = Shift(from, ahead);
                to = Shift(to, ahead);
            } else {
                redo_.erase(redo_.begin(), redo_.begin() + static_cast<std::ptrdiff_t>(level) + 1);
                ++historyEpoch_;
                return;
            }
        }
    }
}

void MultiLevelUndoCommandHandler::DoUndo()
{
    Step(false);
}

void MultiLevelUndoCommandHandler::DoRedo()
{
    Step(true);
}

// Undoes the newest level (forward = false) or redoes the next one, which then moves to the
// other list; a refused step leaves both lists as they were.
void MultiLevelUndoCommandHandler::Step(bool forward)
{
    if (forward ? redo_.empty() : undo_.empty()) {
        return;
    }
    std::exception_ptr refusal;
    std::exception_ptr afterError;
    // In the other two outcomes the lists are left alone; after Lost the level may no longer
    // exist.
    if (Replay(forward, refusal, afterError) == Replayed::Done) {
        auto& from = forward ? redo_ : undo_;
        auto& to = forward ? undo_ : redo_;
        to.push_back(std::move(from.back()));
        from.pop_back();
    }
    // Thrown after the lists are settled; a refusal takes precedence over an earlier after-hook
    // error.
    if (refusal) {
        std::rethrow_exception(refusal);
    }
    if (afterError) {
        std::rethrow_exception(afterError);
    }
}

// Puts the record's old text back (forward = false) or its new text again.
MultiLevelUndoCommandHandler::Outcome MultiLevelUndoCommandHandler::ApplyRecord(const Record& record, bool forward)
{
    // Just the length of the present text matters, to mark the range being replaced.
    const std::u16string& present = forward ? record.oldText : record.newText;
    const std::u16string& wanted = forward ? record.newText : record.oldText;
    // Recording is off, as a recorded change would clear the redo list.
    return ApplyOwn(record.from, record.from + present.size(), wanted, false);
}

MultiLevelUndoCommandHandler::Replayed MultiLevelUndoCommandHandler::Replay(bool forward, std::exception_ptr& refusal,
                                                                           std::exception_ptr& afterError)
{
    typingOpen_ = false;
    const std::size_t epoch = historyEpoch_;
    const Level& level = forward ? redo_.back() : undo_.back();
    struct ReplayingFlag {
        bool& flag;
        ~ReplayingFlag() { flag = false; }
    } reset{replaying_};

    const std::size_t count = level.records.size();
    auto recordOfStep = [&](std::size_t step) -> const Record& {
        // Each position assumes the records before it are in place, so undo runs from the last: of
        // three records, steps 0, 1, 2 take 2, 1, 0.
        return level.records[forward ? step : count - 1 - step];
    };
    for (std::size_t step = 0; step < count; ++step) {
        const Outcome outcome = ApplyRecord(recordOfStep(step), forward);
        // Tested before the level is read again, since the reference may point to a dropped level.
        if (historyEpoch_ != epoch) {
            (outcome.made ? afterError : refusal) = outcome.error;
            return Replayed::Lost;
        }
        if (!outcome.made) {
            refusal = outcome.error;
            // A refusal at step 2 reverses step 1, then step 0, each in the opposite direction.
            for (std::size_t back = step; back-- > 0;) {
                const Outcome undone = ApplyRecord(recordOfStep(back), !forward);
                // If a step cannot be put back, the text matches neither list and the history is
                // dropped. An after-hook error here is not reported; the refusal is.
                if (!undone.made || historyEpoch_ != epoch) {
                    Commit();
                    break;
                }
            }
            return Replayed::Refused;
        }
        replaying_ = true;
        // The change was made despite the error, so the replay goes on and the first such error is
        // kept for Step.
        if (outcome.error && !afterError) {
            afterError = outcome.error;
        }
    }
    return Replayed::Done;
}

} // namespace textkit
