// The document's refresh of the side windows beside it, in the idle handler's pass: each
// window is told the selection at most once per pass and only after the document marked a
// change; the companion programs only while no background work or translation run could
// hand them half-finished sentences.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/AllUndefinedWordsDialog.h"
#include "editor/commands/AltWordDialog.h"
#include "editor/commands/RetraceWindowManager.h"
#include "editor/commands/UndefinedWordsWindows.h"
#include "editor/commands/WordPropertiesWindow.h"
#include "editor/document/TrimWhitespace.h"

namespace editor {

namespace {

// True as soon as one of the document's views is a TranslatorAssistantViewBase; views of other
// kinds do not count.
bool HasHostView(const TranslatorAssistantDoc& document)
{
    for (ui::ViewBase* view : document.Views()) {
        if (dynamic_cast<TranslatorAssistantViewBase*>(view) != nullptr)
            return true;
    }
    return false;
}

// A caret in the source text of one sentence.
bool IsSourceCaret(const SentenceSelection& selection)
{
    // A start of -1 stands for no position. Without that test, a selection with both ends at -1
    // would pass as a caret.
    return selection.sentenceCount == 1 && selection.side == eSelectionSource && selection.start != -1 &&
           selection.start == selection.end;
}

} // namespace

// Works through three change flags, each with its own group of windows. The functions it calls
// here for the undefined words, alternative words, word properties and retrace windows catch their
// own exceptions, so trouble in one of them does not keep the others from being refreshed.
void TranslatorAssistantDoc::RefreshSideWindows()
{
    // The flags stay set when there is no active view, so the refresh is made up for in a later
    // pass.
    if (GetActiveView() == nullptr)
        return;
    if (contentChanged) {
        RefreshSentenceProperties();
        RefreshWordProperties();
        RefreshUndefinedWordsDialog();
        if (IsQuiet()) {
            if (changedSinceScan) {
                // Stays set through a pass that is not quiet, so the words at the caret are
                // cleared in a later one. Resetting it before the call keeps a change that is
                // reported during the call.
                changedSinceScan = false;
                ClearUndefinedWordsAtCaret();
            }
            RefreshAltWordDialog();
            FeedAlternateSentenceChooser();
            FeedFuzzyEditor();
            FeedRetraceWindow();
        }
        contentChanged = false;
    }
    if (undefinedWordsChanged) {
        // Reset before the refill, so a refill that throws is not tried again on every pass, and a
        // change reported meanwhile is kept.
        undefinedWordsChanged = false;
        try {
            RefillAllUndefinedWordsDialog();
        } catch (...) {
        }
    }
    if (chooserRetry) {
        // Reset first, so that a retry asked for during the feed is still there for the next pass.
        chooserRetry = false;
        if (IsQuiet())
            FeedAlternateSentenceChooser();
    }
}

void TranslatorAssistantDoc::RefreshUndefinedWordsDialog()
{
    try {
        if (HasHostView(*this))
            PointUndefinedWordsDialogAt(this);
    } catch (...) {
    }
}

void TranslatorAssistantDoc::ClearUndefinedWordsAtCaret()
{
    try {
        // While the user is working in the dialog its words are left alone; clearing them would
        // change the list under the user's hands.
        if (!IsAllUndefinedWordsDialogVisible() || AllUndefinedWordsDialogHasFocus())
            return;
        const SentenceSelection selection = GetCurrentSelection();
        if (!IsSourceCaret(selection) || selection.sentenceIndex >= database.GetSentenceCount())
            return;
        SentenceInfo& sentence = database.GetSentence(selection.sentenceIndex);
        // The old words are emptied and the sentence is queued together, so that it is searched
        // again and does not just stay without words.
        sentence.SetUndefWordInfo({});
        sentence.SetUndefinedWordScanQueued(true);
    } catch (...) {
    }
}

void TranslatorAssistantDoc::RefreshAltWordDialog()
{
    try {
        if (AltWordDialog::Exists())
            AltWordDialog::Get().SetSelection(this, GetActiveView());
    } catch (...) {
    }
}

// Detaching needs no conditions, while attaching requires that the dialog already exists and that
// the document has a host view.
void TranslatorAssistantDoc::AttachUndefinedWordsDialog(bool attach)
{
    try {
        if (!attach)
            DetachAllUndefinedWordsDialog();
        else if (AllUndefinedWordsDialog::Exists() && HasHostView(*this))
            AttachAllUndefinedWordsDialog(this);
    } catch (...) {
    }
}

// Hides windows left open when the engine in use does not scan for undefined words.
void TranslatorAssistantDoc::SyncUndefinedWordsWindow()
{
    try {
        if (IsUndefinedWordsDialogVisible() && !EngineScansUndefinedWords())
            HideUndefinedWordsWindows();
    } catch (...) {
    }
}

void TranslatorAssistantDoc::RefreshWordProperties()
{
    try {
        if (WordPropertiesWindowExists())
            WordPropertiesWindow::Get().Display(GetSelectedWordDictionaryInfo());
    } catch (...) {
    }
}

// Joins the translations of the selected sentences, in document order, and hands them over as one
// text. The work is skipped while the window is hidden.
void TranslatorAssistantDoc::FeedRetraceWindow()
{
    try {
        if (!RetraceWindowManager::Exists() || !RetraceWindowManager::IsVisible())
            return;
        if (GetCurrentSelection().side == eSelectionNone)
            return;
        const auto [first, last] = SelectedSentenceRange();
        std::u16string text;
        // The range excludes last: 2 and 5 take sentences 2, 3 and 4.
        for (std::size_t i = first; i < last; ++i) {
            const SentenceInfo& sentence = database.GetSentence(i);
            if ((sentence.flags & SentenceInfo::kEndsUnchecked) != 0) {
                // One sentence whose ends are still to be checked empties the whole text, since
                // its borders, and with them its translation, may yet change.
                RetraceWindowManager::Instance().SetText(u"");
                return;
            }
            text += sentence.GetTrgText();
        }
        RetraceWindowManager::Instance().SetText(TrimWhitespace(text));
    } catch (...) {
    }
}

} // namespace editor
