#include "client/framework/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>

namespace client {

RECT DesktopWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    QRect area = screen->availableGeometry();
    if (area.isEmpty())
        area = screen->geometry();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void FitRectToWorkArea(RECT& rect)
{
    const RECT area = DesktopWorkArea();
    ClampRectToArea(rect, area.left, area.top, area.right, area.bottom);
}

void FitWindowToWorkArea(LONG& left, LONG& top, LONG& width, LONG& height)
{
    RECT rect{left, top, left + width, top + height};
    FitRectToWorkArea(rect);
    left = rect.left;
    top = rect.top;
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
}

} // namespace client
