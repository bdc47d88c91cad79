// The back-translation window's commands with a fake engine whose word services are served
// beside it and a fake dictionary browser served through the object layer: the alternatives
// it gathers, the context menu, the user-dictionary submenu, adding a word and looking one up.
#include "roundtrip/test/RetraceFixture.h"

#include "quick/DictionaryBrowserConnection.h"
#include "quick/test/FakeWordServices.h"

#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/widgets/EngineChooserStatusBar.h"
#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "common/services/TranslationPreferencesHelper.h"
// The test entries name a member "slots", which Qt defines as a keyword.
#pragma push_macro("slots")
#undef slots
#include "common/services/test/TestDictionaryObjects.h"
#pragma pop_macro("slots")
#include "common/services/test/TestPreferences.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantArray.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Resources.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <optional>
#include <set>

namespace roundtrip {
namespace {

using client::AlternateWordEntry;
using quick::testing::FakeAlternatives;
using quick::testing::FakeWordServices;

// browserClass serves the fake browser under this class and the ProgID Test.RetraceBrowser, which
// the fixture also gives to the locator's engine.
constexpr CLSID kBrowserClass = {0x6A1E3F51, 0x4D66, 0x4B3B, {0x93, 0x50, 0x2E, 0x8D, 0x94, 0x31, 0x6A, 0xC8}};

// "Red fox runs. " in three words: from the first dictionary of the list, from the second,
// and from no dictionary.
constexpr std::u16string_view kSource = u"Red fox runs. ";
// The tests put the caret in fox, whose translation here is 狐, the single character at index 2.
constexpr std::u16string_view kTranslation = u"赤い狐が走る。";

client::FlatDictSources SentenceWords()
{
    client::FlatDictSources words;
    // Each entry begins with a position in the dictionary list, so {1, 3} means mine.user in the
    // fixture's list.
    words.shared = {{0, 3}, {1, 3}, {99999, 4}};
    // {4, 3, 12, 1} is fox: 3 characters from index 4, part of speech 12, which the fixture names
    // Noun, and entry 1 of `shared`. Its partner {2, 1, 22, 1} is 狐.
    words.sourceWords = {{0, 3, 11, 0}, {4, 3, 12, 1}, {8, 4, 13, 2}};
    words.targetWords = {{0, 2, 21, 0}, {2, 1, 22, 1}, {4, 2, 23, 2}};
    return words;
}

// The source word is fixed to fox because that is where ShowTranslated puts the caret unless told
// otherwise.
AlternateWordEntry Alternative(std::u16string text)
{
    AlternateWordEntry entry;
    entry.srcText = u"fox";
    entry.trgText = std::move(text);
    entry.enabled = true;
    return entry;
}

// A menu's items as text, command and marks.
std::vector<std::u16string> Items(const QMenu& menu)
{
    // An item reads as its text, "=" and its command, then its marks: "狐=5301 checked grey". A
    // separator is "-", and an item without a command, such as a submenu's title, ends in "=0".
    std::vector<std::u16string> items;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            items.push_back(u"-");
            continue;
        }
        items.push_back(action->text().toStdU16String() + u"=" +
                        QString::number(ui::CommandOf(*action).value_or(0)).toStdU16String() +
                        (action->isChecked() ? u" checked" : u"") + (action->isEnabled() ? u"" : u" grey"));
    }
    return items;
}

bool AnyHolds(const std::vector<std::u16string>& items, std::u16string_view text)
{
    // Looks for the text inside each item, so a caller need not know the command or marks that
    // follow it.
    return std::any_of(items.begin(), items.end(), [&](const std::u16string& item) { return item.find(text) != item.npos; });
}

std::u16string Text(IDictionaryLookupResultEntry& entry, HRESULT (IDictionaryLookupResultEntry::*get)(BSTR*))
{
    com::Bstr value;
    EXPECT_EQ((entry.*get)(value.ReleaseAndGetAddressOf()), S_OK);
    return value.String();
}

std::vector<std::u16string> Texts(IDictionaryLookupResultEntry& entry,
                                  HRESULT (IDictionaryLookupResultEntry::*get)(BSTR, VARIANT*))
{
    VARIANT value;
    VariantInit(&value);
    // The name given asks for all inflections at once. The answer is an array inside the VARIANT,
    // so it has to be cleared after reading.
    EXPECT_EQ((entry.*get)(com::Bstr(client::kMatchAllInflectionNames).Get(), &value), S_OK);
    std::vector<std::u16string> texts;
    EXPECT_EQ(com::ReadVariantArray(value, &texts), S_OK);
    VariantClear(&value);
    return texts;
}

