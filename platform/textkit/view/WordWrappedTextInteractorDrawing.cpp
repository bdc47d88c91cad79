// The interactor's drawing: painting the rows in the window with the selection, the caret and
// the space after each element, drawing rows into any painter (printing), and when the view
// redraws after a change.
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/view/EventGuard.h"

#include <QPainter>

namespace textkit {

void WordWrappedTextInteractor::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    if (store_ == nullptr) {
        return;
    }
    RunGuarded([&] {
        PreUpdate();
        DrawingStarted();
        // The caret's row is looked up once, after both hooks have run, and each walked row is
        // then compared with it by element and row number.
        const RowPlace caret = RowOfPosition(caret_);
        WalkRowsInWindow([&](const RowPlace& place, const ElementLayout& layout, qreal top) {
            const ElementLayout::Row row = layout.RowAt(place.row);
            // The highlight goes down before the row's text, which would otherwise be painted
            // over.
            if (selectionShown_) {
                painter.fillRect(RangeInRow(place, layout, top, SelectedRange()), palette().highlight());
            }
            layout.DrawRow(painter, place.row, QPointF(TextLeft(), top));
            if (caret.element == place.element && caret.row == place.row) {
                // caret_ counts from the start of the store but XOf takes an offset within the
                // element, so a caret at 57 in an element starting at 50 asks for offset 7.
                const QPointF at(TextLeft() + layout.XOf(caret_ - place.element->GetStart()), top);
                // A composition in progress takes the caret's place, whatever the focus or blink
                // state.
                if (!composition_.isEmpty()) {
                    DrawComposition(painter, at, row.ascent);
                } else if (hasFocus() && caretShown_) {
                    painter.fillRect(QRectF(at.x(), top, 1, row.Height()), palette().text());
                }
            }
            DrawSpaceAfter(painter, place, layout, top + row.Height());
            return true;
        });
    });
}

void WordWrappedTextInteractor::PreUpdate() {}

void WordWrappedTextInteractor::DrawingStarted() {}

// The interline space after an element's last row.
void WordWrappedTextInteractor::DrawSpaceAfter(QPainter& painter, const RowPlace& place, const ElementLayout& layout,
                                               qreal top)
{
    if (!layout.HasRow(place.row + 1)) {
        const QRectF area = GetDrawingRect();
        DrawInterLineSpace(painter, *place.element, QRectF(area.left(), top, area.width(), InterLineSpaceOf(*place.element)));
    }
}

void WordWrappedTextInteractor::DrawInterLineSpace(QPainter&, PartitionMarker&, const QRectF&) {}

// Draws rows firstRow up to but not including endRow, counted across elements from the first one;
// topLeft is where firstRow lands, not row 0.
void WordWrappedTextInteractor::DrawRows(QPainter& painter, std::size_t firstRow, std::size_t endRow, QPointF topLeft)
{
    if (partition_ == nullptr || firstRow >= endRow) {
        return;
    }
    RowPlace place{partition_->GetElements().front().get(), 0};
    NextRows(place, firstRow);
    qreal y = topLeft.y();
    for (std::size_t row = firstRow; row < endRow; ++row) {
        const ElementLayout& layout = LayoutOf(*place.element);
        layout.DrawRow(painter, place.row, QPointF(topLeft.x(), y));
        y += layout.RowAt(place.row).Height();
        if (!layout.HasRow(place.row + 1)) {
            const qreal space = InterLineSpaceOf(*place.element);
            DrawInterLineSpace(painter, *place.element, QRectF(topLeft.x(), y, GetLayoutWidth(), space));
            // The space moves later rows down too: after two 20-high rows and a space of 6, the
            // next element starts 46 below topLeft.
            y += space;
        }
        // The text may end before endRow.
        if (!NextRow(place)) {
            return;
        }
    }
}

void WordWrappedTextInteractor::Refresh()
{
    Refresh(updateMode_);
}

void WordWrappedTextInteractor::Refresh(UpdateMode mode)
{
    // Checked before the hold, so a refresh in mode None leaves nothing for FlushRefreshes to
    // deliver.
    if (mode == UpdateMode::None) {
        return;
    }
    if (holdCount_ > 0) {
        refreshHeld_ = true;
    } else if (mode == UpdateMode::Immediate) {
        // repaint() paints before it returns, while update() queues a paint that Qt may merge with
        // others.
        viewport()->repaint();
    } else {
        viewport()->update();
    }
}

void WordWrappedTextInteractor::HoldRefreshes()
{
    ++holdCount_;
}

// Holds nest: after two holds and three refreshes, the first flush only lowers the count to 1, and
// the second issues a single update. A held Immediate refresh is therefore queued as well. A flush
// without a hold does nothing.
void WordWrappedTextInteractor::FlushRefreshes()
{
    if (holdCount_ > 0 && --holdCount_ == 0 && refreshHeld_) {
        refreshHeld_ = false;
        viewport()->update();
    }
}

} // namespace textkit
