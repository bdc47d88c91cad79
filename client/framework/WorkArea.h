// Fitting a rectangle or a window into the desktop's work area: the primary screen without
// its panels.
#pragma once

#include "client/engine/Rect.h"

namespace client {

// The work area: the primary screen's available area, else its whole area, else nothing.
RECT DesktopWorkArea();
void FitRectToWorkArea(RECT& rect);
void FitWindowToWorkArea(LONG& left, LONG& top, LONG& width, LONG& height);

} // namespace client