// Sets up an engine that offers alternatives, part-of-speech names and user dictionaries, with a
// browser to hand words to. Tests change these fakes before calling ShowTranslated, which makes
// the window and puts the sentence in it.
class RetraceCommandsTest : public testing::RetraceFixture {
protected:
    RetraceCommandsTest()
    {
        // `words` answers for alternatives and features, `services` for part-of-speech names. Each
        // cast picks the base through which the object is passed as IUnknown.
        engine->companions = {com::ComPtr<IUnknown>(static_cast<IAlternateWord3*>(words.Get())),
                              com::ComPtr<IUnknown>(static_cast<IFinePOSInfo*>(services.Get()))};
        locatorState.engines[0].dictionaryBrowserProgID = u"Test.RetraceBrowser";
        // With both features present the add-word commands are enabled; the submenu tests replace
        // this map.
        words->features = {{u"UDs", true}, {u"AddWordToUDCommand", true}};
        // The numbers 11 to 13 are those that SentenceWords gives to Red, fox and runs.
        services->highLevelNames = {{11, u"Adjective"}, {12, u"Noun"}, {13, u"Verb"}};
        services->names = {{11, {u"Adjective", u"Colour"}}, {12, {u"Noun", u"Animal"}}, {13, {u"Verb", nullptr}}};
        services->browsing = client::testing::DispatchOf(static_cast<IDictionaryBrowsing_UDEditing*>(target.Get()));
        // main.sys is no user dictionary, so the commands count mine.user as 0 and other.user as
        // 1.
        SetDictionaries({u"main.sys", u"mine.user", u"other.user"});
    }
    ~RetraceCommandsTest() override
    {
        // The windows go first, while the fakes declared in this class still exist; members here
        // are destroyed before those of the base. The browser connection is shared, so it is
        // dropped to keep it from reaching the next test.
        objects.clear();
        quick::DictionaryBrowserConnection::Delete();
    }

    // The dictionary list of the preferences a client hands the window.
    void SetDictionaries(const std::vector<std::u16string>& names)
    {
        // Old entries go first, or a shorter list would keep the tail of a longer one: after three
        // names, setting one would leave Dictionary_1 and Dictionary_2. erase answers the next
        // position, so the loop steps on by itself only when nothing was removed.
        for (auto it = engine->defaults.begin(); it != engine->defaults.end();)
            it = it->first.starts_with(u"Dictionary_") ? engine->defaults.erase(it) : std::next(it);
        for (std::size_t i = 0; i < names.size(); ++i)
            engine->defaults[u"Dictionary_" + QString::number(i).toStdU16String()] = names[i];
    }

    void Offer(std::vector<AlternateWordEntry> entries)
    {
        // Kept in a member as well, so that a test can still make single alternatives fail after
        // offering them.
        alternatives = FakeAlternatives::Create(std::move(entries));
        words->alternatives = alternatives;
    }

    // A client's window with the context menu, the sentence translated, the source pane
    // focused with the caret at `at`.
    MainWindow& ShowTranslated(std::size_t at = 5)
    {
        RetraceApplication& object = NewObject();
        GiveEngine(object);
        // A client's window starts with its context menu off, so it is switched on here for the
        // menu tests.
        object.put_ShowContextMenu(1);
        object.put_ParentWindow(0);
        MainWindow& window = object.Window();
        window.SetSourceText(kSource);
        window.StartTranslation();
        window.ClearTranslationPending();
        // The sentence is written straight into the window, so no test has to wait for the engine.
        // The length passed is 14, with the blank at the end of the source counted.
        window.AppendTranslation(SentenceWords(), static_cast<int>(kSource.size()), kTranslation);
        window.ShowMainWindow();
        window.Frame()->activateWindow();
        // Showing and activating take effect through events, which must be handled before the pane
        // can take the focus.
        QCoreApplication::processEvents();
        window.SourcePane()->setFocus();
        // Equal ends make a caret, not a selection. The default 5 lies inside fox, which covers 4
        // to 6.
        window.SourcePane()->SetSelection(at, at);
        EXPECT_EQ(window.GetTranslatedText(), kTranslation);
        return window;
    }

    static void Run(MainWindow& window, unsigned id)
    {
        // The command takes the frame's own route, so the window's handlers are tested and not
        // called directly.
        ui::RunCommand(window.Frame()->Route(), id, ui::CommandSource::Posted);
    }

