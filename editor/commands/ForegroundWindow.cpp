#include "editor/commands/ForegroundWindow.h"

#include "platform/desktop/TopLevelWindows.h"
#include "platform/desktop/WindowActivation.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

#include <QGuiApplication>

namespace editor {

ForegroundWindow::ForegroundWindow() : window_(desktop::DesktopTopLevelWindows().ActiveWindow()) {}

void ForegroundWindow::Restore() const
{
    if (window_ && desktop::DesktopTopLevelWindows().Describe(*window_))
        desktop::RestoreAndActivateWindow(*window_);
}

LONG NativeMainWindowId()
{
    const ui::Application* application = ui::Application::Instance();
    if (application == nullptr || application->MainWindow() == nullptr ||
        QGuiApplication::platformName() != QStringLiteral("xcb"))
        return 0;
    return static_cast<LONG>(application->MainWindow()->winId());
}

} // namespace editor
