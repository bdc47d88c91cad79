// Drawing and window helpers the programs' windows share: a pixmap drawn with one colour
// transparent, texts measured and shortened in a window's font, and a window kept inside
// the desktop work area.
#pragma once

#include "client/engine/Rect.h"
#include "client/framework/TextFitting.h"

#include <QColor>
#include <QString>

class QPainter;
class QPixmap;
class QWidget;

namespace client {

// Draws the pixmap at (x, y) with every pixel of the transparent colour left showing what
// is below. A pixmap that cannot be drawn draws nothing.
void DrawTransparentBitmap(QPainter& target, const QPixmap& bitmap, short x, short y, QColor transparent);

// The measuring function of a window: widths in the window's own font.
TextMeasure WindowTextMeasure(const QWidget& window);
int GetTextWidthInWindow(const QWidget& window, const QString& text);

// The text fitted into maxWidth, or, with -1, into the window's width less 4 pixels.
QString FitTextToWindowWidth(const QWidget& window, const QString& text, short maxWidth = -1);
// The path compacted to maxWidth, or, with -1, to the window's full width.
QString CompactPathInWindow(const QWidget& window, const QString& path, int maxWidth = -1);

// Moves the rectangle, keeping its size, into the area: a rectangle out on the right or at
// the bottom is moved back in, and then one out on the left or at the top, so a rectangle
// wider (taller) than the area ends at the area's left (top) edge.
void KeepRectInArea(RECT& rect, const RECT& area);
// Moves the window, without resizing or raising it, inside the available area of its screen.
// Returns whether the window has a screen to be kept in.
bool KeepWindowInWorkArea(QWidget& window);

} // namespace client