    client::testing::TestDictionaryBrowser& Browser()
    {
        // To be used only after a command has reached the browser, since the list is empty until
        // then. One browser must serve all commands of a test, and a second one fails here.
        EXPECT_EQ(browsers.size(), 1u);
        return *browsers.back().Get();
    }

    com::ComPtr<FakeWordServices> words = FakeWordServices::Create();
    com::ComPtr<FakeAlternatives> alternatives;
    com::ComPtr<client::testing::TestEngineServices> services = client::testing::TestEngineServices::Create();
    com::ComPtr<client::testing::TestSchema> schema = client::testing::TestSchema::Create(client::testing::SchemaData{});
    // Must stay below `schema`, which its initializer uses.
    com::ComPtr<client::testing::TestTarget> target = client::testing::TestTarget::Create(
        client::testing::DispatchOf(static_cast<IDictionaryBrowsingSchema*>(schema.Get())).Get());
    std::vector<com::ComPtr<client::testing::TestDictionaryBrowser>> browsers;
    // Keeps a reference to each browser it makes, so that the tests can read its calls afterwards.
    // It stands after `browsers`, so it is destroyed first and cannot add to a list that is gone.
    client::testing::ServedClass browserClass{u"Test.RetraceBrowser", kBrowserClass, [this]() -> com::ComPtr<IUnknown> {
                                                  browsers.push_back(client::testing::TestDictionaryBrowser::Create(true, true));
                                                  return com::ComPtr<IUnknown>(static_cast<IDictionaryBrowserApplication*>(
                                                      browsers.back().Get()));
                                              }};
};

struct CollectCase {
    const char* name;
    std::optional<std::vector<std::u16string>> offered; // none: the engine gives no alternatives
    // Positions in `offered` whose alternative answers with a failure.
    std::set<int> failing;
    std::vector<std::u16string> texts;
    // Positions in the engine's own list, one for each of `texts`. They have gaps where an entry
    // was skipped.
    std::vector<int> indexes;
};

// Makes a failing case show its name in the test's output instead of its raw bytes.
void PrintTo(const CollectCase& c, std::ostream* out)
{
    *out << c.name;
}

class CollectCases : public RetraceCommandsTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectCases, TheAlternativesAreTheirDistinctTextsWithTheEnginesIndexes)
{
    const CollectCase& c = GetParam();
    if (c.offered) {
        std::vector<AlternateWordEntry> entries;
        for (const std::u16string& text : *c.offered)
            entries.push_back(Alternative(text));
        Offer(entries);
        // Set after Offer, because Offer replaces the alternatives object.
        alternatives->failing = c.failing;
    }
    MainWindow& window = ShowTranslated();
    EXPECT_EQ(window.CollectAlternateWords(), c.texts);
    // Collecting also fills ClickedWord, whose handles lead back from a text to the engine's
    // entry. The word itself must be found even when there are no alternatives.
    EXPECT_EQ(window.ClickedWord().handles, c.indexes);
    EXPECT_EQ(window.ClickedWord().word.word.srcText, u"fox");
}

