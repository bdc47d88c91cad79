#include "client/framework/WindowUtilities.h"

#include "platform/ui/FrameWindow.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace client {
namespace {

std::u16string ToU16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

QString FromU16(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void DrawTransparentBitmap(QPainter& target, const QPixmap& bitmap, short x, short y, QColor transparent)
{
    if (bitmap.isNull())
        return;
    QImage image = bitmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent.rgb();
    for (int row = 0; row < image.height(); ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column)
            if ((pixels[column] | 0xFF000000u) == key)
                pixels[column] = qRgba(0, 0, 0, 0);
    }
    target.drawImage(QPoint(x, y), image);
}

TextMeasure WindowTextMeasure(const QWidget& window)
{
    return [metrics = QFontMetrics(window.font())](std::u16string_view text) {
        return metrics.horizontalAdvance(FromU16(text));
    };
}

int GetTextWidthInWindow(const QWidget& window, const QString& text)
{
    return QFontMetrics(window.font()).horizontalAdvance(text);
}

QString FitTextToWindowWidth(const QWidget& window, const QString& text, short maxWidth)
{
    const int width = maxWidth == -1 ? window.width() - 4 : maxWidth;
    return FromU16(FitTextToWindowWidth(WindowTextMeasure(window), ToU16(text), width));
}

QString CompactPathInWindow(const QWidget& window, const QString& path, int maxWidth)
{
    const int width = maxWidth == -1 ? window.width() : maxWidth;
    return FromU16(CompactPathToWidth(WindowTextMeasure(window), ToU16(path), width));
}

void KeepRectInArea(RECT& rect, const RECT& area)
{
    LONG dx = 0;
    if (rect.right > area.right)
        dx = area.right - rect.right;
    if (rect.left + dx < area.left)
        dx = area.left - rect.left;
    LONG dy = 0;
    if (rect.bottom > area.bottom)
        dy = area.bottom - rect.bottom;
    if (rect.top + dy < area.top)
        dy = area.top - rect.top;
    rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

bool KeepWindowInWorkArea(QWidget& window)
{
    return ui::KeepWindowInWorkArea(window);
}

} // namespace client
