// The application's commands that show and hide the side windows beside the documents: the
// word properties window (33303) and the back-translation window (5009), each with its
// update handler, enabled while any document is open and checked while its window shows.
#pragma once

namespace ui {
class CommandTarget;
}

namespace editor {

inline constexpr unsigned ID_WORD_PROPERTIES = 33303;
inline constexpr unsigned ID_SHOW_RETRACE_WINDOW = 5009;

void RegisterSideWindowCommands(ui::CommandTarget& application);

// Fills the main frame's and child frames' hooks of the companion windows.
void InstallCompanionHooks();

// Word Property (33303): the window hidden when it shows, else made on first use and shown.
void ToggleWordPropertiesWindow();
// Show Retrace Window (5009): the window let go when it shows; else the active document's
// context handed over, the window shown and given the selected translations, and the
// window in front before given the activation back.
void ToggleRetraceWindow();

// Whether some document template of the application holds a document.
bool AnyDocumentOpenInApplication();

} // namespace editor
