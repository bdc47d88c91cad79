// The editor's client of the alternative-sentence chooser, a companion program that offers
// whole alternative translations of a sentence and hands the one the user picks back to the
// document's notifier. One chooser serves the process, with the context it was last given
// (the owner window, the active document's engine, preferences and notifier).
#pragma once

#include "editor/commands/AltSentChooserInterfaces.h"

#include "platform/com/ComPtr.h"

namespace editor {

inline constexpr unsigned ID_ALTERNATE_SENTENCES = 33201;

class AltSentChooser {
public:
    static bool Exists();
    // Starts the chooser when there is none (AppletCreationError_CannotBeFound when it is
    // not installed, _CannotBeStarted when no object comes, E_NOINTERFACE without its
    // command interface), else hands it the current context.
    static void Ensure();
    // Keeps the owner window and the three references in place of the previous ones, then
    // Ensure.
    static void SetContext(LONG ownerWindow, IDispatch* engine, IDispatch* preferences, IDispatch* notifier);
    // Forgets the context and, with a chooser, hands it the cleared one.
    static void ClearContext();
    // Ensure, then brings the chooser up; when that fails its window is made visible
    // instead, and a failure of that is ignored.
    static void Open();
    // Whether the chooser says its window shows; false without one, and when it cannot
    // tell, whether it exists.
    static bool IsVisible();
    // The chooser's command interface; null without a chooser, E_NOINTERFACE when it has none.
    static com::ComPtr<IAlternateSentenceChooserCommands> Get();
    // Lets go of the chooser and the context.
    static void Release();
};

} // namespace editor
