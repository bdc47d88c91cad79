// The commands with which the user corrects where sentences end: the re-check of the
// selected sentences' ends, an end set at the selection's end and an end removed so that a
// sentence takes in the next one, each leaving the sentence it shapes with a user-set end
// and queued for translation; and the toggle of the part-of-speech settings in the views.
#include "editor/document/EditorAlerts.h"
#include "editor/document/EditorCommands.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include <algorithm>

namespace editor {

namespace {

constexpr int kUnlockToSetEndAlert = 121;
constexpr int kRemoveUserEndsAlert = 122;
constexpr const char* kAskBeforeUnlock = "AskBeforeAllowUnlockSentenceToSetEnd";
constexpr const char* kAskBeforeRemovingUserEnds = "AskBeforeRemoveSentenceEndToRescan";

// Counted in the same units as a selection's end, so the two can be compared directly.
std::size_t LengthOf(const SentenceInfo& sentence)
{
    return sentence.GetSrcEnd() - sentence.GetSrcStart();
}

// Gives the sentence the user-set end and puts it in the translation queue.
void MarkShapedByUser(SentenceInfo& sentence)
{
    // This flag protects the end from the scanner: the idle scan skips such a sentence, and a
    // growing scan stops in front of it.
    sentence.SetUserSentenceEnd(true);
    sentence.SetNeedsTranslation(true);
}

} // namespace

// The handlers hold a plain pointer to the document, so they must not be called after it is gone.
void TranslatorAssistantDoc::RegisterSentenceEndCommands()
{
    OnCommand(ID_RECHECK_SENTENCE_END, [this] { OnRecheckSentenceEnd(); });
    OnUpdateCommand(ID_RECHECK_SENTENCE_END, [this](ui::CmdUI& item) { OnUpdateRecheckSentenceEnd(item); });
    OnCommand(ID_SET_SENTENCE_END, [this] { OnSetSentenceEnd(); });
    OnUpdateCommand(ID_SET_SENTENCE_END, [this](ui::CmdUI& item) { OnUpdateSetSentenceEnd(item); });
    OnCommand(ID_REMOVE_SENTENCE_END, [this] { OnRemoveSentenceEnd(); });
    OnUpdateCommand(ID_REMOVE_SENTENCE_END, [this](ui::CmdUI& item) { OnUpdateRemoveSentenceEnd(item); });
    OnCommand(ID_SHOW_POS_SETTINGS, [this] { OnShowPOSSettings(); });
    OnUpdateCommand(ID_SHOW_POS_SETTINGS, [this](ui::CmdUI& item) { OnUpdateShowPOSSettings(item); });
}

void TranslatorAssistantDoc::OnRecheckSentenceEnd()
{
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side == eSelectionNone)
        return;
    // The answer decides only whether user-set ends in the range are given up. With false the
    // re-check still runs and leaves those sentences out.
    const bool alsoUserEnds =
        ShowAlertUnlessSuppressed(kRemoveUserEndsAlert, kSuppressCheckBox, kAskBeforeRemovingUserEnds, true, u"", u"");
    const std::size_t first = selection.sentenceIndex;
    // The last index is inclusive: sentence 3 with a count of 2 gives 3 to 4. Raising a count of 0
    // to 1 keeps the subtraction from going below first.
    RecheckSentenceEnds(first, first + std::max<std::uint32_t>(selection.sentenceCount, 1) - 1, alsoUserEnds);
}

void TranslatorAssistantDoc::OnUpdateRecheckSentenceEnd(ui::CmdUI& item)
{
    item.Enable(!sentenceEndScanner);
}

// True if the sentence is free to change, because it was not locked or the alert was accepted. The
// lock is then gone for good, even if the command ends without changing an end. The index must be
// valid.
bool TranslatorAssistantDoc::UnlockToChangeEnd(std::size_t index)
{
    SentenceInfo& sentence = database.GetSentence(index);
    if (!(sentence.flags & SentenceInfo::kLocked))
        return true;
    if (!ShowAlertUnlessSuppressed(kUnlockToSetEndAlert, kSuppressCheckBox, kAskBeforeUnlock, true, u"", u""))
        return false;
    sentence.SetLocked(false);
    return true;
}

// Makes one sentence of the selected ones, the first step of both commands below. It succeeds
// without joining when only one is selected, and fails when nothing is selected or an unlock is
// refused.
bool TranslatorAssistantDoc::JoinSelectedSentences()
{
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side == eSelectionNone)
        return false;
    const std::size_t first = selection.sentenceIndex;
    const std::size_t end = std::min<std::size_t>(first + selection.sentenceCount, database.GetSentenceCount());
    std::size_t sum = 0;
    for (std::size_t i = first; i < end; ++i) {
        // All locks are settled before any end is moved, so a refusal halfway leaves the sentence
        // ends as they were. A single selected sentence is unlocked here too, which the two
        // commands rely on.
        if (!UnlockToChangeEnd(i))
            return false;
        sum += LengthOf(database.GetSentence(i));
    }
    if (end - first > 1) {
        // The length counts from the start of the first sentence: lengths 5, 7 and 4 put the one
        // end at 16.
        database.ApplySentenceEnd(first, sum);
        MarkShapedByUser(database.GetSentence(first));
    }
    return true;
}

