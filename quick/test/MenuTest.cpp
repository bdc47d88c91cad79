/*
 * Checks the program's menus in three languages: titles, commands, prompts, item states and what
 * running a command does. Menus are taken either from a live window's frame or built detached from
 * a resource node that Menu() finds. The language and the preferences that shape a menu are set
 * before it is built, while states that handlers supply are read after Open() or UpdateActions()
 * has run those handlers. Context menus are really shown: a MenuWatch made beforehand notes the
 * titles and closes the menu. Commands run through the frame's route, so those that act on a pane
 * depend on the keyboard focus.
 */
#include "quick/test/Fixture.h"
#include "quick/test/WindowFixture.h"

#include "client/engine/widgets/EngineChooserStatusBar.h"
#include "client/framework/controls/EditCommands.h"
#include "client/framework/test/ComponentRegistry.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Resources.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace quick {
namespace {

using client::testing::ComponentRegistry;
using testing::WindowFixture;

// The interface language of the client layer and of the resources, for one test.
class InterfaceLanguage {
public:
    // saved_ reads the resource language in the initialiser list, before the body replaces it.
    // Read any later, it would hold index and the destructor would restore nothing.
    explicit InterfaceLanguage(int index) : client_(index), saved_(ui::ResourceLanguage())
    {
        ui::SetResourceLanguage(index);
    }
    // The resource language goes back first; client_ is destroyed after this body and ends the
    // client layer's scope.
    ~InterfaceLanguage() { ui::SetResourceLanguage(saved_); }

private:
    client::testing::LanguageScope client_;
    int saved_;
};

// Takes any widget with actions, so it serves menu bars and popups alike. A separator reads as
// "-", and the texts keep their ampersands and the shortcut after the tab.
std::vector<std::u16string> Titles(const QWidget& menu)
{
    std::vector<std::u16string> titles;
    for (const QAction* action : menu.actions())
        titles.push_back(action->isSeparator() ? u"-" : action->text().toStdU16String());
    return titles;
}

// The index counts the titles now on the bar, so it shifts when the Translation menu is there, and
// it must be within range. The result is null for an item without a popup.
QMenu* TopMenu(ui::FrameWindow& frame, int index)
{
    return frame.menuBar()->actions().at(index)->menu();
}

// Runs what opening a popup runs: its preparation, then its items' update handlers.
void Open(QMenu& popup)
{
    // Emitting the signal runs what is connected to it without showing the popup, so nothing has
    // to be closed afterwards.
    Q_EMIT popup.aboutToShow();
}

// Brings in the program's resources before looking, so a test can call it without making a window
// first.
xml::Node Menu(unsigned id, int language)
{
    UseProgramResources();
    return ui::FindResourceByName(ui::ResourceSet::Menu, ui::ResourceName(id, language));
}

class MenuTest : public WindowFixture {};

// The texts of the first top-level menu shown; the menu is closed once seen.
class MenuWatch : public QObject {
public:
    // The filter sits on the application because the menu to watch does not exist yet. A watch has
    // to be alive before the menu is requested.
    MenuWatch() { qApp->installEventFilter(this); }
    ~MenuWatch() override { qApp->removeEventFilter(this); }

    // Stays empty until a menu has been shown, which is how a test tells that none appeared. The
    // position in at means something only once this is set.
    std::optional<std::vector<std::u16string>> seen;
    QPoint at;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(object);
        // Only a menu without a parent widget counts, and only the first one, so a watch serves
        // for one menu and a new request needs a new watch.
        if (event->type() == QEvent::Show && menu != nullptr && menu->parentWidget() == nullptr && !seen) {
            seen = Titles(*menu);
            at = menu->pos();
            // Queued so that the menu closes after its show event is finished, not in the middle
            // of it. A menu that runs its own event loop receives the call there and returns to
            // its caller.
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        }
        // The event is only observed; returning true would keep it from the menu.
        return false;
    }
};

// A right-button context menu request on the pane, at a point of its text area.
void RequestContextMenu(MainWindowEditView& pane)
{
    // A scroll area gets its context menu events through the viewport. The event carries the same
    // point twice, local and global, and the two have to agree.
    QWidget* area = pane.viewport();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(area, &request);
}

// The titles a menu bar must have for one language, with automatic translation on or off.
struct MenuBarCase {
    int language;
    bool automatic;
    std::vector<std::u16string> titles;
};

