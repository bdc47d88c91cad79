#include "editor/commands/ForegroundWindow.h"

#include "platform/desktop/TopLevelWindows.h"
#include "platform/desktop/WindowActivation.h"

namespace editor {

ForegroundWindow::ForegroundWindow() : window_(desktop::DesktopTopLevelWindows().ActiveWindow()) {}

void ForegroundWindow::Restore() const
{
    if (window_ && desktop::DesktopTopLevelWindows().Describe(*window_))
        desktop::RestoreAndActivateWindow(*window_);
}

} // namespace editor
