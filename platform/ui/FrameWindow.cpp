#include "platform/ui/FrameWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Document.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Resources.h"
#include "platform/ui/View.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace ui {

FrameWindow::FrameWindow(QWidget* parent) : QMainWindow(parent) {}

FrameWindow::~FrameWindow()
{
    if (Application* application = Application::Instance(); application != nullptr && application->MainWindow() == this) {
        application->SetMainWindow(nullptr);
    }
}

bool FrameWindow::LoadFrame(unsigned resourceId)
{
    const std::optional<QString> text = LoadString(resourceId);
    if (text) {
        title_ = text->section(QLatin1Char('\n'), 0, 0);
    }
    const xml::Node menu = LoadResource(ResourceSet::Menu, resourceId);
    ShowMenu(menu);
    OnUpdateFrameTitle();
    return text || menu;
}

void FrameWindow::ShowMenu(const xml::Node& menu)
{
    std::unique_ptr<QMenuBar> bar =
        BuildMenuBar(menu, [this]() -> CommandTarget& { return Route(); },
                     [this](QMenu& popup, int index, bool systemMenu) { OnInitMenuPopup(popup, index, systemMenu); });
    setMenuBar(bar ? bar.release() : new QMenuBar());
}

void FrameWindow::SetActiveView(View* view, bool notify)
{
    View* previous = activeView_;
    if (previous == view) {
        return;
    }
    activeView_ = view;
    if (notify) {
        if (previous != nullptr) {
            previous->OnActivateView(false, view, previous);
        }
        if (view != nullptr) {
            view->OnActivateView(true, view, previous);
        }
    }
    OnUpdateFrameTitle();
}

Document* FrameWindow::GetActiveDocument() const
{
    return activeView_ != nullptr ? activeView_->GetDocument() : nullptr;
}

QString FrameWindow::GetTitle() const
{
    if (!title_.isEmpty()) {
        return title_;
    }
    Application* application = Application::Instance();
    return application != nullptr ? application->AppName() : QString();
}

void FrameWindow::OnUpdateFrameTitle()
{
    const Document* document = GetActiveDocument();
    setWindowTitle(document != nullptr ? document->GetTitle() + QStringLiteral(" - ") + GetTitle() : GetTitle());
}

bool FrameWindow::OnCmdMsg(const CommandRequest& request)
{
    return (activeView_ != nullptr && activeView_->OnCmdMsg(request)) || HandleOwn(request) ||
           RouteAfterFrame(request);
}

bool FrameWindow::RouteAfterFrame(const CommandRequest& request)
{
    Application* application = Application::Instance();
    return application != nullptr && application->HandleOwn(request);
}

void FrameWindow::DetachViews()
{
    for (View* view : findChildren<View*>()) {
        if (Document* document = view->GetDocument()) {
            document->RemoveView(*view);
        }
    }
}

void FrameWindow::DestroyFrame()
{
    DetachViews();
    hide();
    deleteLater();
}

bool FrameWindow::event(QEvent* event)
{
    return RunWindowHandler(*event, [&] { return QMainWindow::event(event); });
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    Document* document = GetActiveDocument();
    if (document != nullptr && !document->CanCloseFrame(*this)) {
        event->ignore();
        return;
    }
    event->accept();
    if (document != nullptr) {
        document->PreCloseFrame(*this);
        bool last = true;
        for (View* view : document->Views()) {
            last = last && view->GetParentFrame() == this;
        }
        if (last) {
            document->OnCloseDocument();
            return;
        }
    }
    DestroyFrame();
}

} // namespace ui
