// The interactor's selection and caret: setting and showing the selection, caret stops that
// keep surrogate pairs whole, the blinking caret, and selecting with the mouse (a press in the
// selection may start a drag instead).
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/WordBreaker.h"
#include "platform/textkit/view/EventGuard.h"

#include <QApplication>
#include <QChar>
#include <QMouseEvent>

#include <stdexcept>

namespace textkit {

void WordWrappedTextInteractor::SetSelection(std::size_t start, std::size_t end)
{
    if (start > end || end > TextLength()) {
        throw std::out_of_range("textkit: selection outside the text");
    }
    EndTypingRun();
    anchor_ = start;
    caret_ = end;
    Refresh();
    SelectionChanged();
    emit selectionChanged();
}

TextRange WordWrappedTextInteractor::GetReportedSelection() const
{
    return SelectedRange();
}

void WordWrappedTextInteractor::SelectionChanged() {}

void WordWrappedTextInteractor::SetSelectionShown(bool shown)
{
    selectionShown_ = shown;
    Refresh();
}

QRegion WordWrappedTextInteractor::GetSelectionRegion()
{
    QRegion region;
    const TextRange selection = SelectedRange();
    WalkRowsInWindow([&](const RowPlace& place, const ElementLayout& layout, qreal top) {
        region += RangeInRow(place, layout, top, selection).toAlignedRect();
        return true;
    });
    return region;
}

void WordWrappedTextInteractor::MoveCaret(std::size_t position, bool extend)
{
    caret_ = position;
    if (!extend) {
        anchor_ = position;
    }
    Refresh();
    SelectionChanged();
    emit selectionChanged();
}

void WordWrappedTextInteractor::MoveCaretByUser(std::size_t position, bool extend)
{
    EndTypingRun();
    MoveCaret(position, extend);
}

// A caret the user moves ends the typing run, so that typing there is a new undo level.
void WordWrappedTextInteractor::EndTypingRun()
{
    if (undo_ != nullptr) {
        undo_->BreakTypingRun();
    }
}

std::size_t WordWrappedTextInteractor::NextCaretStop(std::size_t position) const
{
    if (position >= store_->GetLength()) {
        return store_->GetLength();
    }
    const bool pair = position + 1 < store_->GetLength() && QChar::isHighSurrogate(store_->GetCharAt(position)) &&
                      QChar::isLowSurrogate(store_->GetCharAt(position + 1));
    return position + (pair ? 2 : 1);
}

std::size_t WordWrappedTextInteractor::PreviousCaretStop(std::size_t position) const
{
    if (position == 0) {
        return 0;
    }
    const bool pair = position >= 2 && QChar::isLowSurrogate(store_->GetCharAt(position - 1)) &&
                      QChar::isHighSurrogate(store_->GetCharAt(position - 2));
    return position - (pair ? 2 : 1);
}

std::size_t WordWrappedTextInteractor::AdjustCaretMovement(std::size_t position, CaretMovement)
{
    return position;
}

// The caret blinks at half the desktop's flash time while the view has the focus.
void WordWrappedTextInteractor::focusInEvent(QFocusEvent* event)
{
    ApplyImeMode();
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0) {
        caretTimer_.start(flash / 2, this);
    }
    QAbstractScrollArea::focusInEvent(event);
}

void WordWrappedTextInteractor::focusOutEvent(QFocusEvent* event)
{
    caretTimer_.stop();
    Refresh();
    QAbstractScrollArea::focusOutEvent(event);
}

void WordWrappedTextInteractor::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != caretTimer_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    caretShown_ = !caretShown_;
    viewport()->update();
}

void WordWrappedTextInteractor::mousePressEvent(QMouseEvent* event)
{
    if (store_ == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    RunGuarded([&] {
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        if (allowDragAndDrop_ && !shift && IsDragStartPoint(event->position())) {
            dragStart_ = event->position().toPoint();
            return;
        }
        dragStart_.reset();
        MoveCaretByUser(GetPositionFromPoint(event->position()), shift);
    });
}

// Extends the selection, scrolling when the pointer is above or below the window, or starts
// the drag that a press in the selection made ready once the pointer has gone far enough.
void WordWrappedTextInteractor::mouseMoveEvent(QMouseEvent* event)
{
    if (store_ == nullptr || !event->buttons().testFlag(Qt::LeftButton)) {
        return;
    }
    RunGuarded([&] {
        if (!dragStart_) {
            const qreal y = event->position().y();
            if (y < 0 || y > viewport()->height()) {
                ScrollByRows(y < 0 ? -1 : 1);
            }
            MoveCaretByUser(GetPositionFromPoint(event->position()), true);
        } else if ((event->position().toPoint() - *dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
            dragStart_.reset();
            StartDrag();
        }
    });
}

// A press in the selection that did not become a drag places the caret where it is released.
void WordWrappedTextInteractor::mouseReleaseEvent(QMouseEvent* event)
{
    if (store_ == nullptr || !dragStart_) {
        return;
    }
    dragStart_.reset();
    RunGuarded([&] { MoveCaretByUser(GetPositionFromPoint(event->position()), false); });
}

void WordWrappedTextInteractor::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (store_ == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    RunGuarded([&] {
        const TextRange word = GetWordBounds(*store_, GetPositionFromPoint(event->position()));
        SetSelection(word.start, word.end);
    });
}

} // namespace textkit
