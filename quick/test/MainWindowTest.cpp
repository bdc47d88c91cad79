/*
 * Drives a main window with a test engine and a clock that moves only when a test adds to now. A
 * typical test sets text or a preference, advances now, runs an idle pass and counts the entries
 * in engine->translations. Window() makes the window when there is none, so preferences the window
 * must start with are written before its first call, and window is used directly afterwards.
 * Preferences changed later take effect through LoadPreferences() or, for the shared settings,
 * through a watcher read at the idle pass. Later tests reset the window and make it again to see
 * what was stored.
 */
#include "quick/test/WindowFixture.h"

#include "client/framework/ApplicationInfo.h"
#include "client/framework/test/ComponentRegistry.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/com/Apartment.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/FrameWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <optional>

namespace quick {
namespace {

using testing::WindowFixture;

class MainWindowTest : public WindowFixture {};

TEST_F(MainWindowTest, TypingRestartsThePauseAndAPauseOfTheTickCountTranslates)
{
    GlancePrefFile().Set(kTickCount, 500);
    Window().SourcePane()->setFocus();
    // Each key follows the last by 400, short of the pause of 500, so no pass here may translate.
    // If a key did not restart the pause, the second pass, 800 after the first key, would already
    // start one.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(window->SourcePane(), Qt::Key_A);
        now += 400;
        Idle();
    }
    EXPECT_TRUE(engine->translations.empty());
    // The last key already lies 400 back, so this makes 499, one short of the pause. The step of 1
    // that follows reaches 500 exactly, which must be enough.
    now += 99;
    Idle();
    EXPECT_TRUE(engine->translations.empty());
    now += 1;
    Idle();
    ASSERT_EQ(engine->translations.size(), 1u);
    EXPECT_EQ(Last().ReadAll().front(), u"aaaaa");
    // A pass with unchanged text must not start the same translation again.
    Idle();
    EXPECT_EQ(engine->translations.size(), 1u);
}

TEST_F(MainWindowTest, SetTextTranslatesAtTheNextIdlePassAndTheSameTextAgainStartsNothing)
{
    // The clock stands still in this test: text set by a call is translated at the next pass
    // without the pause that typing needs. That makes the second call a sharp check, as a pass
    // right after it would translate if equal text counted as a change.
    Window().SetSourceText(u"Red fox.");
    Idle();
    ASSERT_EQ(engine->translations.size(), 1u);
    window->SetSourceText(u"Red fox.");
    Idle();
    EXPECT_EQ(engine->translations.size(), 1u);
}

TEST_F(MainWindowTest, WithoutAutomaticTranslationNothingStartsByItself)
{
    GlancePrefFile().Set(kAutoTranslate, false);
    Window().SetSourceText(u"Red fox.");
    Idle();
    EXPECT_TRUE(engine->translations.empty());
    // The command starts the translation while it runs; no idle pass follows it before the count
    // is checked.
    ui::RunCommand(window->Frame()->Route(), ID_TRANSLATE, ui::CommandSource::Posted);
    EXPECT_EQ(engine->translations.size(), 1u);
}

// One text handed to SetSourceText and the form in which it must be kept. The name becomes part of
// the test's name, so it has to be unique and made of letters, digits or underscores.
struct SourceTextCase {
    const char* name;
    std::u16string given;
    std::u16string kept;
};

// GoogleTest finds this by argument-dependent lookup and prints the name on a failure instead of
// the bytes of the struct.
void PrintTo(const SourceTextCase& c, std::ostream* out)
{
    *out << c.name;
}

class SourceTexts : public WindowFixture, public ::testing::WithParamInterface<SourceTextCase> {};

TEST_P(SourceTexts, KeepLinesAndTabsAndDropOtherControlCharacters)
{
    const SourceTextCase& c = GetParam();
    Window().SetSourceText(c.given);
    // The window's own text and the pane's text are compared separately, so that cleaning only one
    // of them is noticed.
    EXPECT_EQ(window->GetSourceText(), c.kept);
    EXPECT_EQ(window->SourcePane()->GetPaneText(), c.kept);
}

// CRLF and a lone CR each become one LF, and an unpaired surrogate passes through unchanged. The
// Controls text needs its length of 7 because a plain pointer would end at the embedded null. Its
// literal is split before the c, which would otherwise be read as another digit of the \x7f
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceTexts,
    ::testing::Values(SourceTextCase{"CRLF", u"a\r\nb", u"a\nb"}, SourceTextCase{"LoneCR", u"a\rb", u"a\nb"},
                      SourceTextCase{"LF", u"a\nb", u"a\nb"}, SourceTextCase{"Tab", u"a\tb", u"a\tb"},
                      SourceTextCase{"Controls", std::u16string(u"a\0b\x01\x1b\x7f" u"c", 7), u"abc"},
                      SourceTextCase{"UnpairedSurrogate", u"a\xD800z", u"a\xD800z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, SwitchingTheLayoutMovesTheSourceAndEmptiesTheTranslation)
{
    Window().SetSourceText(u"Red fox.");
    Translate();
    // Part of a translation has arrived when the layout changes, so the switch has both a text to
    // empty and a translation to let go.
    Last().WriteCharacters(u"赤い狐。");
    MainWindowEditView* sideBySide = window->SourcePane();
    GlancePrefFile().Set(kUseSplitterHandV, false);
    window->LoadPreferences();
    EXPECT_FALSE(window->UsesSideBySidePanes());
    // The other layout has a source pane of its own. A pane pointer taken before LoadPreferences()
    // is therefore not the current one afterwards, and SourcePane() has to be asked again.
    EXPECT_NE(window->SourcePane(), sideBySide);
    EXPECT_EQ(window->SourcePane()->GetPaneText(), u"Red fox.");
    EXPECT_EQ(window->GetTranslatedText(), u"");
    EXPECT_FALSE(window->IsTranslating());
    // Both positions are mapped to the frame, since y() alone is relative to each pane's parent. A
    // larger y means that the result now lies below the source.
    EXPECT_GT(window->ResultPane()->mapTo(window->Frame(), QPoint(0, 0)).y(),
              window->SourcePane()->mapTo(window->Frame(), QPoint(0, 0)).y());
}

TEST_F(MainWindowTest, TheResultOnlyViewTakesTheTranslationAndGivesItBack)
{
    Window().SetSourceText(u"Red fox.");
    Translate();
    Last().WriteCharacters(u"赤い狐。");
    window->SetTranslationPaneOnly(true);
    window->LoadPreferences();
    EXPECT_TRUE(window->ShowsResultOnly());
    // isVisibleTo() tells whether the pane would show if the frame did, so the check works
    // although this test never shows the frame.
    EXPECT_FALSE(window->SourcePane()->isVisibleTo(window->Frame()));
    EXPECT_EQ(window->GetTranslatedText(), u"赤い狐。");
    // The preference holds the opposite sense: a result-only view of true is stored as a source
    // window of false.
    EXPECT_FALSE(GlancePrefFile().Get(kShowSrcWindow));
    window->SetTranslationPaneOnly(false);
    window->LoadPreferences();
    EXPECT_FALSE(window->ShowsResultOnly());
    EXPECT_TRUE(window->SourcePane()->isVisibleTo(window->Frame()));
    EXPECT_EQ(window->GetTranslatedText(), u"赤い狐。");
}

TEST_F(MainWindowTest, AChangeOfTheSharedEngineSettingsIsTakenUpAtTheNextIdlePass)
{
    Window().SetSourceText(u"Red fox.");
    Idle();
    ASSERT_EQ(engine->translations.size(), 1u);
    // The watch has to be running before the write below, or there would be no change for it to
    // report.
    ASSERT_TRUE(window->EngineOptionsWatcher().IsWatching());
    client::XQPrefsFile_TranslationEnginePrefs().WriteInt("Changes", 1);
    // The notice of a changed key does not arrive with the write itself, so the test waits for it
    // before running the pass.
    ASSERT_TRUE(WaitFor([&] { return window->EngineOptionsWatcher().Changed(); }));
    EXPECT_TRUE(window->DoIdle());
    EXPECT_TRUE(window->TranslationPending());
    // The source is translated again after the pause, and the window's own store of the
    // style it applied again does not keep waking it.
    EXPECT_TRUE(WaitFor([&] {
        // Each try moves the clock on by 1000 to let the pause run out. The wait ends only when a
        // second translation exists, none is pending and the watcher is quiet, all at the same
        // time.
        now += 1000;
        Idle();
        return engine->translations.size() >= 2 && !window->TranslationPending() &&
               !window->EngineOptionsWatcher().Changed();
    }));
}

// A change under the shared font key is noticed and taken at the next idle pass; the source
// is not translated again for it.
TEST_F(MainWindowTest, AChangeOfTheSharedFontSettingsIsTakenAtTheNextIdlePass)
{
    Window().SetSourceText(u"Red fox.");
    Idle();
    ASSERT_EQ(engine->translations.size(), 1u);
    ASSERT_TRUE(window->FontWatcher().IsWatching());
    client::XQPrefsFile_FontPrefs().WriteInt("Changes", 1);
    ASSERT_TRUE(WaitFor([&] { return window->FontWatcher().Changed(); }));
    EXPECT_TRUE(window->DoIdle());
    // The pass has consumed the change. Unlike a change of the engine settings, it leaves no
    // translation pending.
    EXPECT_FALSE(window->FontWatcher().Changed());
    EXPECT_FALSE(window->TranslationPending());
    EXPECT_EQ(engine->translations.size(), 1u);
}

// An engine that does not answer the silence check within the GUI thread's bound: the
// window says so once, lets the translation go and starts nothing more by itself.
TEST_F(MainWindowTest, AnEngineThatDoesNotAnswerInTimeIsReportedOnceAndItsTranslationLetGo)
{
    Window().SetSourceText(u"Red fox.");
    Idle();
    ASSERT_EQ(engine->translations.size(), 1u);
    ASSERT_TRUE(window->IsTranslating());
    // The answer the engine will give when asked whether it is still running. The clock then moves
    // by the whole silence bound, so that the next pass asks.
    Last().background->runningResult = RPC_E_TIMEOUT;
    now += kEngineSilenceCheckMs;
    Idle();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, client::CallFailureMessage(RPC_E_TIMEOUT));
    EXPECT_FALSE(window->IsTranslating());
    EXPECT_EQ(Last().background->terminated, 1);
    EXPECT_EQ(window->StatusText(), u"Error");
    // New text would normally be translated at the next pass. After the timeout it is not, even
    // with 1000 more on the clock.
    window->SetSourceText(u"Blue fox.");
    now += 1000;
    Idle();
    EXPECT_EQ(engine->translations.size(), 1u) << "nothing more starts by itself";
    EXPECT_EQ(alerts.shown.size(), 1u);
}

// A lost engine server met by the silence check: the translation and the engine are let go,
// the status pane says so, no alert waits on a person, and the next translation starts
// again by itself.
TEST_F(MainWindowTest, AnEngineLostWhileTranslatingIsNamedInTheStatusPaneAndTheNextTranslationStarts)
{
    Window().SetSourceText(u"Red fox.");
    Idle();
    ASSERT_EQ(engine->translations.size(), 1u);
    Last().background->runningResult = RPC_E_DISCONNECTED;
    now += kEngineSilenceCheckMs;
    Idle();
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_FALSE(window->IsTranslating());
    EXPECT_EQ(Last().background->terminated, 1);
    // The window holds no engine after the loss, yet the new text below is translated, so an
    // engine is obtained again when one is needed.
    EXPECT_FALSE(window->HasEngine());
    EXPECT_EQ(window->StatusText(), client::CallFailureMessage(RPC_E_DISCONNECTED));
    window->SetSourceText(u"Blue fox.");
    now += 1000;
    Idle();
    ASSERT_EQ(engine->translations.size(), 2u);
    EXPECT_EQ(Last().ReadAll().front(), u"Blue fox.");
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(window->StatusText(), u"Translating...");
}

// One failing start and what the user sees of it. Besides the count of alerts, alerted decides
// whether the engine is kept and whether the next text stays untranslated.
struct StartFailureCase {
    const char* name;
    HRESULT result;
    bool alerted;
    std::optional<std::u16string> status;
};

void PrintTo(const StartFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartFailures : public WindowFixture, public ::testing::WithParamInterface<StartFailureCase> {};

// A translation the engine fails to start: a lost server is named in the status pane and let
// go, and the next translation starts again; any other failure keeps its alert.
TEST_P(StartFailures, AreShownAsTheirKindAsks)
{
    const StartFailureCase& c = GetParam();
    engine->startResult = c.result;
    Window().SetSourceText(u"Red fox.");
    Idle();
    EXPECT_FALSE(window->TranslationPending());
    EXPECT_EQ(alerts.shown.size(), c.alerted ? 1u : 0u);
    EXPECT_EQ(window->HasEngine(), c.alerted);
    EXPECT_EQ(std::optional<std::u16string>(window->StatusText()), c.status);
    // Starting works again from here, so what happens to the second text depends only on how the
    // window took the first failure.
    engine->startResult = S_OK;
    window->SetSourceText(u"Blue fox.");
    now += 1000;
    Idle();
    // A failed start adds nothing to translations. For LostServer the count of 1 is thus the
    // second text alone, while OtherFailure stays at 0 and raises no second alert.
    EXPECT_EQ(engine->translations.size(), c.alerted ? 0u : 1u);
    EXPECT_EQ(alerts.shown.size(), c.alerted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFailures,
    ::testing::Values(StartFailureCase{"LostServer", RPC_E_DISCONNECTED, false, client::CallFailureMessage(RPC_E_DISCONNECTED)},
                      StartFailureCase{"OtherFailure", E_FAIL, true, u"Error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TheFrameHidesInsteadOfClosingAndTellsItsVisibility)
{
    std::vector<bool> seen;
    // Set before the window is shown, so that the showing is recorded too. The expected list also
    // proves that showing and closing report once each.
    Window().onVisibilityChanged = [&](bool shown) { seen.push_back(shown); };
    window->ShowMainWindow();
    window->Frame()->close();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window->Frame()->isVisible());
    EXPECT_GE(window->Frame()->minimumWidth(), 300);
    EXPECT_GE(window->Frame()->minimumHeight(), 120);
}

// Closing the window, by its frame or by the exit command, keeps its place and size; the next
// window opens there. A minimised window in the background is restored before its place is
// kept.
TEST_F(MainWindowTest, ClosingKeepsThePlaceAndSizeAndTheNextWindowOpensThere)
{
    struct Case {
        const char* name;
        QRect placed;
        bool minimised;
        std::function<void(MainWindow&)> close;
    };
    const auto byFrame = [](MainWindow& w) { w.Frame()->close(); };
    const auto byCommand = [](MainWindow& w) { ui::RunCommand(*w.Frame(), ID_APP_EXIT, ui::CommandSource::Posted); };
    // The three places differ, so a value left over from the case before cannot pass for the one
    // just stored.
    const Case cases[] = {
        {"frame", QRect(120, 90, 520, 340), false, byFrame},
        {"exit command", QRect(40, 60, 450, 310), false, byCommand},
        {"minimised", QRect(70, 80, 480, 320), true, byFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window().ShowMainWindow();
        window->Frame()->move(c.placed.topLeft());
        window->Frame()->resize(c.placed.size());
        // Minimised only after it was placed: the rectangle expected below is the restored one.
        if (c.minimised)
            window->Frame()->showMinimized();
        c.close(*window);
        EXPECT_FALSE(window->Frame()->isVisible());
        GlancePrefFile prefs;
        EXPECT_EQ(QRect(prefs.Get(kMainWindowLeft), prefs.Get(kMainWindowTop), prefs.Get(kMainWindowWidth),
                        prefs.Get(kMainWindowHeight)),
                  c.placed);
        // Dropping the window makes the next Window() call build a new one, which can know the
        // place only from the preferences.
        window.reset();
        // pos() and size() match what move() and resize() set above. geometry() leaves out the
        // window decoration and could give another position.
        EXPECT_EQ(QRect(Window().Frame()->pos(), Window().Frame()->size()), c.placed);
        window.reset();
    }
}

// A kept place partly outside the work area opens fitted into it.
TEST_F(MainWindowTest, AKeptPlaceOutsideTheWorkAreaOpensFittedIntoIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    GlancePrefFile prefs;
    // With this left and top and a size of 500 by 300, only 101 columns and 51 rows of the window
    // lie inside the work area.
    prefs.Set(kMainWindowLeft, area.right() - 100);
    prefs.Set(kMainWindowTop, area.bottom() - 50);
    prefs.Set(kMainWindowWidth, 500);
    prefs.Set(kMainWindowHeight, 300);
    const QRect opened(Window().Frame()->pos(), Window().Frame()->size());
    // The size is unchanged, so the window is fitted by moving it. This needs a work area of at
    // least 500 by 300.
    EXPECT_EQ(opened.size(), QSize(500, 300));
    EXPECT_TRUE(area.contains(opened)) << opened.x() << "," << opened.y();
}

TEST_F(MainWindowTest, TheWindowObjectKeepsItsTextsAndSettingsWhenItsFrameIsMadeAnew)
{
    Window().SetSourceText(u"Red fox.");
    window->SetWindowTitle(u"Title");
    window->DestroyFrame();
    // There is no frame and so no pane at this point; the text comes from the window object, and
    // CreateFrame() fills the new pane from it.
    EXPECT_EQ(window->GetSourceText(), u"Red fox.");
    window->CreateFrame();
    EXPECT_EQ(window->SourcePane()->GetPaneText(), u"Red fox.");
}

} // namespace
} // namespace quick

namespace quick {
namespace {

using client::testing::ComponentRegistry;

// Keeps the order of the modules, so one comparison covers both which were found and how they are
// sorted.
std::vector<std::string> ProgIDs(const std::vector<client::CModuleInfo>& modules)
{
    std::vector<std::string> names;
    for (const client::CModuleInfo& module : modules)
        names.push_back(module.progId);
    return names;
}

TEST_F(MainWindowTest, TheLookUpDictionariesAreTheInstalledOnesInTheirOrderWithoutTheBrowser)
{
    ComponentRegistry components;
    // The numbers are deliberately out of step with the order of registration and of the names.
    // The browser has the lowest, 10, and would lead the list if it were not left out; 20 and 30
    // then put the thesaurus before the encyclopedia.
    const std::vector<std::pair<std::string, std::uint32_t>> installed = {
        {"Test.Encyclopedia", 30}, {"LexiconBrowser.Application", 10}, {"Test.Thesaurus", 20}};
    for (const auto& [progId, order] : installed) {
        components.RegisterClass(progId);
        ComponentRegistry::SetNumber(HKEY_LOCAL_MACHINE, ComponentRegistry::Entry(progId, "LookupDictionary", "1"),
                                     "Order", order);
    }
    // Registered under another category with the lowest number of all, 5, so it would come first
    // if the category were ignored.
    components.RegisterClass("Test.Speech");
    ComponentRegistry::SetNumber(HKEY_LOCAL_MACHINE, ComponentRegistry::Entry("Test.Speech", "Speech", "1"), "Order", 5);
    EXPECT_EQ(ProgIDs(Window().LookupDictionaries()), (std::vector<std::string>{"Test.Thesaurus", "Test.Encyclopedia"}));
}

} // namespace
} // namespace quick
