/*
 * Supplies the default behaviour of a view, working on widget_ for anything visual and on
 * document_ for data and unhandled commands. The enclosing frame is not stored but looked up
 * through the parent widgets when needed, so a view moved to another parent finds its new frame.
 */
#include "platform/ui/ViewBase.h"

#include "platform/ui/Document.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Printing.h"

#include <QPrintDialog>

#include <algorithm>

namespace ui {

ViewBase::ViewBase(QWidget& widget) : widget_(widget) {}

ViewBase::~ViewBase()
{
    // In View and ViewOn the widget base is declared first and so destroyed last; its parents can
    // still be walked here.
    if (FrameWindow* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() == this) {
        frame->SetActiveView(nullptr, false);
    }
    if (document_ != nullptr) {
        document_->RemoveView(*this);
    }
}

ViewBase* ViewBase::Of(QWidget* widget)
{
    // A cross-cast between two bases of one object; it needs the real class to derive from both.
    return dynamic_cast<ViewBase*>(widget);
}

FrameWindow* ViewBase::GetParentFrame() const
{
    for (QWidget* up = widget_.parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* frame = qobject_cast<FrameWindow*>(up)) {
            return frame;
        }
    }
    return nullptr;
}

void ViewBase::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void ViewBase::OnUpdate(ViewBase*, long, QObject*)
{
    widget_.update();
}

void ViewBase::OnActivateView(bool activate, ViewBase*, ViewBase*)
{
    if (activate) {
        widget_.setFocus();
    }
}

bool ViewBase::OnPreparePrinting(PrintInfo& info)
{
    return DoPreparePrinting(info);
}

bool ViewBase::DoPreparePrinting(PrintInfo& info)
{
    if (info.direct || info.preview || !info.printToFile.empty()) {
        return true;
    }
    QPrintDialog dialog(&AppPrinter(), &widget_);
    // The smaller value is taken before the cast to int, so a maxPage above kUnknownLastPage is
    // capped there.
    dialog.setMinMax(static_cast<int>(info.minPage), static_cast<int>(std::min(info.maxPage, kUnknownLastPage)));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // For any other choice in the dialog, fromPage and toPage keep the values they came with.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        info.fromPage = static_cast<unsigned>(dialog.fromPage());
        info.toPage = static_cast<unsigned>(dialog.toPage());
    }
    return true;
}

void ViewBase::OnPrepareDC(QPainter&, PrintInfo* info)
{
    if (info != nullptr && info->maxPage == kUnknownLastPage) {
        // With an unknown end, page 1 sets this to true and page 2 sets it to false, which ends
        // the job after one page.
        info->continuePrinting = info->currentPage == 1;
    }
}

void ViewBase::OnPrint(QPainter& painter, PrintInfo&)
{
    OnDraw(painter);
}

bool ViewBase::OnCmdMsg(const CommandRequest& request)
{
    return HandleOwn(request) || (document_ != nullptr && document_->OnCmdMsg(request));
}

void ViewBase::NoteFocusIn()
{
    // A view that is already active is not activated again when focus returns to it, for example
    // after a dialog closes.
    if (FrameWindow* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() != this) {
        frame->SetActiveView(this);
    }
}

} // namespace ui
