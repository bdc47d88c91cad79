// The main frame's Window commands, its closing, the end of the session and its companions
// let go when the editor goes into the background.
#include "editor/frame/MainFrame.h"

#include "editor/frame/FrameCommands.h"
#include "editor/frame/FrameTexts.h"

#include "editor/document/CompanionHooks.h"
#include "editor/document/DictionaryBrowserConnection.h"

#include "client/framework/Alerts.h"
#include "platform/ui/Application.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/Document.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <vector>

namespace editor {

namespace {

// The alert of the shared error dialogs that refuses the end of the session.
constexpr int kErrorAlert = 304;

void CloseWindow(ui::MdiChildFrame* child)
{
    if (child != nullptr && child->SubWindow() != nullptr)
        child->SubWindow()->close();
}

std::vector<QMdiSubWindow*> ShownSubWindows(QMdiArea& area)
{
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* window : area.subWindowList())
        if (!window->isHidden())
            shown.push_back(window);
    return shown;
}

} // namespace

void MainFrame::AddWindowCommands()
{
    OnCommand(ID_WINDOW_CLOSE, [this] { CloseWindow(MDIGetActive()); });
    OnCommand(ID_WINDOW_CLOSE_ALL, [this] { CloseAllDocumentWindows(); });
    // The window system's previous window is the frame's next, and the other way round.
    OnCommand(ID_WINDOW_NEXT, [this] {
        if (MDIGetActive() != nullptr)
            MDIPrev();
    });
    OnCommand(ID_WINDOW_PREVIOUS, [this] {
        if (MDIGetActive() != nullptr)
            MDINext();
    });
    for (unsigned id : {ID_WINDOW_NEXT, ID_WINDOW_PREVIOUS, ID_SYSTEM_NEXT_WINDOW})
        OnUpdateCommand(id, [this](ui::CmdUI& item) { item.Enable(HasWindowAfterActive()); });
    OnUpdateCommand(ui::ID_WINDOW_ARRANGE, [this](ui::CmdUI& item) { item.Enable(AnyDocumentWindowMinimized()); });
}

// Each window in front is closed in turn: a document asks to save its changes first, and a
// Cancel ends the loop; a window that stays (its document refused) ends it too.
void MainFrame::CloseAllDocumentWindows()
{
    ui::MdiChildFrame* last = nullptr;
    while (ui::MdiChildFrame* child = FrontDocumentWindow()) {
        if (child == last)
            return;
        last = child;
        ui::Document* document = child->GetActiveDocument();
        if (document == nullptr) {
            CloseWindow(child);
        } else if (!document->SaveModified()) {
            return;
        } else {
            document->OnCloseDocument();
        }
    }
}

// The active document window, or the first shown one while the active one is going.
ui::MdiChildFrame* MainFrame::FrontDocumentWindow()
{
    ui::MdiChildFrame* active = MDIGetActive();
    if (active != nullptr && active->SubWindow() != nullptr && !active->SubWindow()->isHidden())
        return active;
    const std::vector<QMdiSubWindow*> shown = ShownSubWindows(Workspace());
    return shown.empty() ? nullptr : qobject_cast<ui::MdiChildFrame*>(shown.front()->widget());
}

bool MainFrame::HasWindowAfterActive() const
{
    auto& area = const_cast<MainFrame*>(this)->Workspace();
    return MDIGetActive() != nullptr && ShownSubWindows(area).size() > 1;
}

bool MainFrame::AnyDocumentWindowMinimized() const
{
    const std::vector<QMdiSubWindow*> shown = ShownSubWindows(const_cast<MainFrame*>(this)->Workspace());
    return std::any_of(shown.begin(), shown.end(), [](const QMdiSubWindow* window) { return window->isMinimized(); });
}

void MainFrame::OnActivate(bool active)
{
    if (active || isMinimized())
        return;
    const CompanionHooks& hooks = GetCompanionHooks();
    if (hooks.altSentChooser.Exists() && !hooks.altSentChooser.IsVisible())
        hooks.altSentChooser.Release();
    if (hooks.fuzzyEditor.Exists() && !hooks.fuzzyEditor.IsVisible())
        hooks.fuzzyEditor.Release();
    if (hooks.retraceWindow.Exists() && !hooks.retraceWindow.IsVisible())
        hooks.retraceWindow.Release();
    if (!dictionaryBrowserCallInProgress && DictionaryBrowserConnection::Exists() &&
        !DictionaryBrowserConnection::IsVisible() && !hooks.fuzzyEditor.Exists())
        DictionaryBrowserConnection::Release();
}

bool MainFrame::OnQueryEndSession()
{
    if (!AnyDocumentOpen())
        return ui::MdiFrame::OnQueryEndSession();
    client::ShowAlert(kErrorAlert, ShutdownRefusalText().toStdU16String(), u"");
    return false;
}

// The placement of a frame closed while minimised stays as stored before, also when the
// frame is brought forward first.
void MainFrame::closeEvent(QCloseEvent* event)
{
    const bool minimized = isMinimized();
    if (!isActiveWindow()) {
        showMinimized();
        showNormal();
    }
    if (!minimized)
        SavePlacement();
    SaveBarState();
    ui::Application* application = ui::Application::Instance();
    ui::DocManager* manager = application != nullptr ? application->GetDocManager() : nullptr;
    if (manager != nullptr && !manager->SaveAllModified()) {
        event->ignore();
        return;
    }
    if (manager != nullptr)
        manager->CloseAllDocuments();
    event->accept();
}

} // namespace editor
