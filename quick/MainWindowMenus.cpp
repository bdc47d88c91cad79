// The main window's menus: the menu bar chosen by the preferences, the window's own commands
// with their update rules, the preparation of popups as they open, and the prompts of the
// commands in the interface language.
#include "quick/MainWindow.h"

#include "client/framework/CAboutDlg.h"
#include "client/framework/ExceptionReport.h"
#include "client/framework/MenuUtilities.h"
#include "client/framework/ModuleInfo.h"
#include "client/framework/SharedSettingsEditor.h"
#include "common/prefs/UILanguage.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Resources.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace quick {

namespace {

// Builds the menu bar and the panes' context menu from resources, keeps their items current and
// carries out the window's simpler commands. AddMenuCommands binds the command ids to methods, and
// the menus reach them through the frame's route. Popups pass through OnInitMenuPopup as they
// open, where the look-up and user-dictionary menus are rebuilt. A command's prompt is one string:
// the part before a line feed is the status text, the part after it the tip. trackedContextMenu_
// marks the context menu while it is open.
constexpr unsigned ID_FILE_MRU_FIRST = 57616;
constexpr unsigned ID_FILE_MRU_LAST = 57631;
constexpr unsigned ID_EDIT_HOT_KEY_TEXT = 4201;
constexpr unsigned ID_ADD_HOT_KEY_TEXT = 4202;
// The user-dictionary submenu stands at this position of the context menu in every language.
constexpr int kUserDictionaryPosition = 12;

const std::shared_ptr<const ui::ResourceSet>& ProgramResourceSet()
{
    // Built on first use and then kept: UseProgramResources registers the same set that
    // ProgramString searches.
    static std::shared_ptr<const ui::ResourceSet> set = std::make_shared<const ui::ResourceSet>(
        QStringLiteral(":/resources/quick"), ui::LanguageFallback{{ui::kEnglish, ui::kJapanese, ui::kSpanish}, ui::kEnglish});
    return set;
}

// A string of the program's own in the interface language, or nothing.
std::optional<QString> ProgramString(unsigned id)
{
    return ProgramResourceSet()->FindString(id, client::UILanguageIndex);
}

// Gives every command of a menu (its submenus' too) its status-bar prompt.
void ApplyPrompts(const QWidget& menu)
{
    // Submenus are walked recursively; an item with no command, or with id 0, is passed over.
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu())
            ApplyPrompts(*sub);
        else if (const std::optional<unsigned> id = ui::CommandOf(*action); id && *id != 0)
            action->setStatusTip(QString::fromStdU16String(MainWindow::GetCommandPrompt(*id)).section(u'\n', 0, 0));
    }
}

// Tells which ids take their prompt from the program's own strings alone. One of these without a
// string gets an empty prompt, while other ids go on to the general resources.
bool IsOwnCommand(unsigned id)
{
    switch (id) {
    case ID_OPTIONS:
    case ID_TRANSLATION_OPTIONS:
    case ID_TRANSLATE:
    case ID_DICTIONARY_LOOKUP:
    case ID_SHOW_DICTIONARIES:
    case ID_HIDE_WINDOW:
    case ID_TIP_OF_THE_DAY:
    case ID_HOT_KEY:
    case ID_SHARED_OPTIONS:
    case ID_CLEAR_ALL:
        return true;
    default:
        return false;
    }
}

} // namespace

void UseProgramResources()
{
    // The static limits this to one registration, however often the function is called.
    static const bool added = [] {
        ui::AddResourceSet(ProgramResourceSet());
        return true;
    }();
    (void)added;
}

std::u16string GetStandardCommandPrompt(unsigned id)
{
    // The sixteen ids of this range share the prompt of the first: 57620 is looked up as 57616.
    if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST)
        id = ID_FILE_MRU_FIRST;
    if (const std::optional<QString> own = ProgramString(id))
        return own->toStdU16String();
    return ui::LoadStringOrEmpty(id).toStdU16String();
}

std::u16string MainWindow::GetCommandPrompt(unsigned id)
{
    // The user-dictionary commands share the first one's prompt, as the dictionaries behind them
    // vary.
    if (id >= kFirstUserDictionaryCommand && id <= kLastUserDictionaryCommand)
        id = kFirstUserDictionaryCommand;
    else if (!IsOwnCommand(id))
        return GetStandardCommandPrompt(id);
    return ProgramString(id).value_or(QString()).toStdU16String();
}

std::u16string MainWindow::GetCommandTip(unsigned id)
{
    const std::u16string prompt = GetCommandPrompt(id);
    const std::size_t lineFeed = prompt.find(u'\n');
    // "Clear\nClear all" gives "Clear all"; a prompt without a line feed gives an empty tip.
    return lineFeed == std::u16string::npos ? std::u16string() : prompt.substr(lineFeed + 1);
}