// The cases are given no name function, so their tests are only numbered; this text is what tells
// them apart in a failure.
void PrintTo(const MenuBarCase& c, std::ostream* out)
{
    *out << "language " << c.language << (c.automatic ? " automatic" : " on request");
}

class MenuBars : public WindowFixture, public ::testing::WithParamInterface<MenuBarCase> {};

TEST_P(MenuBars, FollowTheLanguageAndAutomaticTranslationAndOfferResidentInTheOptions)
{
    const MenuBarCase& c = GetParam();
    InterfaceLanguage language(c.language);
    GlancePrefFile().Set(kAutoTranslate, c.automatic);
    ui::FrameWindow& frame = *Window().Frame();
    EXPECT_EQ(Titles(*frame.menuBar()), c.titles);
    EXPECT_FALSE(frame.menuBar()->isHidden());
    // The bar for translation on request has a Translation menu at index 2, which moves the
    // options from 2 to 3.
    QMenu* options = TopMenu(frame, c.automatic ? 2 : 3);
    ASSERT_NE(ui::FindCommand(*options, ID_RESIDENT), nullptr);
    // Translate belongs to the bar only when translation is on request, and even then it is not
    // among the options.
    ASSERT_EQ(ui::FindCommand(*options, ID_TRANSLATE) != nullptr, false);
    EXPECT_EQ(ui::FindCommand(*frame.menuBar(), ID_TRANSLATE) != nullptr, !c.automatic);
    // The update handlers run here; before that the enabled and checked states of the item say
    // nothing.
    Open(*options);
    QAction* resident = ui::FindCommand(*options, ID_RESIDENT);
    EXPECT_TRUE(resident->isEnabled());
    EXPECT_EQ(resident->isChecked(), MainWindow::IsResident());
}

// In each language the second case differs from the first by one title, the translation menu in
// third place.
INSTANTIATE_TEST_SUITE_P(
    Languages, MenuBars,
    ::testing::Values(MenuBarCase{0, true, {u"&File", u"&Edit", u"&Options", u"&Help"}},
                      MenuBarCase{0, false, {u"&File", u"&Edit", u"&Translation", u"&Options", u"&Help"}},
                      MenuBarCase{1, true, {u"ファイル(&F)", u"編集(&E)", u"オプション(&O)", u"ヘルプ(&H)"}},
                      MenuBarCase{1, false, {u"ファイル(&F)", u"編集(&E)", u"翻訳(&T)", u"オプション(&O)", u"ヘルプ(&H)"}},
                      MenuBarCase{2, true, {u"&Archivo", u"&Edición", u"&Opciones", u"Ay&uda"}},
                      MenuBarCase{2, false, {u"&Archivo", u"&Edición", u"&Traducción", u"&Opciones", u"Ay&uda"}}));

TEST_F(MenuTest, TheMenuBarGoesWithShowMenuBarAndComesBackWithIt)
{
    GlancePrefFile().Set(kShowMenuBar, false);
    ui::FrameWindow& frame = *Window().Frame();
    // Turning the bar off both empties and hides it. isHidden() is asked because isVisible() would
    // be false anyway while the frame is not shown.
    EXPECT_TRUE(frame.menuBar()->actions().isEmpty());
    EXPECT_TRUE(frame.menuBar()->isHidden());
    // The bar is filled again on the same frame, so the reference stays good. Four titles make it
    // the bar for automatic translation.
    window->SetShowMenuBar(true);
    EXPECT_EQ(frame.menuBar()->actions().size(), 4);
    EXPECT_FALSE(frame.menuBar()->isHidden());
}

