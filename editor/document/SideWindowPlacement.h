// Where the editor's side windows stand, as the editor's preference file keeps it: each
// window's frame relative to the main frame's client area, taken back only when both sides
// measure between 10 and 1000 pixels, and never moved on a desktop that places windows
// itself.
#pragma once

#include "editor/document/TranslatorAssistantPrefFile.h"

#include <QPoint>

#include <optional>
#include <string>

class QWidget;

namespace editor {

// The stored placement of that name when its width and height are both usable.
std::optional<WindowPlacement> ReadUsablePlacement(const std::string& name);

// Whether the desktop places windows itself, so that no program moves them (Wayland).
bool DesktopPlacesWindows();

// The top-left corner of the main frame's client area on the screen; (0, 0) without one.
QPoint MainClientOrigin();

// Moves the window to the placement's corner, kept in the work area; nothing when the
// desktop places windows itself.
void MoveToPlacement(QWidget& window, const WindowPlacement& placement);

// Stores the window's frame and visibility under that name.
void StoreWindowPlacement(const QWidget& window, const std::string& name);

} // namespace editor