bool MainWindow::TranslatesAutomatically() const
{
    // A window that does not stand alone translates automatically whatever the preference says.
    return !standAlone_ || ProgramPreferences()->Get(kAutoTranslate);
}

void MainWindow::UpdateMenuBar()
{
    if (!frame_)
        return;
    // Stays empty when the menu bar is switched off; the frame is given the empty node and the bar
    // is hidden at the end.
    xml::Node menu;
    if (GetShowMenuBar()) {
        const unsigned id = TranslatesAutomatically() ? kMainMenuAutomatic : kMainMenuOnRequest;
        menu = ui::FindResourceByName(ui::ResourceSet::Menu, ui::ResourceName(id, client::UILanguageIndex));
    }
    ui::FrameWindow* frame = Frame();
    frame->ShowMenu(menu);
    QMenuBar* bar = frame->menuBar();
    // Comes after ShowMenu, because the prompts are set on the actions the bar holds at that
    // moment.
    ApplyPrompts(*bar);
    bar->setVisible(static_cast<bool>(menu));
}

MainWindowEditView* MainWindow::FocusedPane() const
{
    for (MainWindowEditView* pane : {sourcePane_, ResultPane()}) {
        if (pane != nullptr && pane->hasFocus())
            return pane;
    }
    // Null is a normal answer, since the focus may be elsewhere; callers have to test for it.
    return nullptr;
}

void MainWindow::ShowPaneContextMenu()
{
    if (!showContextMenu || !frame_)
        return;
    const std::unique_ptr<QMenu> popup = BuildPaneContextMenu();
    if (!popup)
        return;
    const QList<QAction*> items = popup->actions();
    // The position counts from zero, so the menu needs at least 13 items to have one there. The
    // submenu is taken out, not greyed, when no word can be added.
    if (items.size() > kUserDictionaryPosition && !CanAddSelectedWord())
        popup->removeAction(items[kUserDictionaryPosition]);
    AppendAlternatesMenu(*popup);
    TrackPaneContextMenu(*popup);
}

std::unique_ptr<QMenu> MainWindow::BuildPaneContextMenu()
{
    const xml::Node resource =
        ui::FindResourceByName(ui::ResourceSet::Menu, ui::ResourceName(kPaneContextMenu, client::UILanguageIndex));
    // The lambda asks the frame for its route at each call instead of holding on to one. The
    // result may be null, which ShowPaneContextMenu tests.
    std::unique_ptr<QMenu> popup = ui::BuildPopupMenu(resource, 0, [this]() -> ui::CommandTarget& {
        return Frame()->Route();
    });
    if (popup)
        ApplyPrompts(*popup);
    return popup;
}

void MainWindow::TrackPaneContextMenu(QMenu& popup)
{
    // OnInitMenuPopup recognises the context menu by this pointer. It is reset on both ways out,
    // because ShowPaneContextMenu destroys the popup soon afterwards and the pointer would dangle.
    trackedContextMenu_ = &popup;
    try {
        Frame()->TrackPopupMenu(popup, contextMenuPoint_);
    } catch (...) {
        trackedContextMenu_ = nullptr;
        throw;
    }
    trackedContextMenu_ = nullptr;
}

void MainWindow::OnInitMenuPopup(QMenu& popup, int /*index*/, bool /*systemMenu*/)
{
    if (&popup == trackedContextMenu_) {
        // The items have to be updated before the disabled ones are removed, or the removal would
        // go by outdated states.
        ui::UpdateActions(popup.actions(), Frame()->Route());
        client::RemoveDisabledMenuItems(popup);
    }
    FillLookupDictionaryMenu(popup);
    FillUserDictionaryMenu(popup);
}

void MainWindow::FillLookupDictionaryMenu(QMenu& popup)
{
    QList<QAction*> items = popup.actions();
    // The menu is known by its first item, which stays in place; the items after it are rebuilt
    // from lookupDictionaries_.
    if (items.isEmpty() || ui::CommandOf(*items.front()) != ID_DICTIONARY_LOOKUP)
        return;
    for (qsizetype i = 1; i < items.size(); ++i) {
        popup.removeAction(items[i]);
        delete items[i];
    }
    // Only the first ten components have a command of their own.
    const std::size_t count = std::min<std::size_t>(lookupDictionaries_.size(), kLookupCommandCount);
    for (std::size_t i = 0; i < count; ++i) {
        // The components get the letters A, B, C and so on as access keys: for the third, i is 2
        // and the text ends in "(&C)".
        const QString text = QStringLiteral("%1(&%2)")
                                 .arg(QString::fromStdString(lookupDictionaries_[i].menuText))
                                 .arg(QChar(u'A' + static_cast<char16_t>(i)));
        // OnLookupDictionaryComponent subtracts the same base to get the index back, so the items
        // have to keep the order of lookupDictionaries_.
        const unsigned id = kFirstLookupCommand + static_cast<unsigned>(i);
        QAction* action = ui::MakeCommandAction(id, text, &popup);
        action->setStatusTip(QString::fromStdU16String(GetCommandPrompt(id)).section(u'\n', 0, 0));
        popup.addAction(action);
    }
}