TEST_F(MenuTest, TheClearItemsReadAsEachMenuHasThem)
{
    // The temporary popup lives until the end of this statement, long enough for the text to be
    // copied out. The action itself must not be kept.
    const QString clearAll = ui::FindCommand(*ui::BuildPopupMenu(Menu(kPaneContextMenu, 0), 0, {}), ID_CLEAR_ALL)->text();
    EXPECT_EQ(clearAll, QStringLiteral("Cla&er All\tCtrl+K"));
    // The same commands are worded differently from menu to menu: the mnemonic of Clear All is e
    // here as in the popup but placed in another spelling, and the plain clear command reads
    // Delete on this bar and Clear on the automatic one. Sharing one text between them would break
    // this.
    const std::unique_ptr<QMenuBar> onRequest = ui::BuildMenuBar(Menu(kMainMenuOnRequest, 0), {});
    EXPECT_EQ(ui::FindCommand(*onRequest, ID_CLEAR_ALL)->text(), QStringLiteral("Cl&ear All\tCtrl+K"));
    EXPECT_EQ(ui::FindCommand(*onRequest, client::ID_EDIT_CLEAR)->text(), QStringLiteral("De&lete"));
    const std::unique_ptr<QMenuBar> automatic = ui::BuildMenuBar(Menu(kMainMenuAutomatic, 0), {});
    EXPECT_EQ(ui::FindCommand(*automatic, client::ID_EDIT_CLEAR)->text(), QStringLiteral("C&lear"));
}

// The parameter is the language index, used both for the resources and for InterfaceLanguage.
class EveryLanguage : public WindowFixture, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLanguage, TheContextMenuHoldsTheUserDictionaryPopupAtTwelveAndTheLookUpLast)
{
    const std::unique_ptr<QMenu> popup = ui::BuildPopupMenu(Menu(kPaneContextMenu, GetParam()), 0, {});
    ASSERT_NE(popup, nullptr);
    const QList<QAction*> items = popup->actions();
    // Separators count as items, so 12 and 13 are the last two places of the fourteen.
    ASSERT_EQ(items.size(), 14);
    ASSERT_NE(items[12]->menu(), nullptr);
    EXPECT_EQ(ui::CommandOf(*items[12]->menu()->actions().front()), kFirstUserDictionaryCommand);
    QMenu* lookUp = items[13]->menu();
    // Only the Japanese menu has a popup in the last place, with a single item in the resource;
    // the other languages have a plain command there.
    if (GetParam() == ui::kJapanese) {
        ASSERT_NE(lookUp, nullptr);
        EXPECT_EQ(items[13]->text(), QStringLiteral("辞書引き"));
        EXPECT_EQ(Titles(*lookUp).size(), 1u);
        EXPECT_EQ(ui::CommandOf(*lookUp->actions().front()), ID_DICTIONARY_LOOKUP);
    } else {
        EXPECT_EQ(lookUp, nullptr);
        EXPECT_EQ(ui::CommandOf(*items[13]), ID_DICTIONARY_LOOKUP);
    }
}

TEST_P(EveryLanguage, TheTaskBarMenuHoldsItsCommandsAndThePairPopup)
{
    const std::unique_ptr<QMenu> popup = ui::BuildPopupMenu(Menu(kTaskBarMenu, GetParam()), 0, {});
    ASSERT_NE(popup, nullptr);
    // Flattens the menu to one number per item: 0 for a separator, the first command inside for a
    // popup, and its own command for the rest. An item without a command gives 1, which is not in
    // the expected list and so fails.
    std::vector<unsigned> commands;
    for (const QAction* action : popup->actions()) {
        if (action->isSeparator())
            commands.push_back(0);
        else if (action->menu() != nullptr)
            commands.push_back(ui::CommandOf(*action->menu()->actions().front()).value_or(1));
        else
            commands.push_back(ui::CommandOf(*action).value_or(1));
    }
    EXPECT_EQ(commands, (std::vector<unsigned>{ID_RESIDENT, 0, 57670, 57664, 0, ID_HOT_KEY, 0, ID_OPTIONS,
                                               ID_SHARED_OPTIONS, 0, 5200, 0, ID_APP_EXIT}));
}

