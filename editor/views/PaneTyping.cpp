/*
 * Sends typing and pasting into panes, repeating an edit once when the sentence database
 * interrupts it with an exception. The deferral functions act on all live panes together and keep
 * their state in the panes. They must run in the order begin, flush, end, because ending empties
 * the queue that flushing replays.
 */
#include "editor/views/PaneTyping.h"

#include "editor/commands/LastKeystrokeTime.h"
#include "editor/document/DocumentExceptions.h"
#include "editor/views/TAFlavorPackageInternalizer.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"

#include "platform/ui/TickClock.h"

#include <algorithm>
#include <memory>

namespace editor {
namespace {

// Runs the edit; after one of the database's two retry requests, runs it once more.
template <typename Edit>
void WithOneRetry(TAStyledWordWrappedInteractor& pane, const Edit& edit)
{
    try {
        edit();
        return;
    } catch (const SentencesChangedException&) {
    } catch (const InsertAtEndMovedToStartException&) {
        // Moves the start on by one but not past the text's end: a caret at 0 goes to 1, and a
        // selection of 3 to 10 becomes 4 to 10.
        const std::size_t start = std::min(pane.GetSelectionStart() + 1, pane.GetTextStore()->GetLength());
        pane.SetSelection(start, std::max(start, pane.GetSelectionEnd()));
    }
    // This second run is outside the try block, so whatever it throws reaches the caller.
    edit();
}

} // namespace

void TypeCharacterIntoPane(TAStyledWordWrappedInteractor& pane, std::u16string_view text, bool shift, bool control,
                           bool alt)
{
    SetLastKeystrokeTime(ui::TickCount64());
    WithOneRetry(pane, [&] { pane.TypeIntoKit(text, shift, control, alt); });
}

void PasteIntoPane(TAStyledWordWrappedInteractor& pane)
{
    // The internalizer is set once, before the retry helper, so both attempts use the same one.
    pane.SetInternalizer(std::make_shared<TAFlavorPackageInternalizer>(pane.GetCodePage()));
    WithOneRetry(pane, [&] { pane.Paste(); });
}

void BeginDeferTyping()
{
    for (TAStyledWordWrappedInteractor* pane : TAStyledWordWrappedInteractor::LivePanes())
        pane->SetDeferTyping(true);
}

void FlushDeferredTyping()
{
    for (TAStyledWordWrappedInteractor* pane : TAStyledWordWrappedInteractor::LivePanes())
        pane->ReplayDeferredTyping();
}

void EndDeferTyping()
{
    for (TAStyledWordWrappedInteractor* pane : TAStyledWordWrappedInteractor::LivePanes()) {
        // Deferral is switched off first, then what is left in the queue is dropped.
        pane->SetDeferTyping(false);
        pane->ClearDeferredTyping();
    }
}

PaneTypingDeferral& PaneTypingDeferral::Instance()
{
    static PaneTypingDeferral deferral;
    return deferral;
}

} // namespace editor
