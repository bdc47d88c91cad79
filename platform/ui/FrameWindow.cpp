/*
 * Sends menu picks, accelerator keys and bar updates along one command route, and turns window
 * events into calls on the active view's document or the application. OnCmdMsg holds the order of
 * the route; the other methods enter it through Route(). The active view is the state they share:
 * it decides the active document, and with it the caption and what closing the window does.
 * Control bars are looked up by an object name built from their id, so a bar needs SetBarId before
 * it can be shown, hidden or checked by id.
 */
#include "platform/ui/FrameWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Document.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/View.h"

#include <QCloseEvent>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusTipEvent>

#include <algorithm>

namespace ui {

namespace {

// How far an extent that begins at `start` moves to lie inside the range; one longer than
// the range goes to its beginning.
int OffsetIntoRange(int start, int length, int rangeStart, int rangeLength)
{
    // With a range of 0 to 1920, a start of -50 gives +50, and a length of 2000 goes to 0 from
    // wherever it starts.
    if (start < rangeStart || length > rangeLength)
        return rangeStart - start;
    // A start of 1800 with length 400 ends at 2200, 280 too far, so the answer is -280. The length
    // fits by now, so moving back cannot pass the range's beginning.
    const int overflow = start + length - (rangeStart + rangeLength);
    return overflow > 0 ? -overflow : 0;
}

// The local files a drag carries, in its order; other addresses are left out.
std::vector<std::filesystem::path> LocalFilesOf(const QMimeData* data)
{
    std::vector<std::filesystem::path> files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.emplace_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return files;
}

} // namespace

FrameWindow::FrameWindow(QWidget* parent) : QMainWindow(parent)
{
    // Both handlers look the bar up when they run, so the bars may be created after this
    // constructor. A missing bar disables the item and shows it unchecked.
    for (unsigned id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        OnCommand(id, [this, id] {
            const QWidget* bar = GetControlBar(id);
            ShowControlBar(id, bar != nullptr && !bar->isVisible());
        });
        OnUpdateCommand(id, [this, id](CmdUI& item) {
            const QWidget* bar = GetControlBar(id);
            item.Enable(bar != nullptr);
            item.SetCheck(bar != nullptr && bar->isVisible() ? CmdUI::Checked : CmdUI::Unchecked);
        });
    }
}

FrameWindow::~FrameWindow()
{
    // Only the main window clears the application's pointer; another frame going away leaves it
    // alone.
    if (Application* application = Application::Instance(); application != nullptr && application->MainWindow() == this) {
        application->SetMainWindow(nullptr);
    }
}

bool FrameWindow::LoadFrame(unsigned resourceId)
{
    // A string "Editor\nText" gives the title "Editor". When the string is missing, the earlier
    // title stays.
    const std::optional<QString> text = LoadString(resourceId);
    if (text) {
        title_ = text->section(QLatin1Char('\n'), 0, 0);
    }
    const xml::Node menu = LoadResource(ResourceSet::Menu, resourceId);
    ShowMenu(menu);
    OnUpdateFrameTitle();
    return text || menu;
}

bool FrameWindow::LoadAccelTable(unsigned id)
{
    // The table is looked up before the old keys go, so a missing one leaves the present
    // accelerators working.
    const xml::Node table = LoadResource(ResourceSet::Accelerators, id);
    if (!table) {
        return false;
    }
    // The old actions are children of the frame and would otherwise live, with their shortcuts,
    // until it goes.
    for (QAction* action : accelerators_) {
        removeAction(action);
        delete action;
    }
    accelerators_.clear();
    for (const xml::Node& key : table.ChildNodes()) {
        if (key.Type() != xml::NodeType::Element || key.Name() != u"key") {
            continue;
        }
        // A missing or non-numeric id becomes command 0; the key is still registered.
        const unsigned command = QString::fromStdU16String(key.Attribute(u"id").value_or(u"0")).toUInt();
        QKeySequence sequence = QKeySequence::fromString(QString::fromStdU16String(key.Attribute(u"key").value_or(u"")));
        if (sequence.isEmpty()) {
            continue;
        }
        // Any value but "0" marks a keypad key. Only the first chord of the sequence is kept, now
        // with the keypad modifier, so "+" answers to the keypad's plus.
        if (key.Attribute(u"keypad").value_or(u"0") != u"0") {
            sequence = QKeySequence(sequence[0].toCombined() | Qt::KeypadModifier);
        }
        auto* action = new QAction(this);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(Route(), command, CommandSource::Accelerator); });
        addAction(action);
        accelerators_.push_back(action);
    }
    return true;
}

