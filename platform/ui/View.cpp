#include "platform/ui/View.h"

#include "platform/ui/Document.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Guard.h"

#include <QPainter>

namespace ui {

View::View(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

View::~View()
{
    if (document_ != nullptr) {
        document_->RemoveView(*this);
    }
}

FrameWindow* View::GetParentFrame() const
{
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* frame = qobject_cast<FrameWindow*>(up)) {
            return frame;
        }
    }
    return nullptr;
}

void View::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void View::OnUpdate(View*, long, QObject*)
{
    update();
}

void View::OnActivateView(bool activate, View*, View*)
{
    if (activate) {
        setFocus();
    }
}

bool View::OnCmdMsg(const CommandRequest& request)
{
    return HandleOwn(request) || (document_ != nullptr && document_->OnCmdMsg(request));
}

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
    if (FrameWindow* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() != this) {
        frame->SetActiveView(this);
    }
}

} // namespace ui
