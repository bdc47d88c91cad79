/*
 * Connects a plain widget's Qt events to the view interface: painting calls OnDraw, and gaining
 * focus reports the view to its frame.
 */
#include "platform/ui/View.h"

#include "platform/ui/Guard.h"

#include <QPainter>

namespace ui {

View::View(QWidget* parent) : QWidget(parent), ViewBase(static_cast<QWidget&>(*this))
{
    // A plain QWidget refuses focus by default, and without focus focusInEvent would never run.
    setFocusPolicy(Qt::StrongFocus);
}

View::~View() = default;

bool View::event(QEvent* event)
{
    return RunWindowHandler(*event, [&] { return QWidget::event(event); });
}

void View::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnDraw(painter);
}

void View::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    NoteFocusIn();
}

} // namespace ui