// In Repeated the second A is dropped and the first keeps index 0. In FailingSkipped B fails at 1,
// so C keeps index 2 and is not moved up to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CollectCases,
    ::testing::Values(CollectCase{"Repeated", {{u"A", u"B", u"A"}}, {}, {u"A", u"B"}, {0, 1}},
                      CollectCase{"EmptyKept", {{u"", u"狐"}}, {}, {u"", u"狐"}, {0, 1}},
                      CollectCase{"FailingSkipped", {{u"A", u"B", u"C"}}, {1}, {u"A", u"C"}, {0, 2}},
                      CollectCase{"None", {{}}, {}, {}, {}},
                      CollectCase{"EngineGivesNothing", std::nullopt, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The items of the first context menu shown, and of its last item's submenu; the menu is
// closed once seen.
class ShownMenu : public QObject {
public:
    // The menu is created inside the window's handler, out of the test's reach, so the filter
    // watches the whole application while this object lives.
    ShownMenu() { qApp->installEventFilter(this); }
    ~ShownMenu() override { qApp->removeEventFilter(this); }

    std::vector<std::u16string> items;
    std::vector<std::u16string> lastSubmenu;
    // -1 until a menu has been seen, so that "no grey items" cannot be mistaken for "no menu".
    int greyItems = -1;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(object);
        // Submenus have a parent widget and are passed over. Once `items` is filled, later menus
        // are ignored.
        if (event->type() == QEvent::Show && menu != nullptr && menu->parentWidget() == nullptr && items.empty()) {
            items = Items(*menu);
            const QList<QAction*> actions = menu->actions();
            greyItems = static_cast<int>(std::count_if(actions.begin(), actions.end(), [](const QAction* action) {
                return !action->isSeparator() && !action->isEnabled();
            }));
            // The submenu is read through its action, without being opened.
            if (!actions.isEmpty() && actions.back()->menu() != nullptr)
                lastSubmenu = Items(*actions.back()->menu());
            // The close is queued so that it comes after the menu has finished showing. Left open,
            // the menu could wait for a user in an event loop of its own.
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        }
        // The event goes on to the menu as usual; the filter just looks.
        return false;
    }
};

struct MenuCase {
    const char* name;
    std::optional<std::vector<std::u16string>> offered;
    std::u16string pair;
    std::vector<std::u16string> submenu; // empty: the menu ends without alternatives
};

void PrintTo(const MenuCase& c, std::ostream* out)
{
    *out << c.name;
}

class ContextMenus : public RetraceCommandsTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ContextMenus, TheMenuEndsWithThePlainAlternativesOrWithNothing)
{
    const MenuCase& c = GetParam();
    // The pair is set before ShowTranslated, so that the window finds it from the start.
    locatorState.engines[0].pair = c.pair;
    if (c.offered) {
        std::vector<AlternateWordEntry> entries;
        for (const std::u16string& text : *c.offered)
            entries.push_back(Alternative(text));
        Offer(entries);
    }
    MainWindow& window = ShowTranslated();
    ShownMenu shown;
    // A scroll area gets its context menu events through its viewport, so the request is sent
    // there and not to the pane.
    QWidget* area = window.SourcePane()->viewport();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(area, &request);
    ASSERT_FALSE(shown.items.empty()) << "no menu was shown";
    // Counts the menu's own items and not those of the submenu, where the alternative equal to the
    // present word is grey on purpose.
    EXPECT_EQ(shown.greyItems, 0) << "a command that cannot run is shown";
    // Without alternatives the separator in front of them must go too.
    EXPECT_NE(shown.items.back(), u"-");
    EXPECT_FALSE(AnyHolds(shown.items, u"No alternates available"));
    EXPECT_FALSE(AnyHolds(shown.items, u"Add Word"));
    if (c.submenu.empty()) {
        EXPECT_FALSE(AnyHolds(shown.items, u"Alternate Words"));
    } else {
        ASSERT_GE(shown.items.size(), 2u);
        // The alternatives come last, set off by a separator. The title is a submenu and carries
        // no command, hence "=0".
        EXPECT_EQ(shown.items[shown.items.size() - 2], u"-");
        EXPECT_EQ(shown.items.back(), u"Alternate Words=0");
        EXPECT_EQ(shown.lastSubmenu, c.submenu);
    }
}

