#include "editor/document/SideWindowPlacement.h"

#include "client/framework/WindowUtilities.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdint>

namespace editor {

namespace {

bool SizeUsable(std::int64_t size)
{
    return size >= 10 && size <= 1000;
}

} // namespace

std::optional<WindowPlacement> ReadUsablePlacement(const std::string& name)
{
    WindowPlacement placement;
    if (!TranslatorAssistantPrefFile().ReadWindowPlacement(name, placement))
        return std::nullopt;
    if (!SizeUsable(std::int64_t{placement.right} - placement.left) ||
        !SizeUsable(std::int64_t{placement.bottom} - placement.top))
        return std::nullopt;
    return placement;
}

bool DesktopPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

QPoint MainClientOrigin()
{
    ui::Application* app = ui::Application::Instance();
    QWidget* main = app != nullptr ? app->MainWindow() : nullptr;
    return main != nullptr ? main->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
}

void MoveToPlacement(QWidget& window, const WindowPlacement& placement)
{
    if (DesktopPlacesWindows())
        return;
    window.move(MainClientOrigin() + QPoint(placement.left, placement.top));
    client::KeepWindowInWorkArea(window);
}

void StoreWindowPlacement(const QWidget& window, const std::string& name)
{
    const QPoint origin = MainClientOrigin();
    const QRect frame = window.frameGeometry();
    WindowPlacement placement;
    placement.visible = window.isVisible();
    placement.left = frame.left() - origin.x();
    placement.top = frame.top() - origin.y();
    placement.right = placement.left + frame.width();
    placement.bottom = placement.top + frame.height();
    TranslatorAssistantPrefFile().WriteWindowPlacement(name, placement);
}

} // namespace editor