bool FrameWindow::HasAccelerator(const QKeySequence& sequence) const
{
    // The comparison is exact: a key loaded with the keypad modifier does not match the same
    // sequence without it.
    return std::any_of(accelerators_.begin(), accelerators_.end(),
                       [&](const QAction* action) { return action->shortcut() == sequence; });
}

void FrameWindow::ShowMenu(const xml::Node& menu)
{
    // The loop is entered before the first popup is told of, as the class library does.
    std::unique_ptr<QMenuBar> bar =
        BuildMenuBar(menu, [this]() -> CommandTarget& { return Route(); },
                     [this](QMenu& popup, int index, bool systemMenu) {
                         // This runs for each popup that opens, but EnterMenuLoop does nothing
                         // while the loop is on, so moving along the bar announces it once.
                         EnterMenuLoop(false);
                         OnInitMenuPopup(popup, index, systemMenu);
                     });
    // An empty bar stands in when none was built, so the old menu goes as well. setMenuBar below
    // takes ownership of the new bar and deletes the previous one.
    QMenuBar* shown = bar ? bar.release() : new QMenuBar();
    // Only the bar's top-level popups are watched; a submenu that closes does not by itself end
    // the loop.
    for (QAction* top : shown->actions()) {
        if (QMenu* popup = top->menu()) {
            connect(popup, &QMenu::aboutToHide, this, &FrameWindow::LeaveMenuLoopLater);
        }
    }
    setMenuBar(shown);
}

void FrameWindow::EnterMenuLoop(bool trackPopup)
{
    if (!inMenuLoop_) {
        // The flag changes before the handler runs, so an exception in it still leaves a state
        // that LeaveMenuLoop can undo. LeaveMenuLoop clears its flag first for the same reason.
        inMenuLoop_ = true;
        RunGuarded([&] { OnEnterMenuLoop(trackPopup); });
    }
}

void FrameWindow::LeaveMenuLoop(bool trackPopup)
{
    if (inMenuLoop_) {
        inMenuLoop_ = false;
        RunGuarded([&] { OnExitMenuLoop(trackPopup); });
    }
}

// Moving from one popup to the next hides one before showing the other, so the loop is left
// only once no popup shows after the events of the moment are done.
void FrameWindow::LeaveMenuLoopLater()
{
    // With the frame as its context, the queued call is dropped if the frame is destroyed first.
    QMetaObject::invokeMethod(this, [this] {
        if (QApplication::activePopupWidget() == nullptr) {
            LeaveMenuLoop(false);
        }
    }, Qt::QueuedConnection);
}

// The loop is left before the command runs, as a menu's command comes after its menu closes.
std::optional<unsigned> FrameWindow::TrackPopupMenu(QMenu& popup, const QPoint& at)
{
    EnterMenuLoop(true);
    // An exception in the handler goes to the guard, and the popup is shown all the same.
    RunGuarded([&] { OnInitMenuPopup(popup, 0, false); });
    const std::optional<unsigned> id = ChoosePopupCommand(popup, at, [this]() -> CommandTarget& { return Route(); });
    LeaveMenuLoop(true);
    if (id) {
        RunCommand(Route(), *id, CommandSource::Menu);
    }
    return id;
}

void FrameWindow::ShowWindow(int command)
{
    switch (command) {
    case SW_HIDE:
        hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        showMaximized();
        break;
    case SW_RESTORE:
        // A minimised window comes back as it was before, maximised too; any other becomes normal.
        if (isMinimized()) {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
        } else {
            showNormal();
        }
        KeepInWorkArea();
        break;
    case SW_SHOWNORMAL:
        showNormal();
        KeepInWorkArea();
        break;
    // SW_SHOW and unknown values land here: the window becomes visible without a change to its
    // minimised or maximised state.
    default:
        show();
        break;
    }
}