void TranslatorAssistantDoc::OnSetSentenceEnd()
{
    if (!JoinSelectedSentences())
        return;
    // Read again because the join may have changed the sentences that the earlier selection
    // referred to.
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side == eSelectionNone || selection.sentenceCount != 1 || selection.end < 0)
        return;
    const std::size_t s = selection.sentenceIndex;
    const std::size_t e = static_cast<std::size_t>(selection.end);
    // At the sentence's start there is no text to end; at its end the end stands already.
    if (s >= database.GetSentenceCount() || e == 0 || e >= LengthOf(database.GetSentence(s)))
        return;
    if (!UnlockToChangeEnd(s))
        return;
    // The selection's end counts from the sentence's start and so serves directly as the new
    // length: in a sentence of 20 characters, a selection ending at 8 leaves the first 8 in s.
    database.ApplySentenceEnd(s, e);
    MarkShapedByUser(database.GetSentence(s));
}

// Works only with the selection's end exactly at the sentence's end; anywhere else it is not clear
// which end is meant, and nothing happens after the join.
void TranslatorAssistantDoc::OnRemoveSentenceEnd()
{
    if (!JoinSelectedSentences())
        return;
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side == eSelectionNone || selection.sentenceCount != 1 || selection.end < 0)
        return;
    const std::size_t s = selection.sentenceIndex;
    // The last sentence has no next one to take in. The test also keeps the accesses to s + 1
    // below within range.
    if (s + 1 >= database.GetSentenceCount())
        return;
    const std::size_t length = LengthOf(database.GetSentence(s));
    if (static_cast<std::size_t>(selection.end) != length)
        return;
    // The next sentence loses its text to this one, so its lock counts as well; s itself was
    // unlocked during the join.
    if (!UnlockToChangeEnd(s + 1))
        return;
    // Moving the end to the end of the next sentence removes the one between them: lengths 10 and
    // 6 give 16.
    database.ApplySentenceEnd(s, length + LengthOf(database.GetSentence(s + 1)));
    MarkShapedByUser(database.GetSentence(s));
}

void TranslatorAssistantDoc::OnUpdateSetSentenceEnd(ui::CmdUI& item)
{
    const SentenceSelection selection = GetCurrentSelection();
    bool enable = false;
    if (selection.side == eSelectionSource && selection.sentenceIndex < database.GetSentenceCount()) {
        const std::size_t length = LengthOf(database.GetSentence(selection.sentenceIndex));
        // Several selected sentences can be joined, so they enable the command wherever the
        // selection ends. In a single sentence, a selection ending at its end leaves nothing to
        // set.
        enable = selection.sentenceCount > 1 || selection.end != static_cast<std::int32_t>(length);
    }
    item.Enable(enable);
}

void TranslatorAssistantDoc::OnUpdateRemoveSentenceEnd(ui::CmdUI& item)
{
    const SentenceSelection selection = GetCurrentSelection();
    bool enable = false;
    if (selection.side == eSelectionSource && selection.sentenceIndex < database.GetSentenceCount()) {
        const std::size_t length = LengthOf(database.GetSentence(selection.sentenceIndex));
        const bool last = selection.sentenceIndex + 1 >= database.GetSentenceCount();
        // The opposite case for a single sentence: the selection must stand at its end, and a
        // sentence must follow.
        enable = selection.sentenceCount > 1 || (!last && selection.end == static_cast<std::int32_t>(length));
    }
    item.Enable(enable);
}

void TranslatorAssistantDoc::OnShowPOSSettings()
{
    // The views read the new state when they are refreshed, so the flag has to change first.
    posSettingSupported = !posSettingSupported;
    RefreshAllViews();
}

void TranslatorAssistantDoc::OnUpdateShowPOSSettings(ui::CmdUI& item)
{
    const SentenceSelection selection = GetCurrentSelection();
    const bool oneSentence = selection.side != eSelectionNone && selection.sentenceCount == 1;
    // Engine support is needed in either state. While the settings are hidden that is enough to
    // show them; while they are shown, exactly one sentence must be selected as well.
    item.Enable(EngineSupportsFeature("SupportPOSSetting") && (oneSentence || !posSettingSupported));
    item.SetCheck(posSettingSupported ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
}

} // namespace editor
