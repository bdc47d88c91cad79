// The main window's notification-area icon: added when the frame is made (stand-alone,
// "TaskBarIcon" on, a desktop that shows a notification area) and removed with the frame; a
// left press shows the window, a right press also opens the icon's menu, whose pair
// submenu lists the engine owner's language pairs.
#include "quick/MainWindow.h"

#include "client/engine/widgets/EngineChooserMenu.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgramMessage.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TrayIcon.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace quick {

namespace {

MainWindow::TrayBackendFactory& TrayBackends()
{
    static MainWindow::TrayBackendFactory factory;
    return factory;
}

QString TaskBarTip()
{
    return QString::fromStdU16String(CurrentProgramIdentity().trayTip());
}

// The popup (at any depth) that holds the command, and the item that opens it.
QAction* FindPopupHolding(const QMenu& menu, unsigned id)
{
    for (QAction* action : menu.actions()) {
        QMenu* sub = action->menu();
        if (sub == nullptr)
            continue;
        if (ui::FindCommand(*sub, id) != nullptr && ui::FindPopupStartingWith(*sub, id) == nullptr)
            return action;
        if (QAction* found = FindPopupHolding(*sub, id))
            return found;
    }
    return nullptr;
}

} // namespace

void MainWindow::SetTrayBackendFactory(TrayBackendFactory factory)
{
    TrayBackends() = std::move(factory);
}

void MainWindow::AddTaskBarIcon()
{
    if (!standAlone_ || !frame_ || !ProgramPreferences()->Get(kTaskBarIcon))
        return;
    std::unique_ptr<ui::TrayBackend> backend = TrayBackends() ? TrayBackends()() : nullptr;
    trayIcon_ = std::make_unique<ui::TrayIcon>(*Frame(), kTaskBarIconId, kTaskBarIconMessage, std::move(backend));
    if (!trayIcon_->Add(ProgramIcon(kSmallIconId), TaskBarTip()))
        trayIcon_.reset();
}

void MainWindow::RemoveTaskBarIcon()
{
    trayIcon_.reset();
}

void MainWindow::OnTaskBarIconMessage(std::intptr_t mouseMessage)
{
    if (!frame_ || (mouseMessage != ui::WM_LBUTTONUP && mouseMessage != ui::WM_RBUTTONUP))
        return;
    // Centred once shown, at the size showing gave it.
    ShowMainWindow();
    if (!IsPinned())
        CentreWindow();
    Frame()->BringToForeground();
    if (mouseMessage == ui::WM_RBUTTONUP)
        ui::PostProgramMessage(Frame(), {ui::kCommand, ID_SHOW_TASK_BAR_MENU, 0});
}

void MainWindow::CentreWindow()
{
    QScreen* screen = Frame()->screen() != nullptr ? Frame()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect placed = Frame()->frameGeometry();
    placed.moveCenter(screen->availableGeometry().center());
    Frame()->move(placed.topLeft());
}

std::unique_ptr<QMenu> MainWindow::BuildTaskBarMenu()
{
    const xml::Node resource =
        ui::FindResourceByName(ui::ResourceSet::Menu, ui::ResourceName(kTaskBarMenu, client::UILanguageIndex));
    std::unique_ptr<QMenu> popup = ui::BuildPopupMenu(resource, 0, [this]() -> ui::CommandTarget& {
        return Frame()->Route();
    });
    if (!popup)
        return nullptr;
    if (QAction* placeholder = FindPopupHolding(*popup, ID_PAIR_PLACEHOLDER)) {
        QMenu* holder = placeholder->menu();
        auto* pairs = new client::EngineChooserMenuClass(popup.get());
        pairs->setTitle(holder->title());
        pairs->SetOwner(this, true);
        QWidget* parent = holder->parentWidget();
        parent->insertAction(placeholder, pairs->menuAction());
        parent->removeAction(placeholder);
    }
    return popup;
}

void MainWindow::ShowTaskBarMenu()
{
    if (inSettingsSheet_ || !frame_ || !Frame()->isEnabled())
        return;
    const std::unique_ptr<QMenu> popup = BuildTaskBarMenu();
    if (popup)
        Frame()->TrackPopupMenu(*popup, QCursor::pos());
}

QIcon MainWindow::ProgramIcon(unsigned id)
{
    UseProgramResources();
    return QIcon(QStringLiteral(":/resources/quick/%1.png").arg(id));
}

} // namespace quick