void FrameWindow::SetTrackingSizes(const QSize& minimum, const QSize& maximum)
{
    setMinimumSize(minimum);
    setMaximumSize(maximum);
}

QSize FrameWindow::WorkAreaTrackSize() const
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return {};
    const QRect area = screen->availableGeometry();
    // The screen position is added on purpose: an area at (0, 40) of 1920 × 1040 gives 1920 ×
    // 1080, not the area's own size.
    return {area.x() + area.width(), area.y() + area.height()};
}

bool FrameWindow::KeepInWorkArea()
{
    return isWindow() && KeepWindowInWorkArea(*this);
}

void FrameWindow::SetPlacement(const QRect& rect)
{
    // The window manager's frame is known once the window shows; before, it counts as none.
    const QSize frame = frameGeometry().size() - size();
    // move() places the frame while resize() sets the size inside it, hence the subtraction. With
    // a frame adding 10 × 40, a rectangle of 800 × 600 gives a window of 790 × 560.
    move(rect.topLeft());
    resize(rect.size() - frame);
    KeepInWorkArea();
}

void FrameWindow::BringToForeground()
{
    // Restoring comes first because show() alone leaves a minimised window minimised.
    if (isMinimized()) {
        ShowWindow(SW_RESTORE);
    }
    show();
    raise();
    activateWindow();
}

void FrameWindow::SetStaysOnTop(bool on)
{
    // Qt hides a window when its flags change, so visibility is noted beforehand and a shown
    // window is shown again. A hidden one stays hidden.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        show();
    }
}

void FrameWindow::SetToolWindow(bool on)
{
    const bool shown = isVisible();
    setWindowFlag(Qt::Tool, on);
    if (shown) {
        show();
    }
}

QWidget* FrameWindow::GetControlBar(unsigned id) const
{
    // Id 59392 is looked up as "bar59392". Only direct children count, so a bar inside a view is
    // not found.
    return findChild<QWidget*>(QStringLiteral("bar%1").arg(id), Qt::FindDirectChildrenOnly);
}

void FrameWindow::SetBarId(QWidget& bar, unsigned id)
{
    bar.setObjectName(QStringLiteral("bar%1").arg(id));
}

void FrameWindow::ShowControlBar(unsigned id, bool show)
{
    if (QWidget* bar = GetControlBar(id)) {
        bar->setVisible(show);
    }
}

