// The interactor's keys: Backspace and Delete, Return and Tab, the keys that move the caret
// within a row and across rows, and typed text, which goes through the typed-text entry.
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/WordBreaker.h"
#include "platform/textkit/view/EventGuard.h"

#include <QKeyEvent>

#include <algorithm>

namespace textkit {

namespace {

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

KeyModifiers ModifiersOf(const QKeyEvent& event)
{
    return {event.modifiers().testFlag(Qt::ShiftModifier), event.modifiers().testFlag(Qt::ControlModifier),
            event.modifiers().testFlag(Qt::AltModifier)};
}

// Text that a key types: printable characters only, no control characters.
bool IsTypedText(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() != 0x7F;
    });
}

} // namespace

void WordWrappedTextInteractor::keyPressEvent(QKeyEvent* event)
{
    if (store_ == nullptr) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    RunGuarded([&] { HandleKey(*event); });
}

void WordWrappedTextInteractor::HandleKey(QKeyEvent& event)
{
    if (HandleEditingKey(event) || HandleCaretKeyInRow(event) || HandleCaretKeyAcrossRows(event)) {
        return;
    }
    const KeyModifiers modifiers = ModifiersOf(event);
    if (IsTypedText(event.text()) && !modifiers.control) {
        OnTypedNormalCharacter(event.text().toStdU16String(), modifiers.shift, modifiers.control, modifiers.alt);
        return;
    }
    event.ignore();
}

bool WordWrappedTextInteractor::HandleEditingKey(const QKeyEvent& event)
{
    const KeyModifiers modifiers = ModifiersOf(event);
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        // The selection goes; without one, the character before (Backspace) or after (Delete) the caret.
        const TextRange gone = anchor_ != caret_                  ? SelectedRange()
                               : event.key() == Qt::Key_Backspace ? TextRange{PreviousCaretStop(caret_), caret_}
                                                                  : TextRange{caret_, NextCaretStop(caret_)};
        TypeOver(gone.start, gone.end, u"");
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnTypedNormalCharacter(u"\n", modifiers.shift, modifiers.control, modifiers.alt);
        return true;
    case Qt::Key_Tab:
        if (tabMovesFocus_) {
            QAbstractScrollArea::focusNextPrevChild(!modifiers.shift);
        } else {
            OnTypedNormalCharacter(u"\t", modifiers.shift, modifiers.control, modifiers.alt);
        }
        return true;
    default:
        return false;
    }
}

// Left and Right collapse a selection to its edge unless Shift extends it; with Control they
// go by words.
bool WordWrappedTextInteractor::HandleCaretKeyInRow(const QKeyEvent& event)
{
    const KeyModifiers modifiers = ModifiersOf(event);
    const bool collapse = anchor_ != caret_ && !modifiers.shift;
    switch (event.key()) {
    case Qt::Key_Left:
        if (collapse) {
            MoveCaretByUser(GetSelectionStart(), false);
        } else if (modifiers.control) {
            MoveCaretByUser(AdjustCaretMovement(PreviousWordStart(*store_, caret_), CaretMovement::Other), modifiers.shift);
        } else {
            MoveCaretByUser(AdjustCaretMovement(PreviousCaretStop(caret_), CaretMovement::CharacterBackward),
                            modifiers.shift);
        }
        return true;
    case Qt::Key_Right:
        if (collapse) {
            MoveCaretByUser(GetSelectionEnd(), false);
        } else if (modifiers.control) {
            MoveCaretByUser(AdjustCaretMovement(NextWordStart(*store_, caret_), CaretMovement::Other), modifiers.shift);
        } else {
            MoveCaretByUser(AdjustCaretMovement(NextCaretStop(caret_), CaretMovement::CharacterForward),
                            modifiers.shift);
        }
        return true;
    case Qt::Key_Home:
        MoveCaretByUser(AdjustCaretMovement(RowStart(RowOfPosition(caret_)), CaretMovement::RowStart), modifiers.shift);
        return true;
    case Qt::Key_End: {
        const RowPlace place = RowOfPosition(caret_);
        const qreal rowEnd = LayoutOf(*place.element).RowAt(place.row).width;
        MoveCaretByUser(AdjustCaretMovement(PositionInRow(place, rowEnd), CaretMovement::Other), modifiers.shift);
        return true;
    }
    default:
        return false;
    }
}

// Up and Down move the caret a row, Page Up and Page Down as many rows as the window scrolls
// (one less than it shows); the caret keeps its x.
bool WordWrappedTextInteractor::HandleCaretKeyAcrossRows(const QKeyEvent& event)
{
    const bool shift = ModifiersOf(event).shift;
    switch (event.key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int page = std::max(1, static_cast<int>(GetRowsInWindow()) - 1);
        const bool down = event.key() == Qt::Key_PageDown;
        RowPlace place = RowOfPosition(caret_);
        const qreal x = XOfPosition(place, caret_);
        if (down) {
            NextRows(place, page);
        } else {
            PreviousRows(place, page);
        }
        ScrollByRows(down ? page : -page);
        MoveCaretByUser(AdjustCaretMovement(PositionInRow(place, x), CaretMovement::Other), shift);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        RowPlace place = RowOfPosition(caret_);
        const qreal x = XOfPosition(place, caret_);
        if (event.key() == Qt::Key_Up ? PreviousRow(place) : NextRow(place)) {
            MoveCaretByUser(AdjustCaretMovement(PositionInRow(place, x), CaretMovement::Other), shift);
        }
        return true;
    }
    default:
        return false;
    }
}

// Tab types a tab into an editable view unless the view is a tab stop.
bool WordWrappedTextInteractor::focusNextPrevChild(bool next)
{
    if (!tabMovesFocus_ && store_ != nullptr && IsEditable()) {
        return false;
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

} // namespace textkit
