#include "platform/ui/View.h"

#include "platform/ui/Document.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Printing.h"

#include <QPainter>
#include <QPrintDialog>

#include <algorithm>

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

bool View::OnPreparePrinting(PrintInfo& info)
{
    return DoPreparePrinting(info);
}

bool View::DoPreparePrinting(PrintInfo& info)
{
    if (info.direct || info.preview || !info.printToFile.empty()) {
        return true;
    }
    QPrintDialog dialog(&AppPrinter(), this);
    dialog.setMinMax(static_cast<int>(info.minPage), static_cast<int>(std::min(info.maxPage, kUnknownLastPage)));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        info.fromPage = static_cast<unsigned>(dialog.fromPage());
        info.toPage = static_cast<unsigned>(dialog.toPage());
    }
    return true;
}

void View::OnPrepareDC(QPainter&, PrintInfo* info)
{
    if (info != nullptr && info->maxPage == kUnknownLastPage) {
        info->continuePrinting = info->currentPage == 1;
    }
}

void View::OnPrint(QPainter& painter, PrintInfo&)
{
    OnDraw(painter);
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
