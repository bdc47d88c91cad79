// Deleting a window after the calls it is handling have returned: the deletion waits for a
// timer tick (the GUI thread holds ticks while it waits in an outgoing call) and, while a
// nested loop runs (a modal alert the step showed), tries again a little later.
#pragma once

#include "quick/MainWindow.h"

#include <memory>

namespace quick {

void DeleteWindowAtTopLevel(std::shared_ptr<MainWindow> window, int delayMs = 0);

} // namespace quick