// Commands run from 5300 by position. The present translation is 狐, so that entry is checked and
// grey; "狐 " with a blank after it stays a plain choice. A single empty text gives no submenu,
// although collecting keeps it, and neither does a pair that names no target language.
INSTANTIATE_TEST_SUITE_P(
    Table, ContextMenus,
    ::testing::Values(
        MenuCase{"NoAlternatives", {{}}, u"English to Japanese", {}},
        MenuCase{"OneEmptyAlternative", {{u""}}, u"English to Japanese", {}},
        MenuCase{"SecondEqualsTheWord", {{u"キツネ", u"狐", u"きつね"}}, u"English to Japanese",
                 {u"キツネ=5300", u"狐=5301 checked grey", u"きつね=5302"}},
        MenuCase{"OnlyTheFirstEqualIsMarked", {{u"狐", u"キツネ", u"狐 "}}, u"English to Japanese",
                 {u"狐=5300 checked grey", u"キツネ=5301", u"狐 =5302"}},
        MenuCase{"NoTargetLanguage", {{u"キツネ", u"狐"}}, u"English to ", {}},
        MenuCase{"EngineGivesNothing", std::nullopt, u"English to Japanese", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RetraceCommandsTest, TheContextMenuIsNotShownWhileItsSwitchIsOff)
{
    MainWindow& window = ShowTranslated();
    // ShowTranslated had switched the menu on. Turning it off on the live window shows that the
    // switch counts at the moment of the request.
    window.showContextMenu = false;
    ShownMenu shown;
    QWidget* area = window.SourcePane()->viewport();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(area, &request);
    EXPECT_TRUE(shown.items.empty());
}

TEST_F(RetraceCommandsTest, TheSpanishMenuHoldsTheUserDictionaryPopupWhichFillsWhenItOpens)
{
    // Language 2 is Spanish. The scope stands first so that the window and the menu are made in
    // that language.
    client::testing::LanguageScope spanish{2};
    MainWindow& window = ShowTranslated();
    const std::unique_ptr<QMenu> built = std::unique_ptr<QMenu>(ui::BuildPopupMenu(
        ui::FindResourceByName(ui::ResourceSet::Menu, ui::ResourceName(quick::kPaneContextMenu, ui::kSpanish)), 0,
        [&]() -> ui::CommandTarget& { return window.Frame()->Route(); }));
    ASSERT_TRUE(built);
    QMenu* userDictionaries = nullptr;
    // The popup is found by its Spanish title, because its contents are not filled in yet.
    for (QAction* action : built->actions())
        if (action->menu() != nullptr && action->text() == QStringLiteral("Agregar Palabra al DU"))
            userDictionaries = action->menu();
    ASSERT_NE(userDictionaries, nullptr);
    // Filling happens on opening. Calling the handler directly stands for that, with no menu shown
    // on the screen.
    window.OnInitMenuPopup(*userDictionaries, 0, false);
    // main.sys is left out. The first entry carries the shortcut, and the commands count up from
    // 5100.
    EXPECT_EQ(Items(*userDictionaries), (std::vector<std::u16string>{u"mine.user\tCtrl+W=5100", u"other.user=5101"}));
    SetDictionaries({u"main.sys"});
    // A second window is made because its preferences come from the list just changed.
    MainWindow& bare = ShowTranslated();
    QMenu popup;
    // The popup begins with one item carrying the first command, as a placeholder that the filling
    // rewrites.
    popup.addAction(ui::MakeCommandAction(quick::kFirstUserDictionaryCommand, QString(), &popup));
    bare.OnInitMenuPopup(popup, 0, false);
    EXPECT_EQ(Items(popup), std::vector<std::u16string>{u"No se cargaron Diccionarios de usuario...=5100"});
}

struct SubmenuCase {
    const char* name;
    std::map<std::u16string, bool> features;
    // What the engine's feature query answers; on failure the map of features is not relied on.
    HRESULT featureResult;
    std::vector<std::u16string> dictionaries;
    std::vector<std::u16string> items;
};

void PrintTo(const SubmenuCase& c, std::ostream* out)
{
    *out << c.name;
}

class UserDictionarySubmenus : public RetraceCommandsTest, public ::testing::WithParamInterface<SubmenuCase> {};

TEST_P(UserDictionarySubmenus, ListTheUserDictionariesGreyUnlessTheEngineAddsWords)
{
    const SubmenuCase& c = GetParam();
    // These replace what the fixture set up, and must be in place before the menu is filled.
    words->features = c.features;
    words->featureResult = c.featureResult;
    SetDictionaries(c.dictionaries);
    MainWindow& window = ShowTranslated();
    // Whether text is selected plays no part.
    window.SourcePane()->SetSelection(0, 0);
    QMenu popup;
    popup.addAction(ui::MakeCommandAction(quick::kFirstUserDictionaryCommand, QStringLiteral("Top UD"), &popup));
    window.FillUserDictionaryMenu(popup);
    EXPECT_EQ(Items(popup), c.items);
}

// Adding words needs both features. Each of the next two maps lacks one, to show that neither is
// enough alone.
const std::map<std::u16string, bool> kBoth{{u"UDs", true}, {u"AddWordToUDCommand", true}};
const std::map<std::u16string, bool> kNoCommand{{u"UDs", true}};
const std::map<std::u16string, bool> kNoUDs{{u"AddWordToUDCommand", true}};

// The dictionaries decide the texts, the features decide the grey. With no user dictionary the
// message item stays enabled if the engine adds words, since its command leads to the alert tested
// further down. A failing query counts as both features present.
INSTANTIATE_TEST_SUITE_P(
    Table, UserDictionarySubmenus,
    ::testing::Values(
        SubmenuCase{"NoneBoth", kBoth, S_OK, {u"main.sys"}, {u"No User Dictionaries Loaded...=5100"}},
        SubmenuCase{"OneBoth", kBoth, S_OK, {u"main.sys", u"mine.user"}, {u"mine.user\tCtrl+W=5100"}},
        SubmenuCase{"SeveralBoth", kBoth, S_OK, {u"a.user", u"main.sys", u"b.user", u"c.user"},
                    {u"a.user\tCtrl+W=5100", u"b.user=5101", u"c.user=5102"}},
        SubmenuCase{"NoneWithoutCommand", kNoCommand, S_OK, {}, {u"No User Dictionaries Loaded...=5100 grey"}},
        SubmenuCase{"OneWithoutUDs", kNoUDs, S_OK, {u"mine.user"}, {u"mine.user\tCtrl+W=5100 grey"}},
        SubmenuCase{"SeveralWithoutCommand", kNoCommand, S_OK, {u"a.user", u"b.user"},
                    {u"a.user\tCtrl+W=5100 grey", u"b.user=5101 grey"}},
        SubmenuCase{"FailingQueryCountsAsPresent", {}, E_FAIL, {u"a.user", u"b.user"},
                    {u"a.user\tCtrl+W=5100", u"b.user=5101"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RetraceCommandsTest, AddingAWordFillsAFreshCopyAndHandsTheBrowserTheWindowsOwnPreferences)
{
    MainWindow& window = ShowTranslated();
    window.SourcePane()->SetSelection(5, 5);
    // Held to compare with both objects handed out later: the engine must get a different one, the
    // browser this same one.
    const com::ComPtr<IDispatch> own = window.GetPreferences();
    const std::vector<std::string> ownDictionaries = client::GetDictionaryNames(own.Get());
    // Second user dictionary, other.user. The position counts user dictionaries alone, not
    // main.sys.
    Run(window, quick::kFirstUserDictionaryCommand + 1);
    EXPECT_TRUE(alerts.shown.empty());
    ASSERT_EQ(services->browsingPreferences.size(), 1u);
    EXPECT_NE(services->browsingPreferences[0].Get(), own.Get()) << "the window's own preferences were used";
    const client::ITranslationPreferences2Helper asked(services->browsingPreferences[0].Get());
    // The copy lists just the user dictionaries, numbered again from 0, so mine.user moves from
    // Dictionary_1 to Dictionary_0 and Dictionary_2 is empty.
    EXPECT_EQ(asked.GetPreference(u"Dictionary_0"), u"mine.user");
    EXPECT_EQ(asked.GetPreference(u"Dictionary_1"), u"other.user");
    EXPECT_EQ(asked.GetPreference(u"Dictionary_2"), u"");
    EXPECT_EQ(client::GetDictionaryNames(own.Get()), ownDictionaries) << "the window's preferences changed";
    ASSERT_EQ(target->created.size(), 1u);
    const client::testing::EntryData& made = target->created[0]->data;
    EXPECT_EQ(made.source.inflections, (client::testing::TextMap{{client::kMatchAllInflectionNames, u"fox"}}));
    EXPECT_EQ(made.translation.inflections, (client::testing::TextMap{{client::kMatchAllInflectionNames, u"狐"}}));
    // fox has part of speech 12, which is Noun. The finer name Animal is known to the fake but
    // must not be filled in, and the translation gets no part of speech.
    EXPECT_EQ(made.source.partOfSpeech, u"Noun");
    EXPECT_EQ(made.source.subPartOfSpeech, u"") << "a sub-part of speech was set";
    EXPECT_EQ(made.translation.partOfSpeech, u"");
    // The part after the last colon is the dictionary chosen, here the one at position 1.
    EXPECT_EQ(Browser().calls.back(), "edit:mine.user:other.user");
    ASSERT_FALSE(Browser().preferences.empty());
    EXPECT_EQ(Browser().preferences.back().Get(), own.Get()) << "the browser was not given the window's preferences";
    EXPECT_TRUE(services->baseFormQuestions.empty()) << "the engine was asked for a base form";
}

TEST_F(RetraceCommandsTest, AnIndexPastTheListTakesTheFirstAndAWordWithoutAnEntryIsANoun)
{
    MainWindow& window = ShowTranslated();
    // Across two words: the selection has no part-of-speech entry.
    window.SourcePane()->SetSelection(1, 6);
    // Position 50 is far past the two user dictionaries, so the first is taken.
    Run(window, quick::kFirstUserDictionaryCommand + 50);
    ASSERT_EQ(target->created.size(), 1u);
    // No single word covers the selection, so Noun is the default here and not the name of number
    // 12.
    EXPECT_EQ(target->created[0]->data.source.partOfSpeech, u"Noun");
    // Cuts off all but the last part of the recorded call, which names the dictionary.
    EXPECT_EQ(Browser().calls.back().substr(Browser().calls.back().rfind(':') + 1), "mine.user");
}

TEST_F(RetraceCommandsTest, AnEngineWithoutFinePartOfSpeechNamesGivesEmptyNames)
{
    services->offersNames = false;
    services->offersSubNames = false;
    MainWindow& window = ShowTranslated();
    window.SourcePane()->SetSelection(5, 5);
    Run(window, quick::kFirstUserDictionaryCommand);
    ASSERT_EQ(target->created.size(), 1u);
    // The word has its entry here and only the name is missing, so the default Noun does not step
    // in.
    EXPECT_EQ(target->created[0]->data.source.partOfSpeech, u"");
    // Even without an engine object the function answers an empty name and does not throw.
    EXPECT_EQ(GetHighLevelPOSNameNoThrow(nullptr, 12), u"");
}

TEST_F(RetraceCommandsTest, WithoutAUserDictionaryTheErrorAlertIsShownAndThenTheDictionaryList)
{
    // 0 is English, 1 Japanese and 2 Spanish, in the order of the expected texts below.
    for (const int language : {0, 1, 2}) {
        client::testing::LanguageScope scope{language};
        SetDictionaries({u"main.sys"});
        alerts.shown.clear();
        MainWindow& window = ShowTranslated();
        window.SourcePane()->SetSelection(0, 3);
        // Notes how many alerts had been shown each time the list was asked for. The result {1}
        // proves that the alert came first and that the list was asked for once.
        std::vector<std::size_t> alertsWhenListOpened;
        window.Frame()->OnCommand(quick::ID_SHOW_DICTIONARIES, [&] { alertsWhenListOpened.push_back(alerts.shown.size()); });
        Run(window, quick::kFirstUserDictionaryCommand);
        // Lets a command still waiting in the queue arrive while the local list it writes to
        // exists.
        QCoreApplication::processEvents();
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].templateId, 304);
        const std::u16string expected[] = {
            u"There is no user dictionary installed. Please go to Translations Options and add user dictionary.",
            u"ユーザ辞書がロードされていません。",
            u"No hay ningún diccionario de usuario instalado. Vaya a Opciones de traducción y agregue el "
            u"diccionario de usuario."};
        EXPECT_EQ(alerts.shown[0].text, expected[language]);
        EXPECT_EQ(alertsWhenListOpened, std::vector<std::size_t>{1});
        EXPECT_TRUE(target->created.empty());
    }
}

TEST_F(RetraceCommandsTest, TheLookUpHandsTheWordItsTranslationAsShownAndTheWindowsOwnPreferences)
{
    MainWindow& window = ShowTranslated();
    window.SourcePane()->SetSelection(5, 5);
    Run(window, quick::ID_DICTIONARY_LOOKUP);
    EXPECT_TRUE(alerts.shown.empty());
    ASSERT_FALSE(Browser().entries.empty());
    com::ComPtr<IDictionaryLookupResultEntry> entry;
    // `entry` is the lookup interface of the last object the browser was handed.
    ASSERT_EQ(Browser().entries.back().As(&entry), S_OK);
    EXPECT_EQ(Texts(*entry.Get(), &IDictionaryLookupResultEntry::get_SourceInflection), std::vector<std::u16string>{u"fox"});
    EXPECT_EQ(Texts(*entry.Get(), &IDictionaryLookupResultEntry::get_TranslationInflection),
              std::vector<std::u16string>{u"狐"});
    // The name comes from the word's own source: entry 1 of `shared` points to position 1 of the
    // full list, where main.sys counts too.
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_dictionaryName), u"mine.user");
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_SourcePartOfSpeech), u"Noun");
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_SourceSubPartOfSpeech), u"");
    ASSERT_FALSE(Browser().preferences.empty());
    EXPECT_EQ(Browser().preferences.back().Get(), window.GetPreferences().Get());
    // Across two words there is no part-of-speech entry.
    window.SourcePane()->SetSelection(1, 6);
    Run(window, quick::ID_DICTIONARY_LOOKUP);
    ASSERT_EQ(Browser().entries.back().As(&entry), S_OK);
    // The look-up names a missing part of speech Unknown, while adding a word with this same
    // selection makes it a Noun.
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_SourcePartOfSpeech), u"Unknown");
}