bool MainWindow::IsPinned()
{
    return ProgramPreferences()->Get(kWindowPinned);
}

void MainWindow::SetPinned(bool pinned)
{
    ProgramPreferences()->Set(kWindowPinned, pinned);
}

void MainWindow::TogglePinned()
{
    // The state is held in the preferences alone, so this toggle and the item's check mark read
    // the same value.
    SetPinned(!IsPinned());
}

// The options sheet that the command opens is not offered yet, so the item stays grey.
void MainWindow::UpdateHotKeyItem(ui::CmdUI& item)
{
    const unsigned text = ProgramPreferences()->Get(kUseHotKey) ? ID_EDIT_HOT_KEY_TEXT : ID_ADD_HOT_KEY_TEXT;
    item.SetText(ProgramString(text).value_or(QString()));
    item.Enable(false);
}

// Chooses the pane for both the command and its update rule, so the item is enabled by the text
// that would be cleared. May be null when there is no source pane.
MainWindowEditView* MainWindow::ClearAllTarget() const
{
    MainWindowEditView* result = ResultPane();
    if (result != nullptr && (ShowsResultOnly() || result->hasFocus()))
        return result;
    return sourcePane_;
}

void MainWindow::ClearAll()
{
    // Stopped before the text goes, so that a running translation does not write into the cleared
    // pane.
    StopTranslation();
    MainWindowEditView* pane = ClearAllTarget();
    if (pane == nullptr)
        return;
    pane->SetPaneText(u"");
    pane->GetUndoHandler().Commit();
    // These copies belong to the source text, so they go with it; clearing the result pane leaves
    // them.
    if (pane == sourcePane_) {
        cachedSource_.clear();
        engineSource_.clear();
    }
    // The correspondences describe text that is now gone. They are dropped before the highlight
    // updates below, which look the selection up again.
    record_.Clear();
    HideHoverWindow();
    if (sourcePane_ != nullptr)
        sourcePane_->UpdateCorrespondenceHighlight(false);
    if (MainWindowEditView* result = ResultPane(); result != nullptr && result != pane)
        result->UpdateCorrespondenceHighlight(false);
}

void MainWindow::UpdateClearAll(ui::CmdUI& item)
{
    const MainWindowEditView* pane = ClearAllTarget();
    item.Enable(pane != nullptr && !pane->GetPaneText().empty());
}

void MainWindow::OpenSharedOptions()
{
    // A failure is reported here and does not pass out of the command handler.
    try {
        client::OpenSharedSettingsEditor();
    } catch (...) {
        client::ReportCaughtException(std::current_exception());
    }
}

void MainWindow::HideTaskBarIcon()
{
    ProgramPreferences()->Set(kTaskBarIcon, false);
}

void MainWindow::HideWindow()
{
    if (frame_)
        Frame()->hide();
}

void MainWindow::ShowAbout()
{
    client::CAboutDlg(Frame()).DoModal();
}

void MainWindow::AddMenuCommands(ui::CommandTarget& target)
{
    target.OnCommand(ID_PIN, [this] { TogglePinned(); });
    target.OnUpdateCommand(ID_PIN, [](ui::CmdUI& item) {
        item.Enable(true);
        item.SetCheck(IsPinned() ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
    });
    target.OnCommand(ID_HIDE_TASK_BAR_ICON, [this] { HideTaskBarIcon(); });
    target.OnCommand(ID_HIDE_WINDOW, [this] { HideWindow(); });
    target.OnCommand(ID_TIP_OF_THE_DAY, [] {});
    target.OnUpdateCommand(ID_HOT_KEY, [this](ui::CmdUI& item) { UpdateHotKeyItem(item); });
    target.OnCommand(ID_SHOW_PANE_CONTEXT_MENU, [this] { ShowPaneContextMenu(); });
    target.OnCommand(ID_SHARED_OPTIONS, [] { OpenSharedOptions(); });
    target.OnCommand(ID_APP_ABOUT, [this] { ShowAbout(); });
    target.OnCommand(ID_FILE_SAVE_AS, [this] { SaveAs(); });
    target.OnUpdateCommand(ID_FILE_SAVE_AS, [this](ui::CmdUI& item) { UpdateSaveAs(item); });
    target.OnCommand(ID_HELP, [this] { ShowHelp(); });
    target.OnCommand(ID_CLEAR_ALL, [this] { ClearAll(); });
    target.OnUpdateCommand(ID_CLEAR_ALL, [this](ui::CmdUI& item) { UpdateClearAll(item); });
    // These groups add their handlers to the same target; AddLookupCommands also registers the
    // interfaces that its commands need.
    AddLookupCommands(target);
    AddOptionsCommands(target);
}

} // namespace quick
