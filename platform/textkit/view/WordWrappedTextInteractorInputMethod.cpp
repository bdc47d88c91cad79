// The interactor's input method: opening or closing it as the view's mode and editability say,
// answering its queries, committing its text through the typed-text entry, and drawing the
// composition at the caret (it is in neither the store nor the undo history).
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/view/EventGuard.h"
#include "platform/textkit/view/FontConversion.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPainter>

namespace textkit {

void WordWrappedTextInteractor::SetImeMode(ImeMode mode)
{
    imeMode_ = mode;
    ApplyImeMode();
}

void WordWrappedTextInteractor::ApplyImeMode()
{
    if (!IsEditable()) {
        setAttribute(Qt::WA_InputMethodEnabled, false);
        composition_.clear();
    } else if (imeMode_ == ImeMode::Open) {
        setAttribute(Qt::WA_InputMethodEnabled, true);
        setInputMethodHints(Qt::ImhNone);
    } else if (imeMode_ == ImeMode::Close) {
        setAttribute(Qt::WA_InputMethodEnabled, true);
        setInputMethodHints(Qt::ImhPreferLatin);
    } else {
        setAttribute(Qt::WA_InputMethodEnabled, true);
    }
    if (hasFocus()) {
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
    }
}

// Enabling or disabling the view opens or closes the input method with its editability.
void WordWrappedTextInteractor::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        ApplyImeMode();
    }
    QAbstractScrollArea::changeEvent(event);
}

QVariant WordWrappedTextInteractor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    auto* self = const_cast<WordWrappedTextInteractor*>(this);
    switch (query) {
    case Qt::ImEnabled:
        return IsEditable();
    case Qt::ImCursorRectangle:
        return self->GetCharacterRect(caret_).toRect();
    case Qt::ImHints:
        return static_cast<int>(inputMethodHints());
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// The commit goes through the typed-text entry, so validation and the store's hooks apply.
void WordWrappedTextInteractor::inputMethodEvent(QInputMethodEvent* event)
{
    if (store_ == nullptr || !IsEditable()) {
        event->ignore();
        return;
    }
    composition_ = event->preeditString();
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        RunGuarded([&] { OnTypedNormalCharacter(commit.toStdU16String(), false, false, false); });
    }
    Refresh();
    event->accept();
}

void WordWrappedTextInteractor::DrawComposition(QPainter& painter, QPointF caret, qreal ascent)
{
    QFont font = ToQFont(defaultFont_);
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(palette().text().color());
    painter.drawText(caret + QPointF(0, ascent), composition_);
}

} // namespace textkit
