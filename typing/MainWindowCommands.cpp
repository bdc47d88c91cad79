// The pop-up's commands and their update states, its two menus, the notification icon, the
// commit of a translation and the closing of the window.
#include "typing/MainWindow.h"

#include "typing/CommandPrompts.h"
#include "typing/ConfigDialog.h"
#include "typing/IMETransPrefFile.h"
#include "typing/TypistResources.h"
#include "typing/TypistTexts.h"

#include "client/framework/Alerts.h"
#include "client/framework/AppBase.h"
#include "client/framework/CAboutDlg.h"
#include "client/framework/ExceptionReport.h"
#include "client/framework/WorkArea.h"
#include "client/framework/controls/EditCommands.h"
#include "client/framework/MenuUtilities.h"
#include "client/framework/RunAtStartup.h"
#include "client/framework/SharedSettingsEditor.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TrayIcon.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>

#include <filesystem>
#include <QMenu>
#include <QMouseEvent>

namespace typing {

namespace {

// The name of the program's start-up entry.
constexpr const char* kStartupEntryName = "Typist";
constexpr const char* kStartupArgument = " /Startup";
// The height of the pop-up at its stored place, before it fits its text.
constexpr LONG kStartHeight = 50;

// The static is built at the first call, so the setter and AddNotificationIcon share one factory
// whatever the order of static initialisation. It starts empty, and while it is empty the icon
// gets a null backend.
MainWindow::TrayBackendFactory& TrayFactory()
{
    static MainWindow::TrayBackendFactory factory;
    return factory;
}

QString ToQString(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// Opens a button's menu from the keyboard or a menu command by imitating the mouse. Only a press
// is sent, with no release. sendEvent delivers it before returning, so the event can live on the
// stack.
void PressButton(QWidget& button)
{
    const QPoint centre = button.rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &press);
}

} // namespace

// Needs frame_ to exist already, as it is dereferenced unchecked. The handlers capture this, so
// the window must outlive their use. Both pop-up menus route to the same frame, so a command and
// its update state are defined once here for keys and menus alike.
void MainWindow::AddCommands()
{
    ui::FrameWindow& frame = *frame_;
    frame.OnCommand(ID_TRANSLATE_OR_COMMIT, [this] { OnTranslateOrCommit(); });
    frame.OnUpdateCommand(ID_TRANSLATE_OR_COMMIT, [](ui::CmdUI& item) { item.Enable(true); });
    frame.OnCommand(ID_HIDE, [this] { HidePopup(true); });
    frame.OnUpdateCommand(ID_HIDE, [this](ui::CmdUI& item) {
        item.Enable(true);
        item.SetText(ToQString(HideText(client::UILanguageIndex, !HasContent())));
    });
    frame.OnCommand(ID_TOGGLE_PIN, [this] { SetPinned(!IsPinned()); });
    frame.OnUpdateCommand(ID_TOGGLE_PIN, [this](ui::CmdUI& item) {
        item.Enable(true);
        item.SetCheck(IsPinned() ? 1 : 0);
    });
    frame.OnCommand(ID_ADD_NOTIFICATION_ICON, [this] { AddNotificationIcon(); });
    // The source and the word records go together with the text: the records hold character ranges
    // into it, and stale ones would select the wrong places.
    frame.OnCommand(ID_CLEAR, [this] {
        Clear();
        source_.reset();
        records_.Clear();
    });
    frame.OnUpdateCommand(ID_CLEAR, [this](ui::CmdUI& item) { item.Enable(HasContent()); });
    frame.OnUpdateCommand(ID_HOT_KEY_SETTINGS, [](ui::CmdUI& item) {
        item.Enable(true);
        item.SetText(ToQString(HotKeyItemText(client::UILanguageIndex, IMETransPrefFile().Get(kUseHotKey))));
    });
    frame.OnCommand(ID_EDIT_OPTIONS, [this] {
        try {
            EditCurrentOptions();
        } catch (...) {
            client::ReportCaughtException(std::current_exception());
        }
    });
    frame.OnCommand(ID_SETTINGS, [this] { ShowSettings(-1); });
    frame.OnCommand(ID_HOT_KEY_SETTINGS, [this] { ShowSettings(1); });
    frame.OnCommand(ID_ABOUT, [this] { client::CAboutDlg(frame_.get()).DoModal(); });
    frame.OnCommand(ID_SHARED_SETTINGS, [] { client::OpenSharedSettingsEditor(); });
    frame.OnCommand(ID_HELP, [this] { ShowHelp(); });
    frame.OnCommand(ID_PAIR_MENU, [this] {
        if (iconBar_ != nullptr)
            PressButton(iconBar_->PairButton());
    });
    frame.OnUpdateCommand(ID_PAIR_MENU, [](ui::CmdUI& item) { item.Enable(true); });
    frame.OnCommand(ID_STYLE_MENU, [this] {
        if (iconBar_ != nullptr)
            PressButton(iconBar_->StyleButton());
    });
    frame.OnUpdateCommand(ID_STYLE_MENU, [](ui::CmdUI& item) { item.Enable(true); });
    frame.OnCommand(ID_RESIDENT, [this] { ToggleResident(); });
    frame.OnUpdateCommand(ID_RESIDENT, [](ui::CmdUI& item) {
        item.Enable(true);
        item.SetCheck(IsResident() ? 1 : 0);
    });
    frame.OnCommand(ID_EDIT_MENU, [this] {
        if (editView_ != nullptr)
            ShowEditMenu(editView_->mapToGlobal(QPoint(0, 0)));
    });
    frame.OnCommand(ID_MAIN_MENU, [this] { ShowMainMenu(QCursor::pos()); });
    // A resident program stays running on exit and only hides its pop-up; OnClose makes the same
    // test for the other ways of closing.
    frame.OnCommand(ID_APP_EXIT, [this] {
        if (IsResident())
            HidePopup(true);
        else
            OnClose();
    });
    frame.OnUpdateCommand(client::ID_EDIT_SELECT_ALL, [](ui::CmdUI& item) { item.Enable(true); });
    // The id is captured by value, so each handler keeps its own. Subtracting the first id gives a
    // zero-based index: kFirstAlternative yields 0, the next id 1. Both ends of the range are
    // included.
    for (unsigned id = kFirstAlternative; id <= kLastAlternative; ++id)
        frame.OnCommand(id, [this, id] { ApplyAlternative(id - kFirstAlternative); });
    // The chooser exists only for this call and carries the choice to its owner; the choosers on
    // show learn of it through RefreshChoosers.
    for (unsigned id = client::kFirstChooserEntry; id <= client::kLastChooserEntry; ++id)
        frame.OnCommand(id, [this, id] {
            client::EngineChooserButton chooser;
            chooser.SetOwner(this, false);
            chooser.ChooseIndex(static_cast<int>(id - client::kFirstChooserEntry));
            RefreshChoosers();
        });
}

// Disabled items are removed first, so the translate item is looked up in what remains and may be
// absent. Its text is set here from commitMode_ because its update handler sets only the enabled
// state.
void MainWindow::OnInitMenuPopup(QMenu& popup)
{
    client::RemoveDisabledMenuItems(popup);
    if (QAction* item = ui::FindCommand(popup, ID_TRANSLATE_OR_COMMIT))
        item->setText(ToQString(TranslateOrCommitText(client::UILanguageIndex, commitMode_)));
}

// The menu belongs to this function and is destroyed when it returns, so nothing may keep a
// pointer to it. Its resource is chosen by the present interface language at each opening.
void MainWindow::ShowEditMenu(QPoint screen)
{
    if (!frame_)
        return;
    const xml::Node resource =
        ui::FindResourceByName(ui::ResourceSet::Menu, ui::ResourceName(kEditMenu, client::UILanguageIndex));
    const std::unique_ptr<QMenu> popup =
        ui::BuildPopupMenu(resource, 0, [this]() -> ui::CommandTarget& { return frame_->Route(); });
    if (!popup)
        return;
    ApplyCommandPrompts(*popup);
    frame_->TrackPopupMenu(*popup, screen);
}

// Refuses to open while the settings sheet is up or the frame is disabled, so that no command can
// start a second dialog over the first.
void MainWindow::ShowMainMenu(QPoint screen)
{
    if (!frame_ || settingsOpen || !frame_->isEnabled())
        return;
    const xml::Node resource =
        ui::FindResourceByName(ui::ResourceSet::Menu, ui::ResourceName(kMainMenu, client::UILanguageIndex));
    const std::unique_ptr<QMenu> popup =
        ui::BuildPopupMenu(resource, 0, [this]() -> ui::CommandTarget& { return frame_->Route(); });
    if (!popup)
        return;
    ApplyCommandPrompts(*popup);
    frame_->TrackPopupMenu(*popup, screen);
}

bool MainWindow::IsResident()
{
    return IMETransPrefFile().Get(kResident);
}

// The preference is written before the start-up entry, so a failure there cannot lose the choice.
// With a stored true, the toggle stores false and passes false on.
void MainWindow::ToggleResident()
{
    const bool resident = !IsResident();
    IMETransPrefFile().Set(kResident, resident);
    try {
        client::SetRunAtStartup(kStartupEntryName, kStartupArgument, resident);
    } catch (...) {
        // The choice stays stored; the start-up entry follows at the next toggle.
    }
}

// settingsOpen holds off the main menu and the notification icon while the sheet runs, so every
// way out must clear it, the exception path included.
void MainWindow::ShowSettings(int page)
{
    ConfigDialog sheet(frame_.get(), this, page);
    // The key is let go while it can be changed, and taken again as stored afterwards.
    UnregisterHotKey();
    settingsOpen = true;
    try {
        // Both branches end with the hot key registered from the preferences; ApplyPreferences
        // does it as its last step.
        if (sheet.DoModal() == ui::IDOK)
            ApplyPreferences();
        else
            RegisterHotKeyFromPreferences();
    } catch (...) {
        settingsOpen = false;
        modalDialogOpen = false;
        RegisterHotKeyFromPreferences();
        throw;
    }
    settingsOpen = false;
    modalDialogOpen = false;
}

// The icon is added before the hot key is registered, because a refused key is reported through
// the icon's message when there is one.
void MainWindow::ApplyPreferences()
{
    ApplyPinFromPreferences();
    RefreshChoosers();
    SizeToText(false);
    AddNotificationIcon();
    RegisterHotKeyFromPreferences();
}

// Takes effect only for an icon created afterwards: AddNotificationIcon asks the factory once and
// then keeps its TrayIcon.
void MainWindow::SetTrayBackendFactory(TrayBackendFactory factory)
{
    TrayFactory() = std::move(factory);
}

void MainWindow::AddNotificationIcon()
{
    if (!frame_)
        return;
    // The icon object is created once and reused, while Add runs at each call, so a changed
    // interface language reaches the title.
    if (!trayIcon_) {
        std::unique_ptr<ui::TrayBackend> backend = TrayFactory() ? TrayFactory()() : nullptr;
        trayIcon_ = std::make_unique<ui::TrayIcon>(*frame_, kNotificationIconId, kNotificationMessage,
                                                   std::move(backend));
    }
    trayIcon_->Add(ProgramIcon(kSmallIcon), ToQString(ProgramTitle(client::UILanguageIndex)));
}

// Acts on button releases alone. The left button shows the pop-up and brings it forward; the right
// one does the same and then opens the main menu.
void MainWindow::OnNotificationIcon(std::intptr_t mouseMessage)
{
    if (settingsOpen || !frame_ || !frame_->isEnabled())
        return;
    if (mouseMessage != ui::WM_LBUTTONUP && mouseMessage != ui::WM_RBUTTONUP)
        return;
    // Read before the pop-up is shown and raised, so the menu opens where the click was even if
    // the pointer moves meanwhile.
    const QPoint at = QCursor::pos();
    if (!frame_->isVisible()) {
        // A pinned pop-up keeps its place. Otherwise the stored top decides whether there is a
        // place to restore: without it the frame is not moved.
        if (!IsPinned()) {
            IMETransPrefFile prefs;
            std::int32_t top = 0;
            if (prefs.Read(kMainWindowTop, top)) {
                LONG left = prefs.Get(kMainWindowLeft);
                LONG placedTop = top;
                LONG width = prefs.Get(kMainWindowWidth);
                LONG height = kStartHeight;
                // Width and height serve only to fit the rectangle into the work area; afterwards
                // the position alone is applied, not the size.
                client::FitWindowToWorkArea(left, placedTop, width, height);
                frame_->move(left, placedTop);
            }
        }
        frame_->ShowWindow(ui::SW_SHOWNORMAL);
    }
    frame_->BringToForeground();
    if (mouseMessage == ui::WM_RBUTTONUP)
        ShowMainMenu(at);
}

// A help file path that is set takes precedence; otherwise the application's own help is asked
// for, and without an application nothing happens.
void MainWindow::ShowHelp()
{
    if (!helpFilePath.empty()) {
        client::ShowHtmlHelp(std::filesystem::path(helpFilePath));
        return;
    }
    if (client::AppBase* application = client::AppBase::Instance())
        application->WinHelp();
}

// When resident, closing only hides. Otherwise a running translation is cancelled before the
// window goes. The owner's callback comes last and no member is touched after it, so the owner may
// release this window there.
void MainWindow::OnClose()
{
    if (IsResident()) {
        HidePopup(true);
        return;
    }
    CancelTranslation();
    if (frame_)
        frame_->hide();
    if (onReleaseOwner)
        onReleaseOwner();
}

} // namespace typing