StatusBar* FrameWindow::GetStatusBar() const
{
    // The status bar is found by its type, not its id, so this works without SetBarId.
    return findChild<StatusBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void FrameWindow::OnIdleUpdateCmdUI()
{
    for (ToolBar* bar : findChildren<ToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (bar->isVisible()) {
            UpdateActions(bar->actions(), Route());
        }
    }
    if (StatusBar* bar = GetStatusBar(); bar != nullptr && bar->isVisible()) {
        bar->UpdatePanes(Route());
    }
}

QString FrameWindow::GetMessageString(unsigned id) const
{
    return CommandPrompt(id);
}

bool FrameWindow::SaveBarState(const Profile& profile, const QString& section) const
{
    // Qt identifies bars in the saved state by object name, so the names from SetBarId must be the
    // same when the state is restored.
    return profile.WriteProfileBytes(section, QStringLiteral("DockState"), saveState());
}

bool FrameWindow::LoadBarState(const Profile& profile, const QString& section)
{
    const std::optional<QByteArray> bytes = profile.GetProfileBytes(section, QStringLiteral("DockState"));
    return bytes && restoreState(*bytes);
}

void FrameWindow::SetActiveView(ViewBase* view, bool notify)
{
    ViewBase* previous = activeView_;
    if (previous == view) {
        return;
    }
    // The new view is stored before anyone is told, so both handlers already see it as active. The
    // old view hears first, then the new one; either may be null. The caption is refreshed even
    // when notify is false.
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
    // A document "Report" in a frame titled "Editor" gives "Report - Editor"; without a document
    // the caption is just "Editor".
    setWindowTitle(document != nullptr ? document->GetTitle() + QStringLiteral(" - ") + GetTitle() : GetTitle());
}

bool FrameWindow::OnCmdMsg(const CommandRequest& request)
{
    // The first target that takes the request ends the search. The front target offers only its
    // own handlers, while the view passes the request along its whole route.
    return (front_ != nullptr && front_->HandleOwn(request)) ||
           (activeView_ != nullptr && activeView_->OnCmdMsg(request)) || HandleOwn(request) || RouteAfterFrame(request);
}

bool FrameWindow::RouteAfterFrame(const CommandRequest& request)
{
    Application* application = Application::Instance();
    return application != nullptr && application->HandleOwn(request);
}

void FrameWindow::DetachViews()
{
    // The search goes through all levels of children, so views nested in panes are found too.
    // Widgets that are no view, and views without a document, are passed over.
    for (QWidget* widget : findChildren<QWidget*>()) {
        ViewBase* view = ViewBase::Of(widget);
        if (Document* document = view != nullptr ? view->GetDocument() : nullptr) {
            document->RemoveView(*view);
        }
    }
}

void FrameWindow::DestroyFrame()
{
    DetachViews();
    hide();
    // Deletion waits for the event loop because closeEvent calls this while the frame is still
    // handling its own event.
    deleteLater();
}

// A menu item or button the pointer rests on puts its command's prompt in the message pane.
bool FrameWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        const bool active = event->type() == QEvent::WindowActivate;
        // The lambda's answer is not used: activation goes on to the base class below even when
        // OnActivate throws.
        RunWindowHandler(*event, [&] {
            OnActivate(active);
            return true;
        });
    }
    if (event->type() == QEvent::StatusTip) {
        // Without a status bar the tip falls through to the base class.
        if (StatusBar* bar = GetStatusBar()) {
            bar->SetMessage(static_cast<QStatusTipEvent*>(event)->tip());
            return true;
        }
    }
    return RunWindowHandler(*event, [&] { return QMainWindow::event(event); });
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    Document* document = GetActiveDocument();
    // The document may refuse, and it is asked before anything changes, so a refusal leaves frame
    // and views as they were.
    if (document != nullptr && !document->CanCloseFrame(*this)) {
        event->ignore();
        return;
    }
    event->accept();
    if (document != nullptr) {
        document->PreCloseFrame(*this);
        // Stays true when no view of the document belongs to another frame, and then the whole
        // document closes. If a second frame also shows it, only this frame is destroyed and its
        // views detached; the document keeps the other view.
        bool last = true;
        for (ViewBase* view : document->Views()) {
            last = last && view->GetParentFrame() == this;
        }
        if (last) {
            document->OnCloseDocument();
            return;
        }
    }
    DestroyFrame();
}

void FrameWindow::OnDropFiles(const std::vector<std::filesystem::path>& files)
{
    activateWindow();
    Application* application = Application::Instance();
    if (application == nullptr)
        return;
    for (const std::filesystem::path& file : files)
        RunGuarded([&] { application->OpenDocumentFile(file); });
}

void FrameWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends no moves or drop for a drag whose enter event is not accepted, so this test decides
    // first.
    if (!LocalFilesOf(event->mimeData()).empty())
        event->acceptProposedAction();
}

void FrameWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!LocalFilesOf(event->mimeData()).empty())
        event->acceptProposedAction();
}

void FrameWindow::dropEvent(QDropEvent* event)
{
    const std::vector<std::filesystem::path> files = LocalFilesOf(event->mimeData());
    if (files.empty())
        return;
    event->acceptProposedAction();
    OnDropFiles(files);
}

bool KeepWindowInWorkArea(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return false;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    // Position and size are both the frame's, title bar included, as move() expects for a
    // top-level window. The two axes are corrected independently.
    window.move(frame.topLeft() + QPoint(OffsetIntoRange(frame.left(), frame.width(), area.left(), area.width()),
                                         OffsetIntoRange(frame.top(), frame.height(), area.top(), area.height())));
    return true;
}

} // namespace ui
