/*
 * Compares the desktop work area with Qt's primary screen, then fits windows and rectangles into
 * it using offsets from its edges, so the tests hold for any reasonable screen size.
 */
#include "client/framework/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace client {
namespace {

TEST(WorkAreaTest, TheAreaIsThePrimaryScreens)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const RECT area = DesktopWorkArea();
    // The right and bottom edges are computed because QRect::right() and bottom() lie one pixel
    // inside them.
    EXPECT_EQ(area, (RECT{available.left(), available.top(), available.left() + available.width(),
                          available.top() + available.height()}));
    EXPECT_GT(area.right - area.left, 0);
}

TEST(WorkAreaTest, WindowsInsideStayAndOthersAreFittedIn)
{
    const RECT area = DesktopWorkArea();
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;

    LONG left = area.left + 10, top = area.top + 20, w = width / 2, h = height / 2;
    FitWindowToWorkArea(left, top, w, h);
    // RECT only bundles four values for comparison here; the last two are width and height.
    EXPECT_EQ((RECT{left, top, w, h}), (RECT{area.left + 10, area.top + 20, width / 2, height / 2}));

    // The window overhangs the right edge by 90, so it moves to 100 before that edge, and its
    // doubled height is cut to the area's.
    left = area.right - 10;
    top = area.top - 50;
    w = 100;
    h = height * 2;
    FitWindowToWorkArea(left, top, w, h);
    EXPECT_EQ((RECT{left, top, w, h}), (RECT{area.right - 100, area.top, 100, height}));

    RECT wide{area.left - 5, area.top, area.left + width * 3, area.top + 10};
    FitRectToWorkArea(wide);
    EXPECT_EQ(wide, (RECT{area.left, area.top, area.right, area.top + 10}));
}

} // namespace
} // namespace client