TEST_P(EveryLanguage, EveryOwnCommandHasAPromptAndTheUserDictionariesShareOne)
{
    InterfaceLanguage language(GetParam());
    for (unsigned id : {ID_OPTIONS, ID_TRANSLATION_OPTIONS, ID_TRANSLATE, ID_DICTIONARY_LOOKUP, ID_SHOW_DICTIONARIES,
                        ID_HIDE_WINDOW, ID_TIP_OF_THE_DAY, ID_HOT_KEY, ID_SHARED_OPTIONS, ID_CLEAR_ALL,
                        kFirstUserDictionaryCommand, client::kEngineChooserButtonId,
                        client::kStyleChooserButtonId, 815u})
        EXPECT_FALSE(MainWindow::GetCommandPrompt(id).empty()) << id;
    // One prompt serves the whole range of user dictionary commands: a number inside it and the
    // last one give the same text as the first.
    EXPECT_EQ(MainWindow::GetCommandPrompt(5150), MainWindow::GetCommandPrompt(kFirstUserDictionaryCommand));
    EXPECT_EQ(MainWindow::GetCommandPrompt(kLastUserDictionaryCommand),
              MainWindow::GetCommandPrompt(kFirstUserDictionaryCommand));
    // These two standard commands share a prompt as well. One without a text of the program's own
    // falls back to the string resource of its number, and an unknown number such as 4999 gives an
    // empty text, not an error.
    EXPECT_EQ(MainWindow::GetCommandPrompt(57631), MainWindow::GetCommandPrompt(57616));
    EXPECT_FALSE(MainWindow::GetCommandPrompt(57616).empty());
    EXPECT_EQ(MainWindow::GetCommandPrompt(57665), ui::LoadStringOrEmpty(57665).toStdU16String())
        << "a standard command keeps the layer's prompt";
    EXPECT_TRUE(MainWindow::GetCommandPrompt(4999).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage, ::testing::Values(0, 1, 2));

// A prompt holds two texts parted by a line break: the first for the status bar, the second for
// the tool tip. Either may be empty.
struct PromptCase {
    int language;
    unsigned id;
    std::u16string status;
    std::u16string tip;
};

void PrintTo(const PromptCase& c, std::ostream* out)
{
    *out << "language " << c.language << " command " << c.id;
}

class Prompts : public WindowFixture, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(Prompts, SplitIntoTheStatusTextAndTheToolTip)
{
    const PromptCase& c = GetParam();
    InterfaceLanguage language(c.language);
    // Made after the language is set, because the status text is asked of its frame.
    Window();
    EXPECT_EQ(window->Frame()->GetMessageString(c.id).toStdU16String(), c.status);
    EXPECT_EQ(MainWindow::GetCommandTip(c.id), c.tip);
    // The break is there only when a tip follows. Command 5001 has no tip, so its prompt is the
    // status text alone; command 815 has only a tip, so its prompt begins with the break.
    EXPECT_EQ(MainWindow::GetCommandPrompt(c.id), c.tip.empty() ? c.status : c.status + u"\n" + c.tip);
}

// The Japanese status text of 57345 is one wide space, U+3000, and not an empty string. Commands
// 813 to 815 have a tip but no status text.
INSTANTIATE_TEST_SUITE_P(
    Table, Prompts,
    ::testing::Values(
        PromptCase{0, 5001, u"Configure how Glance will behave", u""},
        PromptCase{0, 5004, u"Lookup the selected word in all the dictionaries loaded for this document",
                   u"Lookup word in Dictionaries"},
        PromptCase{0, 5012, u"Edit options for all Quillmark products.", u"Quillmark Shared Options"},
        PromptCase{0, 5123, u"Add the selected word to the given User Dictionary", u"Add Word to UD"},
        PromptCase{0, 815, u"", u"Configure Translation Engine"},
        PromptCase{0, 57345, u"For Help, press F1", u""},
        PromptCase{1, 57345, u"\u3000", u""}, PromptCase{1, 813, u"", u"翻訳エンジンの選択"},
        PromptCase{1, 5013, u"すべてのテキストをクリアします", u""},
        PromptCase{1, 5005, u"現在の文書で使う辞書の一覧を編集します", u"辞書のオプション"},
        PromptCase{2, 5003, u"Traduce", u""}, PromptCase{2, 814, u"", u"Elegir opción de traducción"},
        PromptCase{2, 5100, u"Agrega la palabra seleccionada al diccionario de usuario indicado",
                   u"Agregar palabra al DU"},
        PromptCase{2, 57345, u"Para obtener ayuda, presione F1", u""}));

TEST_F(MenuTest, TheMenuItemsShowTheProgramsPrompts)
{
    ui::FrameWindow& frame = *Window().Frame();
    // Only the first half of a prompt becomes the status tip. The look-up item checked next has a
    // tool tip text too, and that must not appear here.
    EXPECT_EQ(ui::FindCommand(*frame.menuBar(), ID_CLEAR_ALL)->statusTip(), QStringLiteral("Clear all text"));
    EXPECT_EQ(ui::FindCommand(*frame.menuBar(), ID_DICTIONARY_LOOKUP)->statusTip(),
              QStringLiteral("Lookup the selected word in all the dictionaries loaded for this document"));
}

TEST_F(MenuTest, TheJapaneseLookUpPopupListsTheComponentsLetteredAndAtMostTen)
{
    ComponentRegistry components;
    // Twelve components are installed, two more than the popup takes. Their order numbers run from
    // 1 to 12, so Dictionary2 comes before Dictionary10, which sorting by name would reverse.
    for (int i = 0; i < 12; ++i) {
        const std::string progId = "Test.Dictionary" + std::to_string(i);
        components.RegisterClass(progId);
        const std::string entry = ComponentRegistry::Entry(progId, "LookupDictionary", "1");
        ComponentRegistry::SetNumber(HKEY_LOCAL_MACHINE, entry, "Order", static_cast<std::uint32_t>(i + 1));
        // The second component gets an empty menu text, to show that it keeps its place and its
        // letter.
        ComponentRegistry::SetText(HKEY_LOCAL_MACHINE, entry, "MenuText", i == 1 ? "" : "Dict" + std::to_string(i));
    }
    InterfaceLanguage language(ui::kJapanese);
    ui::FrameWindow& frame = *Window().Frame();
    QMenu* lookUp = ui::FindPopupStartingWith(*frame.menuBar(), ID_DICTIONARY_LOOKUP);
    ASSERT_NE(lookUp, nullptr);
    Open(*lookUp);
    // Opened twice on purpose: the second opening must replace the components added by the first,
    // not append them again.
    Open(*lookUp);
    // The fixed item comes first, then ten components lettered A to J. The one without a text
    // shows only its letter, and Dict10 and Dict11 are left out.
    const std::vector<std::u16string> expected = {u"辞書引き(&L)\tCtrl+L", u"Dict0(&A)", u"(&B)", u"Dict2(&C)",
                                                  u"Dict3(&D)", u"Dict4(&E)", u"Dict5(&F)", u"Dict6(&G)",
                                                  u"Dict7(&H)", u"Dict8(&I)", u"Dict9(&J)"};
    EXPECT_EQ(Titles(*lookUp), expected);
    const QList<QAction*> items = lookUp->actions();
    // Commands follow the position in the list: item 1 has kFirstLookupCommand and item 10 has
    // that plus 9.
    for (qsizetype i = 1; i < items.size(); ++i)
        EXPECT_EQ(ui::CommandOf(*items[i]), kFirstLookupCommand + static_cast<unsigned>(i - 1));
}

TEST_F(MenuTest, AnEnglishLookUpItemStaysAlone)
{
    ComponentRegistry components;
    components.RegisterClass("Test.Thesaurus");
    ComponentRegistry::SetNumber(HKEY_LOCAL_MACHINE, ComponentRegistry::Entry("Test.Thesaurus", "LookupDictionary", "1"),
                                 "Order", 1);
    ui::FrameWindow& frame = *Window().Frame();
    QMenu* edit = TopMenu(frame, 1);
    // A look-up component is installed, so the Edit menu would have something to add when opened;
    // the titles have to stay as they are.
    const std::vector<std::u16string> before = Titles(*edit);
    Open(*edit);
    EXPECT_EQ(Titles(*edit), before);
}

TEST_F(MenuTest, SharedOptionsWithoutTheEditorInstalledIsReportedToTheUser)
{
    ui::FrameWindow& frame = *Window().Frame();
    ASSERT_TRUE(alerts.shown.empty());
    // The command counts as handled even though the editor cannot be opened, and the alert is what
    // tells the user.
    EXPECT_TRUE(ui::RunCommand(frame.Route(), ID_SHARED_OPTIONS, ui::CommandSource::Menu));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    EXPECT_NE(alerts.shown[0].text.find(u"applet"), std::u16string::npos) << "the alert says what is missing";
}

TEST_F(MenuTest, PinFlipsWindowPinnedAndShowsIt)
{
    ui::FrameWindow& frame = *Window().Frame();
    // The test starts from a pinned window, so the first run of the command must unpin it and the
    // second must pin it again.
    ASSERT_TRUE(MainWindow::IsPinned());
    ui::RunCommand(frame.Route(), ID_PIN, ui::CommandSource::Posted);
    EXPECT_FALSE(GlancePrefFile().Get(kWindowPinned));
    // Asks the route for the state of the item as a menu would, to show that the check mark
    // follows the stored preference.
    ui::CmdUI item(ID_PIN);
    item.DoUpdate(frame.Route(), true);
    EXPECT_EQ(item.CheckState(), ui::CmdUI::Unchecked);
    ui::RunCommand(frame.Route(), ID_PIN, ui::CommandSource::Posted);
    EXPECT_TRUE(GlancePrefFile().Get(kWindowPinned));
}

// The text points to a literal, which lives as long as the program. It is compared with a
// std::u16string, so the characters count and not the pointer.
struct HotKeyTextCase {
    int language;
    bool useHotKey;
    const char16_t* text;
};

void PrintTo(const HotKeyTextCase& c, std::ostream* out)
{
    *out << "language " << c.language << (c.useHotKey ? " with" : " without") << " a hot key";
}

class HotKeyItem : public WindowFixture, public ::testing::WithParamInterface<HotKeyTextCase> {};

TEST_P(HotKeyItem, ReadsUseHotKeyEachTimeItsMenuOpens)
{
    InterfaceLanguage language(GetParam().language);
    Window();
    // Written after the window was made, so a value remembered from its creation would give the
    // wrong text in one of the two cases.
    GlancePrefFile().Set(kUseHotKey, GetParam().useHotKey);
    // The builder takes a function that returns the command target. The function uses window,
    // which has to outlive the popup, and the popup is a local that goes first.
    const std::unique_ptr<QMenu> popup =
        ui::BuildPopupMenu(Menu(kTaskBarMenu, GetParam().language), 0, [this]() -> ui::CommandTarget& {
            return window->Frame()->Route();
        });
    // Runs the update handlers on the detached popup; this is the step that chooses between the
    // add and the edit wording.
    ui::UpdateActions(popup->actions(), window->Frame()->Route());
    EXPECT_EQ(ui::FindCommand(*popup, ID_HOT_KEY)->text().toStdU16String(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Languages, HotKeyItem,
                         ::testing::Values(HotKeyTextCase{0, true, u"Edit Hot &Key..."},
                                           HotKeyTextCase{0, false, u"Add Hot &Key..."},
                                           HotKeyTextCase{1, true, u"ホット キーの編集(&K)..."},
                                           HotKeyTextCase{1, false, u"ホット キーの追加(&K)..."},
                                           HotKeyTextCase{2, true, u"Modificar tecla de &acceso..."},
                                           HotKeyTextCase{2, false, u"Agregar tecla de &acceso..."}));

class ContextMenu : public MenuTest {
protected:
    // A shown window with text selected in its focused source pane and text on the clipboard.
    MainWindowEditView& SelectedSource()
    {
        Window().SetSourceText(u"Red fox.");
        window->ShowMainWindow();
        window->Frame()->activateWindow();
        // Lets the activation of the window arrive before the focus is set, since a widget has the
        // keyboard focus only in an active window.
        QCoreApplication::processEvents();
        MainWindowEditView& pane = *window->SourcePane();
        pane.setFocus();
        // Selects the first three characters, "Red", which gives Cut and Copy something to act on;
        // the clipboard text does the same for Paste.
        pane.SetSelection(0, 3);
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        return pane;
    }
};

TEST_F(ContextMenu, LeavesOutWhatCannotRunAndTheSeparatorsAroundIt)
{
    MainWindowEditView& pane = SelectedSource();
    ASSERT_TRUE(pane.hasFocus());
    MenuWatch watch;
    RequestContextMenu(pane);
    ASSERT_TRUE(watch.seen);
    // Eleven of the fourteen items of the resource remain. No separator is left at either end or
    // next to another one.
    EXPECT_EQ(*watch.seen, (std::vector<std::u16string>{u"Cu&t\tCtrl+X", u"&Copy\tCtrl+C", u"&Paste\tCtrl+V",
                                                        u"C&lear", u"-", u"Select &All\tCtrl+A", u"-",
                                                        u"Cla&er All\tCtrl+K", u"-", u"Add Word to UD",
                                                        u"Dictionary &Lookup\tCtrl+L"}));
    EXPECT_EQ(watch.at, pane.viewport()->mapToGlobal(QPoint(5, 5))) << "the menu opens where the pane was pressed";
}

TEST_F(ContextMenu, InJapaneseReadsItsOwnTexts)
{
    // Only the client layer's language is set here, not the one of the resources as
    // InterfaceLanguage would do, and the context menu has to follow it.
    client::testing::LanguageScope language{ui::kJapanese};
    MainWindowEditView& pane = SelectedSource();
    MenuWatch watch;
    RequestContextMenu(pane);
    ASSERT_TRUE(watch.seen);
    EXPECT_EQ(watch.seen->front(), u"切り取り(&T)\tCtrl+X");
    // Without four entries the step back from the end below would leave the vector.
    ASSERT_GE(watch.seen->size(), 4u);
    EXPECT_EQ(std::vector<std::u16string>(watch.seen->end() - 4, watch.seen->end()),
              (std::vector<std::u16string>{u"すべてクリア(&E)\tCtrl+K", u"-", u"ユーザー辞書に単語を登録", u"辞書引き"}))
        << "the look-up popup stays to list the look-up components";
}

TEST_F(ContextMenu, OffersTheUserDictionarySubmenuOnlyForASelectionWhenAddingWordsHasAHandler)
{
    MainWindowEditView& pane = SelectedSource();
    // The handler does nothing; it is enough that the command has one.
    window->Frame()->OnCommand(kFirstUserDictionaryCommand, [] {});
    // Both rounds use the same window and pane and differ only in the selection, where 0 to 0
    // selects nothing. The watch is made inside the loop because it keeps only the first menu it
    // sees.
    for (const bool selected : {true, false}) {
        pane.SetSelection(0, selected ? 3 : 0);
        MenuWatch watch;
        RequestContextMenu(pane);
        ASSERT_TRUE(watch.seen);
        const bool offered =
            std::find(watch.seen->begin(), watch.seen->end(), u"Add Word to UD") != watch.seen->end();
        EXPECT_EQ(offered, selected);
    }
}

TEST_F(ContextMenu, IsNotShownWhenTheFlagIsClear)
{
    MainWindowEditView& pane = SelectedSource();
    window->showContextMenu = false;
    MenuWatch watch;
    RequestContextMenu(pane);
    // Gives a menu that was merely queued the chance to show, so that seeing none is not just a
    // matter of timing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(watch.seen);
}

TEST_F(MenuTest, ClearAllEmptiesThePaneWithTheFocusAndTheSentenceList)
{
    Window().SetSourceText(testing::kSourcePane);
    Translate();
    // Whole sentences are written, and not bare characters, because only they fill the list of
    // correspondences that the command has to empty too.
    for (const auto& sentence : testing::ThreeSentences())
        ASSERT_EQ(Last().WriteSentence(sentence, static_cast<int>(sentence.source.size())), S_OK);
    ASSERT_EQ(window->GetTranslatedText(), testing::kResultPane);
    ASSERT_FALSE(window->Correspondences().Sentences().empty());
    ui::FrameWindow& frame = *window->Frame();
    window->ShowMainWindow();
    frame.activateWindow();
    QCoreApplication::processEvents();
    // The command empties the pane with the focus, so the window had to be shown and activated
    // first. With the focus here the source text must survive.
    window->ResultPane()->setFocus();
    ASSERT_TRUE(window->ResultPane()->hasFocus());
    ui::RunCommand(frame.Route(), ID_CLEAR_ALL, ui::CommandSource::Posted);
    EXPECT_TRUE(window->GetTranslatedText().empty());
    EXPECT_EQ(window->GetSourceText(), testing::kSourcePane);
    EXPECT_TRUE(window->Correspondences().Sentences().empty());
    // The item follows the focused pane: it is disabled now although the source pane still holds
    // text.
    ui::CmdUI item(ID_CLEAR_ALL);
    item.DoUpdate(frame.Route(), true);
    EXPECT_FALSE(item.Enabled()) << "the result pane it would empty is empty";

    window->SourcePane()->setFocus();
    ASSERT_TRUE(window->SourcePane()->hasFocus());
    ui::RunCommand(frame.Route(), ID_CLEAR_ALL, ui::CommandSource::Posted);
    EXPECT_TRUE(window->GetSourceText().empty());
    // Clearing cannot be taken back: the pane has nothing to undo afterwards.
    EXPECT_FALSE(window->SourcePane()->GetUndoHandler().CanUndo());
}

} // namespace
} // namespace quick
