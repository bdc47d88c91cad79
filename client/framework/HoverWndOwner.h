// The owner of a window's hover tip: the screen area the current tip is valid for, the time
// of the last change, and the idle step that asks the owner what to show once the pointer has
// rested long enough inside the hover area. A shown tip stays while the pointer stays inside
// its hot rectangle; leaving it, scrolling, showing or hiding the window or any change that
// makes the tip stale hides it. The tip window that draws the lines is not part of this
// unit: the owner keeps the hot rectangle and lines of the tip in effect.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace client {

class HoverWndOwner {
public:
    // Watches the area of `owner`.
    explicit HoverWndOwner(QWidget* owner);
    virtual ~HoverWndOwner() = default;
    HoverWndOwner(const HoverWndOwner&) = delete;
    HoverWndOwner& operator=(const HoverWndOwner&) = delete;

    // Whether tips may show now; the base answers the enabled flag.
    virtual bool IsHoverAllowed();
    // The tip for the pointer at `point` (screen coordinates; the owner may move it to where the
    // tip goes), the area it stays valid for and its lines; false when there is nothing to show.
    virtual bool GetHoverInfo(QPoint& point, QRect& hotRectangle, std::vector<std::u16string>& lines) = 0;
    // How long the pointer must rest before a tip shows, in milliseconds.
    virtual std::uint32_t GetHoverDelay();
    // The screen area inside which tips may show: the owner's, cut to each of its ancestors'.
    virtual QRect GetHoverArea();

    // The idle step: shows a tip that is due, or hides the tip when tips are not allowed.
    // Never asks for more idle time (answers false).
    bool OnHoverTimer();
    // Keeps, replaces or hides the tip for the pointer's position; answers false.
    bool UpdateTip(bool show);
    // Removes the tip and restarts the delay.
    void HideHoverWindow();

    // The tip in effect: its hot rectangle (empty without one) and lines.
    const QRect& HotRectangle() const { return hotRectangle_; }
    const std::vector<std::u16string>& TipLines() const { return lines_; }
    QPoint TipPosition() const { return tipPosition_; }

    bool enabled = true;

protected:
    QWidget* OwnerWindow() const { return owner_; }

private:
    QPointer<QWidget> owner_;
    QRect hotRectangle_;
    std::vector<std::u16string> lines_;
    QPoint tipPosition_;
    std::uint64_t lastChange_;
};

} // namespace client
