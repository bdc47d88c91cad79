/*
 * Checks the window helpers against results the tests work out for themselves. The drawing tests
 * paint into small in-memory images and read the pixels back, the rectangle test runs a table of
 * cases on plain numbers, and the remaining tests use a QWidget that is never shown. Because of
 * those widgets a QApplication must exist before the tests run.
 */
#include "client/framework/WindowUtilities.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace client {
namespace {

TEST(DrawTransparentBitmapTest, PixelsOfTheTransparentColourLeaveTheBackground)
{
    QImage source(3, 2, QImage::Format_RGB32);
    source.fill(Qt::magenta);
    source.setPixel(0, 0, qRgb(10, 20, 30));
    source.setPixel(2, 1, qRgb(255, 0, 254)); // almost the key colour: drawn
    QImage target(6, 5, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        // The inner block ends the painter before the pixels are read, so that all painting is
        // finished by then.
        DrawTransparentBitmap(painter, QPixmap::fromImage(source), 2, 1, QColor(Qt::magenta));
    }
    // The whole target is compared, so drawing outside the bitmap fails too. With the offset (2,
    // 1), source pixel (0, 0) lands on (2, 1) and source pixel (2, 1) on (4, 2); the four magenta
    // ones must leave white.
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            QRgb expected = qRgb(255, 255, 255);
            if (x == 2 && y == 1)
                expected = qRgb(10, 20, 30);
            else if (x == 4 && y == 2)
                expected = qRgb(255, 0, 254);
            EXPECT_EQ(target.pixel(x, y), expected) << x << "," << y;
        }
}

TEST(DrawTransparentBitmapTest, ANullPixmapDrawsNothing)
{
    QImage target(2, 2, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        DrawTransparentBitmap(painter, QPixmap(), 0, 0, QColor(Qt::white));
    }
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
}

struct KeepCase {
    RECT window;
    RECT expected;
};

TEST(KeepWindowInWorkAreaTest, WindowsAreMovedInWithoutResizing)
{
    // The top is 30, not 0, so a result moved to zero instead of to the area's own edge fails.
    const RECT area{0, 30, 800, 600};
    // A window is shifted by just its overhang: 700 to 900 passes the right edge 800 by 100 and
    // becomes 600 to 800. The 1000 wide window cannot satisfy both edges, so its left one wins.
    const KeepCase cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},
        {{-10, 100, 190, 200}, {0, 100, 200, 200}},
        {{700, 100, 900, 200}, {600, 100, 800, 200}},
        {{100, 0, 300, 100}, {100, 30, 300, 130}},
        {{100, 550, 300, 650}, {100, 500, 300, 600}},
        {{50, 100, 1050, 200}, {0, 100, 1000, 200}},  // wider than the area: left edges meet
        {{-60, 100, 940, 200}, {0, 100, 1000, 200}},
        {{100, -5, 300, 700}, {100, 30, 300, 735}},   // taller: top edges meet
    };
    for (const KeepCase& c : cases) {
        RECT rect = c.window;
        KeepRectInArea(rect, area);
        EXPECT_EQ(rect, c.expected) << c.window.left << "," << c.window.top;
    }
}

TEST(KeepWindowInWorkAreaTest, AWindowIsKeptInItsScreensAvailableArea)
{
    QWidget window;
    window.resize(200, 100);
    const QRect available = window.screen()->availableGeometry();
    // Only the left edge is outside, so the horizontal position must change while the vertical
    // offset of 20 stays.
    window.move(available.left() - 10, available.top() + 20);
    ASSERT_TRUE(KeepWindowInWorkArea(window));
    EXPECT_EQ(window.frameGeometry().left(), available.left());
    EXPECT_EQ(window.frameGeometry().top(), available.top() + 20);
    EXPECT_EQ(window.size(), QSize(200, 100));
}

TEST(WindowTextFittingTest, WidthsAreTheWindowFontsAndDefaultMaximaComeFromTheWindow)
{
    QWidget window;
    QFont font = window.font();
    font.setPixelSize(13);
    window.setFont(font);
    // Measuring with the same font keeps the expectations independent of which fonts the machine
    // has.
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("C:\\Program Files\\Quill\\dictionaries\\file.txt");
    EXPECT_EQ(GetTextWidthInWindow(window, text), metrics.horizontalAdvance(text));

    // Half the text's width forces both functions to shorten it when no maximum is passed.
    window.resize(metrics.horizontalAdvance(text) / 2, 20);
    const QString fitted = FitTextToWindowWidth(window, text);
    EXPECT_LE(metrics.horizontalAdvance(fitted), window.width() - 4);
    EXPECT_TRUE(fitted.contains(QStringLiteral("..."))) << fitted.toStdString();
    EXPECT_EQ(FitTextToWindowWidth(window, text, static_cast<short>(metrics.horizontalAdvance(text))), text);

    const QString compacted = CompactPathInWindow(window, text);
    EXPECT_LT(metrics.horizontalAdvance(compacted), window.width());
    EXPECT_TRUE(compacted.endsWith(QStringLiteral("\\file.txt"))) << compacted.toStdString();
    // The compacted path must be narrower than its limit, not equal to it, hence the one extra
    // pixel for the text to come back unchanged.
    EXPECT_EQ(CompactPathInWindow(window, text, metrics.horizontalAdvance(text) + 1), text);
}

} // namespace
} // namespace client
