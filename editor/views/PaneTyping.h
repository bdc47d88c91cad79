// How typing and pasting reach the editor's panes: the time of the last keystroke, one retry
// when the sentence database asks for it, and the deferral of typing in every live pane
// while the document asks the user a question in the middle of an edit.
#pragma once

#include "editor/document/SentenceDatabase.h"

#include <cstdint>
#include <string_view>

namespace editor {

class TAStyledWordWrappedInteractor;

// Records the keystroke's time (LastKeystrokeTime, which the document's idle scanning
// reads) and types the text. When the sentence database answers
// SentencesChangedException the text is typed once more; after
// InsertAtEndMovedToStartException the selection first starts one character later (its end
// not before its start). A second exception goes on to the caller.
void TypeCharacterIntoPane(TAStyledWordWrappedInteractor& pane, std::u16string_view text, bool shift, bool control,
                           bool alt);
// Pastes the clipboard through a new internalizer in the pane's code page, with the same one
// retry.
void PasteIntoPane(TAStyledWordWrappedInteractor& pane);

// For every live pane: defers typing; replays the deferred typing as posted events; stops
// deferring and empties the queue.
void BeginDeferTyping();
void FlushDeferredTyping();
void EndDeferTyping();

// The sentence database's hook around its question: holding defers typing, flushing replays
// the typing and ends the deferral.
class PaneTypingDeferral : public DeferredTypingHook {
public:
    void HoldDeferredUpdates() override { BeginDeferTyping(); }
    void FlushDeferredUpdates() override
    {
        FlushDeferredTyping();
        EndDeferTyping();
    }

    // The one deferral that the layouts give their documents' databases.
    static PaneTypingDeferral& Instance();
};

} // namespace editor
