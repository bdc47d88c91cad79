/*
 * Works out the area of a page that text may fill, and draws or measures the page header. Both
 * take their distances from the screen's resolution, and GetPrintableRect calls PrintPageHeader
 * without drawing to learn the header's height, so measuring and drawing share one calculation.
 * The preferences are read anew on each call.
 */
#include "editor/views/PrintHelpers.h"

#include "editor/document/TranslatorAssistantPrefFile.h"

#include "platform/ui/PrintInfo.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace editor {
namespace {

constexpr int kPageNumberGap = 5;
constexpr int kHeaderGap = 2;

QSize ScreenPixelsPerInch()
{
    // Without a primary screen, 96 pixels per inch is assumed.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {96, 96};
    return {static_cast<int>(screen->logicalDotsPerInchX()), static_cast<int>(screen->logicalDotsPerInchY())};
}

// The general GUI font at twice its height, in screen pixels.
QFont HeaderFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Qt reports a pixel size of -1 for a font set in points, so the size is then converted at 72
    // points to the inch: 9 points at 96 pixels per inch give 12 pixels, doubled below to 24.
    const int pixels = font.pixelSize() > 0
                           ? font.pixelSize()
                           : static_cast<int>(std::lround(font.pointSizeF() * ScreenPixelsPerInch().height() / 72.0));
    font.setPixelSize(2 * std::max(pixels, 1));
    return font;
}

// One side's edges moved in by the margin; the far edge meets the near one when the side
// is no longer than two margins.
std::pair<int, int> Inset(int near, int far, int margin)
{
    const int length = far - near;
    near += margin;
    // With a margin of 48, edges 0 and 100 become 48 and 52, while 0 and 90 both become 48, so the
    // length never turns negative.
    far = length <= 2 * margin ? near : far - margin;
    return {near, far};
}

} // namespace

bool ReadPrintPreference(const char* name, bool defaultValue)
{
    // Starts as the default, so a read that stores nothing returns it.
    bool value = defaultValue;
    TranslatorAssistantPrefFile().ReadBool(name, value);
    return value;
}

std::u16string RemoveDelimiters(const std::u16string& text)
{
    // Works on a copy. Each removed character shifts the later ones down, so offsets into the
    // given text do not fit the result.
    std::u16string result = text;
    std::erase(result, kDelimiterChar);
    return result;
}

QRect GetPrintableRect(QPainter& painter, const QRect& page)
{
    const bool header = ReadPrintPreference("PrintHeaderWhenPrinting", true);
    const bool margins = ReadPrintPreference("UseMarginsWhenPrinting", true);
    int left = page.left();
    int top = page.top();
    // Computed from the width because QRect's right() is one less than left plus width: for left 0
    // and width 600 it gives 599, not 600. The same holds for the bottom edge.
    int right = page.left() + page.width();
    int bottom = page.top() + page.height();
    if (margins) {
        const QSize perInch = ScreenPixelsPerInch();
        // Half an inch comes off each side, which is 48 pixels at 96 per inch. The header's height
        // is subtracted only in the other branch, when margins are off.
        std::tie(left, right) = Inset(left, right, perInch.width() / 2);
        std::tie(top, bottom) = Inset(top, bottom, perInch.height() / 2);
    } else if (header) {
        // With drawing off, neither the title nor the null print info is read.
        top += PrintPageHeader(painter, page, nullptr, QStringLiteral("BOGUS_STUFF"), false);
        // Keeps the height from going negative on a page shorter than the header.
        bottom = std::max(bottom, top);
    }
    return QRect(left, top, right - left, bottom - top);
}

int PrintPageHeader(QPainter& painter, const QRect& rect, const ui::PrintInfo* info, const QString& title, bool draw)
{
    const QFont font = HeaderFont();
    const QFontMetrics metrics(font);
    // The rule lies a tenth of an inch below the line of text, in whole pixels: a font height of
    // 28 at 96 per inch gives 28 + 9 = 37, and the function returns 39.
    const int rule = metrics.height() + ScreenPixelsPerInch().height() / 10;
    if (draw) {
        const int right = rect.left() + rect.width();
        const QString page = QStringLiteral("Page %1").arg(info != nullptr ? info->currentPage : 0);
        // Saving and restoring keeps the header's font from carrying over into what the caller
        // draws next.
        painter.save();
        painter.setFont(font);
        painter.drawText(QPoint(rect.left(), metrics.ascent()), title);
        // The number is aligned to the right by subtracting its own measured width, so it stays in
        // place as the digits grow.
        painter.drawText(QPoint(right - metrics.horizontalAdvance(page) - kPageNumberGap, metrics.ascent()), page);
        painter.drawLine(QPoint(rect.left(), rule), QPoint(right, rule));
        painter.restore();
    }
    return rule + kHeaderGap;
}

} // namespace editor
