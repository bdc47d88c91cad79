/*
 * Decides on each idle step whether a hover tip is due, kept or dropped. OnHoverTimer checks the
 * delay and the hover area and passes the result to UpdateTip, which asks the derived class for
 * the content. The hot rectangle doubles as the state: while it is empty, no tip is in effect.
 */
#include "client/framework/HoverWndOwner.h"

#include "platform/ui/TickClock.h"

#include <QCursor>
#include <QWidget>

namespace client {

namespace {

// A widget's rectangle in screen coordinates.
QRect ScreenRectangle(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

} // namespace

HoverWndOwner::HoverWndOwner(QWidget* owner) : owner_(owner), lastChange_(ui::TickCount64()) {}

bool HoverWndOwner::IsHoverAllowed()
{
    return enabled;
}

std::uint32_t HoverWndOwner::GetHoverDelay()
{
    return 200;
}

QRect HoverWndOwner::GetHoverArea()
{
    if (!owner_)
        return {};
    QRect area = ScreenRectangle(*owner_);
    for (const QWidget* ancestor = owner_->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget())
        area &= ScreenRectangle(*ancestor);
    return area;
}

bool HoverWndOwner::OnHoverTimer()
{
    if (!IsHoverAllowed()) {
        HideHoverWindow();
        return false;
    }
    // The delay counts from the last tip shown or hidden. With a change at 1000 and a delay of
    // 200, 1200 is too early and 1201 is due.
    const bool rested = lastChange_ + GetHoverDelay() < ui::TickCount64();
    return UpdateTip(rested && GetHoverArea().contains(QCursor::pos()));
}

bool HoverWndOwner::UpdateTip(bool show)
{
    if (!IsHoverAllowed())
        return false;
    QPoint point = QCursor::pos();
    // An empty rectangle contains no point, so without a tip the code goes on.
    if (hotRectangle_.contains(point))
        return false;
    QRect hot;
    std::vector<std::u16string> lines;
    if (show && GetHoverInfo(point, hot, lines)) {
        hotRectangle_ = hot;
        lines_ = std::move(lines);
        tipPosition_ = point;
        lastChange_ = ui::TickCount64();
    } else if (!hotRectangle_.isEmpty()) {
        HideHoverWindow();
    }
    return false;
}

void HoverWndOwner::HideHoverWindow()
{
    lastChange_ = ui::TickCount64();
    hotRectangle_ = QRect();
    lines_.clear();
    tipPosition_ = QPoint();
}

} // namespace client