TEST_F(RetraceCommandsTest, TheLookUpIsEnabledOnlyWithACurrentWord)
{
    MainWindow& window = ShowTranslated();
    window.SourcePane()->SetSelection(5, 5);
    ui::CmdUI withWord(quick::ID_DICTIONARY_LOOKUP);
    withWord.DoUpdate(window.Frame()->Route(), true);
    EXPECT_TRUE(withWord.Enabled());
    // With the text gone there is no word at the caret. A new CmdUI is used below so that the
    // first answer cannot carry over.
    window.SetSourceText(u"");
    ui::CmdUI without(quick::ID_DICTIONARY_LOOKUP);
    without.DoUpdate(window.Frame()->Route(), true);
    EXPECT_FALSE(without.Enabled());
}

// A style of the fake engine as another program stores it.
void StoreStyle(const std::string& name, std::map<std::u16string, std::u16string> values)
{
    const auto preferences = client::testing::TestPreferences::Create();
    preferences->values = std::move(values);
    // Styles are stored per engine name, so "Fake 1" must match the engine whose chooser is to
    // list them.
    client::WriteTranslationStyle("Fake 1", name, static_cast<ITranslationPreferences2*>(preferences.Get()));
}

TEST_F(RetraceCommandsTest, AStyleAppliedAnewIsTakenByTheChooserOnceBeforeTheSwitch)
{
    StoreStyle("Formal", {{u"Speed", u"2"}, {u"Tone", u"formal"}});
    // Unlike the client windows above, this one is made with true, gets its frame from CreateFrame
    // and has an engine without GiveEngine.
    RetraceApplication& user = NewObject(true);
    MainWindow& window = user.Window();
    window.CreateFrame();
    ASSERT_TRUE(window.HasEngine());
    ASSERT_NE(window.StatusBar(), nullptr);
    client::OptionChooserButton_SupportEngineOptions* chooser = window.StatusBar()->StyleButton();
    ASSERT_NE(chooser, nullptr);
    // The list as the chooser first read it. Casual is stored later, so finding it in the list
    // afterwards would mean a second reading.
    const std::vector<std::string> listed = chooser->Names();
    ASSERT_NE(std::find(listed.begin(), listed.end(), "Formal"), listed.end());
    // Stored after the chooser read its list: a chooser that read it again would offer it.
    StoreStyle("Casual", {{u"Speed", u"3"}});
    window.SetSourceText(u"Red fox.");
    // Cleared so that a translation pending at the end can come only from the change of style.
    window.ClearTranslationPending();

    window.SetOptionName("Formal");
    EXPECT_EQ(chooser->GetCurrentOption(), "Formal");
    EXPECT_EQ(chooser->Names(), listed) << "the chooser read its list again after the switch";
    EXPECT_EQ(engine->preferences->values[u"Speed"], u"2");
    EXPECT_EQ(engine->preferences->values[u"Tone"], u"formal");
    // HTML is not among the stored values, yet it must read 0 once the style is applied.
    EXPECT_EQ(engine->preferences->values[u"HTML"], u"0");
    EXPECT_TRUE(window.TranslationPending()) << "the source is not to be translated again";
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(RetraceCommandsTest, AStyleOfAPairWithoutAnEngineStillHandsTheBrowserTheEngineHeld)
{
    MainWindow& window = ShowTranslated();
    window.SourcePane()->SetSelection(5, 5);
    // The look-up connects the browser first, as the test needs one that already holds
    // preferences. The two counts after it are the starting points for the checks.
    Run(window, quick::ID_DICTIONARY_LOOKUP);
    const std::size_t handed = Browser().preferences.size();
    const std::size_t translations = engine->translations.size();
    // No engine is described for the window's pair any more.
    locatorState.engines[0].pair = u"French to German";
    window.SetOptionName("");
    // One more hand-over must follow, with the preferences the window still holds, although no
    // engine fits its pair.
    ASSERT_EQ(Browser().preferences.size(), handed + 1);
    EXPECT_EQ(Browser().preferences.back().Get(), window.GetPreferences().Get());
    // No translation may start and the shown text must stay, since nothing could replace it.
    EXPECT_EQ(engine->translations.size(), translations);
    EXPECT_FALSE(window.TranslationPending()) << "a pair without an engine changed the source's state";
    EXPECT_EQ(window.GetTranslatedText(), kTranslation);
}

} // namespace
} // namespace roundtrip
