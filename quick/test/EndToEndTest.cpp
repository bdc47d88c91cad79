// The quick translator with the staged locator and English-to-Japanese engine: in this
// process, and as the staged program driven from this one through its automation object.
#include "quick/GlanceLib.h"
#include "quick/MainWindow.h"
#include "client/engine/test/StagedSuite.h"

#include "client/framework/ApplicationInfo.h"
#include "platform/base/Event.h"
#include "platform/base/test/EmbeddingServers.h"
#include "platform/base/test/ProcessEnd.h"
#include "platform/com/Apartment.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/ServerProcesses.h"

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QWidget>

#include <atomic>
#include <csignal>
#include <thread>

namespace quick {
namespace {

using client::testing::HoldsJapanese;
using client::testing::WaitFor;

constexpr std::u16string_view kSentence = u"The boy reads a book.";

class EndToEnd : public client::testing::StagedSuite {
protected:
    void SetUp() override
    {
        StagedSuite::SetUp();
        com::RegisterInterfaceDescriptions(GlanceLib::Library);
    }

    // After a lost engine server was named in the status pane: the sentence is translated by
    // an engine started anew, and no alert is shown.
    void ExpectAFreshEngineTranslates(MainWindow& window, const std::u16string& expected)
    {
        window.SetSourceText(kSentence);
        EXPECT_TRUE(WaitFor([&] {
            window.DoIdle();
            return window.GetTranslatedText() == expected && !window.IsTranslating();
        })) << "no fresh engine translated";
        EXPECT_TRUE(alerts.shown.empty());
        EXPECT_EQ(window.StatusText(), u"Idle");
    }
};

TEST_F(EndToEnd, TheWindowShowsTheEnginesTranslationAndUnderlinesAWordAndItsTranslation)
{
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    MainWindow window(true, nullptr);
    window.CreateFrame();
    window.SetSourceText(kSentence);
    ASSERT_TRUE(WaitFor([&] {
        window.DoIdle();
        return !window.TranslationPending() && !window.IsTranslating();
    })) << "the translation did not end";
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(window.GetTranslatedText(), expected);
    ASSERT_EQ(window.Correspondences().Sentences().size(), 1u);
    EXPECT_FALSE(window.Correspondences().Sentences()[0].entries.empty()) << "no word correspondences";

    window.SourcePane()->SetSelection(5, 5); // in "boy"
    const textkit::Marker& word = window.SourcePane()->WordMarker();
    EXPECT_EQ(window.SourcePane()->GetPaneText(word.GetStart(), static_cast<std::int64_t>(word.GetLength())), u"boy");
    const textkit::Marker& translated = window.ResultPane()->WordMarker();
    EXPECT_GT(translated.GetLength(), 0u);
    EXPECT_TRUE(HoldsJapanese(window.ResultPane()->GetPaneText(translated.GetStart(),
                                                               static_cast<std::int64_t>(translated.GetLength()))));
    EXPECT_EQ(window.ResultPane()->SentenceMarker().GetLength(), expected.size());
}

// A sentence of more words than the engine takes comes back as it was, the sentence after it
// translated, and the status pane says so; no alert is shown.
TEST_F(EndToEnd, ASentenceTooLongToTranslateIsNamedInTheStatusPane)
{
    std::u16string longSentence = u"Boys";
    for (int i = 0; i < 60; ++i)
        longSentence += u" and girls";
    longSentence += u".";
    MainWindow window(true, nullptr);
    window.CreateFrame();
    window.SetSourceText(longSentence + u" " + std::u16string(kSentence));
    ASSERT_TRUE(WaitFor([&] {
        window.DoIdle();
        return !window.TranslationPending() && !window.IsTranslating();
    })) << "the translation did not end";
    EXPECT_TRUE(alerts.shown.empty());
    const std::u16string translated = window.GetTranslatedText();
    EXPECT_TRUE(translated.starts_with(longSentence)) << QString::fromStdU16String(translated).toStdString();
    EXPECT_TRUE(HoldsJapanese(translated.substr(std::min(longSentence.size(), translated.size()))));
    EXPECT_EQ(window.StatusText(), u"1 sentence was too long to translate.");
}

TEST_F(EndToEnd, AnotherProgramGetsTheSameTranslationThroughCommandEx)
{
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    com::RegisterInterfaceDescriptions(GlanceLib::Library);
    com::ComPtr<INemboAppletInterface2> applet;
    ASSERT_EQ(CoCreateInstance(GlanceLib::CLSID_GlanceApplication, nullptr, CLSCTX_LOCAL_SERVER,
                               IID_INemboAppletInterface2, applet.ReleaseAndGetVoidAddress()),
              S_OK);
    ASSERT_EQ(applet->CommandEx(0, com::Bstr(kSentence).Get(), nullptr, nullptr), S_OK);
    com::ComPtr<IGlanceApplication2> glance;
    ASSERT_EQ(applet.As(&glance), S_OK);
    std::u16string translated;
    EXPECT_TRUE(WaitFor([&] {
        com::Bstr text;
        glance->get_TranslatedText(text.ReleaseAndGetAddressOf());
        translated = text.String();
        return translated == expected;
    })) << QString::fromStdU16String(translated).toStdString();
    LONG visible = 0;
    EXPECT_EQ(glance->get_WindowVisible(&visible), S_OK);
    EXPECT_EQ(visible, 1);
    com::ComPtr<INemboAppletInterface> quitting;
    ASSERT_EQ(applet.As(&quitting), S_OK);
    LONG ignored = 0;
    EXPECT_EQ(quitting->Quit(&ignored), S_OK);
}

} // namespace
} // namespace quick

namespace quick {
namespace {

// Gives the window a text of many sentences and waits until the first of them arrives while
// the others are still being translated.
::testing::AssertionResult ALongTranslationIsUnderWay(MainWindow& window)
{
    std::u16string story;
    for (int i = 0; i < 10000; ++i)
        story += u"The girl reads a long book in the garden. ";
    window.SetSourceText(story);
    if (!WaitFor([&] {
            window.DoIdle();
            return !window.GetTranslatedText().empty();
        }))
        return ::testing::AssertionFailure() << "no sentence arrived";
    if (!window.IsTranslating())
        return ::testing::AssertionFailure() << "the translation ended before its engine could be stopped";
    return ::testing::AssertionSuccess();
}

TEST_F(EndToEnd, CommandWithAnEmptyPairShowsTheWindowAndTranslatesWithTheDefaultPair)
{
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    com::ComPtr<INemboAppletInterface> applet;
    ASSERT_EQ(CoCreateInstance(GlanceLib::CLSID_GlanceApplication, nullptr, CLSCTX_LOCAL_SERVER,
                               IID_INemboAppletInterface, applet.ReleaseAndGetVoidAddress()),
              S_OK);
    LONG before = -1;
    ASSERT_EQ(applet->GetHwnd(&before), S_OK);
    EXPECT_EQ(before, 0) << "no window before the first command";
    ASSERT_EQ(applet->Command(7, com::Bstr(kSentence).Get(), com::Bstr(u"").Get()), S_OK);
    com::ComPtr<IGlanceApplication2> glance;
    ASSERT_EQ(applet.As(&glance), S_OK);
    LONG visible = 0;
    EXPECT_EQ(glance->get_WindowVisible(&visible), S_OK);
    EXPECT_EQ(visible, 1);
    EXPECT_TRUE(WaitFor([&] {
        com::Bstr text;
        glance->get_TranslatedText(text.ReleaseAndGetAddressOf());
        return text.View() == expected;
    }));
    LONG ignored = 0;
    EXPECT_EQ(applet->Quit(&ignored), S_OK);
}

TEST_F(EndToEnd, AnEngineServerThatDiedIsReportedOnceAndStartedAnewNextTime)
{
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    MainWindow window(true, nullptr);
    window.CreateFrame();
    window.SetSourceText(kSentence);
    ASSERT_TRUE(WaitFor([&] {
        window.DoIdle();
        return window.GetTranslatedText() == expected && !window.IsTranslating();
    })) << "the first translation did not arrive";
    const std::optional<pid_t> engine = client::testing::ServerStartedFor("EngineEnJa", registryFolder.Path());
    ASSERT_TRUE(engine) << "no engine server was found";
    ASSERT_EQ(::kill(*engine, SIGKILL), 0);
    ASSERT_TRUE(WaitFor([&] { return ::kill(*engine, 0) != 0; }, 10000)) << "the engine server did not end";

    // The next translation meets the dead server: the status pane says so, no alert waits on
    // a person, and the engine is let go.
    window.SetSourceText(u"The girl reads a book.");
    ASSERT_TRUE(WaitFor([&] {
        window.DoIdle();
        return !window.TranslationPending();
    }));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_FALSE(window.HasEngine());
    EXPECT_EQ(window.StatusText(), client::CallFailureMessage(RPC_E_DISCONNECTED));
    // The one after starts the engine anew.
    ExpectAFreshEngineTranslates(window, expected);
}

TEST_F(EndToEnd, AnEngineServerKilledWhileTranslatingIsReportedAndTheNextTranslationStartsAFreshOne)
{
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    MainWindow window(true, nullptr);
    window.CreateFrame();
    ASSERT_TRUE(ALongTranslationIsUnderWay(window));
    EXPECT_EQ(window.StatusText(), u"Translating...");
    const std::optional<pid_t> engine = client::testing::ServerStartedFor("EngineEnJa", registryFolder.Path());
    ASSERT_TRUE(engine) << "no engine server was found";
    ASSERT_EQ(::kill(*engine, SIGKILL), 0);

    // Nothing more arrives: the window finds out by itself, says so in the status pane (no
    // alert waits on a person) and lets the engine go.
    ASSERT_TRUE(WaitFor([&] {
        window.DoIdle();
        return !window.IsTranslating();
    })) << "the window still waits for the dead server";
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_FALSE(window.HasEngine());
    EXPECT_EQ(window.StatusText(), client::CallFailureMessage(RPC_E_DISCONNECTED));

    ExpectAFreshEngineTranslates(window, expected);
}

// The GUI thread's apartment as the program has it, telling when the thread waits in an
// outgoing call; a test may shorten its bound on the calls.
class WatchedApartment final : public ui::GuiApartment {
public:
    void OnWait(DWORD elapsedMs) override
    {
        waiting.Set();
        GuiApartment::OnWait(elapsedMs);
    }
    DWORD CallTimeLimitMs() override { return limitMs; }

    base::Event waiting{base::Event::ResetMode::Manual};
    std::atomic<DWORD> limitMs{kCallTimeLimitMs};
};

// Tells when a widget paints.
class PaintWatch final : public QObject {
public:
    base::Event painted{base::Event::ResetMode::Manual};

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.Set();
        return false;
    }
};

// What becomes of an engine server stopped while the window translates: it is let go on,
// killed, or left stopped past the GUI thread's bound on its calls.
enum class StoppedEngineEnd { Resumed, Killed, Silent };

struct StoppedEngineCase {
    const char* name;
    StoppedEngineEnd end;
    // The failure shown in an alert, if any.
    std::optional<HRESULT> alerted;
    // Whether the engine's end is named in the status pane instead.
    bool lost;
};

void PrintTo(const StoppedEngineCase& c, std::ostream* out)
{
    *out << c.name;
}

class StoppedEngine : public client::testing::StagedSuite, public ::testing::WithParamInterface<StoppedEngineCase> {};

TEST_P(StoppedEngine, TheWaitingWindowRepaintsKeepsItsKeysAndEndsItsWaitWithTheEngine)
{
    const StoppedEngineCase& c = GetParam();
    apartment.reset();
    auto watched = std::make_unique<WatchedApartment>();
    WatchedApartment& hook = *watched;
    apartment = std::move(watched);
    MainWindow window(true, nullptr);
    window.CreateFrame();
    // A window of the GUI thread that is shown (the window's frame is not: laying out the
    // long text it holds would take the thread's time).
    QWidget shown;
    shown.resize(50, 40);
    shown.show();
    ASSERT_TRUE(ALongTranslationIsUnderWay(window));
    const std::optional<pid_t> engine = client::testing::ServerStartedFor("EngineEnJa", registryFolder.Path());
    ASSERT_TRUE(engine) << "no engine server was found";
    PaintWatch watch;
    shown.installEventFilter(&watch);
    ASSERT_EQ(::kill(*engine, SIGSTOP), 0);
    hook.waiting.Reset();
    if (c.end == StoppedEngineEnd::Silent)
        hook.limitMs = 3000;

    // Once the window's silence check waits for the stopped engine, a key is pressed in the
    // source pane and the shown window asked to repaint; the engine's end comes after the
    // repaint.
    QWidget* const source = window.SourcePane();
    std::atomic<bool> repaintedWhileWaiting{false};
    std::atomic<bool> ended{false};
    // The key event made on the user's thread names the keyboard device, which Qt makes on
    // first use as a child of the application: it is made here, on the GUI thread.
    ASSERT_NE(QInputDevice::primaryKeyboard(), nullptr);
    std::thread user([&] {
        if (hook.waiting.Wait(30000)) {
            QCoreApplication::postEvent(source, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
            QMetaObject::invokeMethod(&shown, [&shown] { shown.update(); }, Qt::QueuedConnection);
            repaintedWhileWaiting = watch.painted.Wait(30000);
        }
        if (c.end == StoppedEngineEnd::Resumed)
            ::kill(*engine, SIGCONT);
        else if (c.end == StoppedEngineEnd::Killed)
            KillAndAwaitEnd(*engine);
        ended = true;
    });
    // The wait may end in a call whose failure nobody reports (the release of a reference
    // the engine handed over); the failure is reported then at the engine's next call.
    const std::optional<std::u16string> stopped = client::CallFailureMessage(RPC_E_DISCONNECTED);
    const bool keyArrived = WaitFor([&] {
        window.DoIdle();
        return ended && window.SourcePane()->GetPaneText().find(u'x') != std::u16string::npos &&
               alerts.shown.size() == (c.alerted ? 1u : 0u) && (window.StatusText() == stopped) == c.lost;
    });
    user.join();
    if (c.end == StoppedEngineEnd::Silent)
        KillAndAwaitEnd(*engine);
    EXPECT_TRUE(repaintedWhileWaiting) << "the window did not repaint while it waited";
    EXPECT_TRUE(keyArrived) << "the key pressed during the wait was lost, or the engine's end was not reported";
    if (c.alerted) {
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, client::CallFailureMessage(*c.alerted));
    } else {
        EXPECT_TRUE(alerts.shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, StoppedEngine,
    ::testing::Values(StoppedEngineCase{"Resumed", StoppedEngineEnd::Resumed, std::nullopt, false},
                      StoppedEngineCase{"Killed", StoppedEngineEnd::Killed, std::nullopt, true},
                      StoppedEngineCase{"SilentPastTheBound", StoppedEngineEnd::Silent, RPC_E_TIMEOUT, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The staged program's automation object, made by the object layer (which reaches the
// running program when there is one).
com::ComPtr<IGlanceApplication2> ConnectToTheProgram()
{
    com::ComPtr<IGlanceApplication2> glance;
    EXPECT_EQ(CoCreateInstance(GlanceLib::CLSID_GlanceApplication, nullptr, CLSCTX_LOCAL_SERVER,
                               IID_IGlanceApplication2, glance.ReleaseAndGetVoidAddress()),
              S_OK);
    return glance;
}

TEST_F(EndToEnd, TheProgramLivesWhileItsWindowIsShownOrAClientHoldsItAndEndsWhenNeitherIs)
{
    com::RegisterInterfaceDescriptions(GlanceLib::Library);
    std::optional<pid_t> program;
    {
        const com::ComPtr<IGlanceApplication2> first = ConnectToTheProgram();
        ASSERT_TRUE(first);
        com::ComPtr<INemboAppletInterface> applet;
        ASSERT_EQ(first.As(&applet), S_OK);
        ASSERT_EQ(applet->Command(0, com::Bstr(kSentence).Get(), com::Bstr(u"").Get()), S_OK);
        program = client::testing::ServerStartedFor("InstantTranslator", registryFolder.Path());
    }
    ASSERT_TRUE(program) << "the object layer started no program";

    {
        // With no client left, the shown window keeps the program: a new client reaches it.
        const com::ComPtr<IGlanceApplication2> second = ConnectToTheProgram();
        ASSERT_TRUE(second);
        com::Bstr source;
        ASSERT_EQ(second->get_SourceText(source.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(source.View(), kSentence) << "the client reached another program";
        ASSERT_EQ(second->put_WindowVisible(0), S_OK);
        LONG visible = 1;
        EXPECT_EQ(second->get_WindowVisible(&visible), S_OK);
        EXPECT_EQ(visible, 0);
        // The program of the hidden window serves its client still.
        ASSERT_EQ(second->get_SourceText(source.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(source.View(), kSentence);
    }
    const std::optional<bool> ended = WaitForProcessEnd(*program, 30000);
    if (!ended)
        GTEST_SKIP() << "the end of the program cannot be followed without pidfd_open";
    EXPECT_TRUE(*ended) << "the program lives on with its window hidden and no client";
}

TEST_F(EndToEnd, AProgramToldToQuitIsNotReachedByANewClient)
{
    com::RegisterInterfaceDescriptions(GlanceLib::Library);
    const com::ComPtr<IGlanceApplication2> first = ConnectToTheProgram();
    ASSERT_TRUE(first);
    com::ComPtr<INemboAppletInterface> quitting;
    ASSERT_EQ(first.As(&quitting), S_OK);
    ASSERT_EQ(quitting->Command(0, com::Bstr(kSentence).Get(), com::Bstr(u"").Get()), S_OK);
    const std::vector<pid_t> before = EmbeddingServersFor("InstantTranslator", registryFolder.Path().string());
    ASSERT_EQ(before.size(), 1u);
    LONG ignored = 0;
    ASSERT_EQ(quitting->Quit(&ignored), S_OK);

    const com::ComPtr<IGlanceApplication2> second = ConnectToTheProgram();
    ASSERT_TRUE(second);
    std::vector<pid_t> others = EmbeddingServersFor("InstantTranslator", registryFolder.Path().string());
    std::erase(others, before.front());
    EXPECT_EQ(others.size(), 1u) << "the new client reached the program told to quit";
    com::ComPtr<INemboAppletInterface> fresh;
    ASSERT_EQ(second.As(&fresh), S_OK);
    LONG hwnd = -1;
    EXPECT_EQ(fresh->GetHwnd(&hwnd), S_OK);
    EXPECT_EQ(hwnd, 0) << "a program started for a client has no window yet";
}

TEST_F(EndToEnd, TheProgramEndsOnceTheLastClientHoldingItOrItsClassObjectIsKilled)
{
    for (const bool classObjectOnly : {false, true}) {
        EXPECT_TRUE(ServerEndsOnceItsKilledHolderDies(CLASS_HOLDING_CLIENT_PATH, "InstantTranslator.Application",
                                                      com::kServerEndAfterLastClientMs, classObjectOnly))
            << (classObjectOnly ? "the class object" : "an object");
    }
}

using FlagGet = HRESULT (IGlanceApplication2::*)(LONG*);
using FlagPut = HRESULT (IGlanceApplication2::*)(LONG);
using TextGet = HRESULT (IGlanceApplication2::*)(BSTR*);
using TextPut = HRESULT (IGlanceApplication2::*)(BSTR);

// Another program drives the staged window after its engine server was killed: the launch
// that meets the dead server returns at once (no alert waits on a person in the program), and
// the source text set next is translated by a fresh engine.
TEST_F(EndToEnd, AnotherProgramGetsATranslationFromAFreshEngineAfterTheEngineServerWasKilled)
{
    const std::u16string first = EnginesOwnTranslation(kSentence);
    const std::u16string second = EnginesOwnTranslation(u"The girl reads a book.");
    ASSERT_TRUE(HoldsJapanese(first) && HoldsJapanese(second)) << "the staged engine gave no Japanese";
    com::RegisterInterfaceDescriptions(GlanceLib::Library);
    const com::ComPtr<IGlanceApplication2> glance = ConnectToTheProgram();
    ASSERT_TRUE(glance);
    com::ComPtr<INemboAppletInterface2> applet;
    ASSERT_EQ(glance.As(&applet), S_OK);
    const auto translated = [&] {
        com::Bstr text;
        EXPECT_EQ(glance->get_TranslatedText(text.ReleaseAndGetAddressOf()), S_OK);
        return text.String();
    };
    ASSERT_EQ(applet->CommandEx(0, com::Bstr(kSentence).Get(), nullptr, nullptr), S_OK);
    ASSERT_TRUE(WaitFor([&] { return translated() == first; })) << "the first translation did not arrive";
    const std::optional<pid_t> engine = client::testing::ServerStartedFor("EngineEnJa", registryFolder.Path());
    ASSERT_TRUE(engine) << "no engine server was found";
    ASSERT_EQ(::kill(*engine, SIGKILL), 0);
    ASSERT_TRUE(WaitFor([&] { return ::kill(*engine, 0) != 0; }, 10000)) << "the engine server did not end";

    // The launch translates at once and so meets the dead server.
    ASSERT_EQ(applet->CommandEx(0, com::Bstr(u"The girl reads a book.").Get(), nullptr, nullptr), S_OK);
    EXPECT_EQ(glance->put_SourceText(com::Bstr(kSentence).Get()), S_OK);
    EXPECT_TRUE(WaitFor([&] { return translated() == first; })) << "no fresh engine translated";
    EXPECT_EQ(glance->put_SourceText(com::Bstr(u"The girl reads a book.").Get()), S_OK);
    EXPECT_TRUE(WaitFor([&] { return translated() == second; })) << "the fresh engine did not translate again";
    com::ComPtr<INemboAppletInterface> quitting;
    ASSERT_EQ(glance.As(&quitting), S_OK);
    LONG ignored = 0;
    EXPECT_EQ(quitting->Quit(&ignored), S_OK);
}

TEST_F(EndToEnd, ThePropertiesRoundTripFromAnotherProcess)
{
    com::ComPtr<IGlanceApplication2> glance;
    ASSERT_EQ(CoCreateInstance(GlanceLib::CLSID_GlanceApplication, nullptr, CLSCTX_LOCAL_SERVER,
                               IID_IGlanceApplication2, glance.ReleaseAndGetVoidAddress()),
              S_OK);
    com::ComPtr<INemboAppletInterface2> applet;
    ASSERT_EQ(glance.As(&applet), S_OK);
    ASSERT_EQ(applet->CommandEx(0, com::Bstr(u"Red fox.").Get(), com::Bstr(u"English to Japanese").Get(), nullptr), S_OK);

    const std::vector<std::tuple<const char*, FlagGet, FlagPut>> flags{
        {"WindowVisible", &IGlanceApplication2::get_WindowVisible, &IGlanceApplication2::put_WindowVisible},
        {"ClipboardObserverMode", &IGlanceApplication2::get_ClipboardObserverMode,
         &IGlanceApplication2::put_ClipboardObserverMode},
        {"StatusBarShown", &IGlanceApplication2::get_StatusBarShown, &IGlanceApplication2::put_StatusBarShown},
        {"ShowTranslationPaneOnly", &IGlanceApplication2::get_ShowTranslationPaneOnly,
         &IGlanceApplication2::put_ShowTranslationPaneOnly},
        {"AllowUserSrcInput", &IGlanceApplication2::get_AllowUserSrcInput, &IGlanceApplication2::put_AllowUserSrcInput},
        {"ShowMenuBar", &IGlanceApplication2::get_ShowMenuBar, &IGlanceApplication2::put_ShowMenuBar},
        {"ShowContextMenu", &IGlanceApplication2::get_ShowContextMenu, &IGlanceApplication2::put_ShowContextMenu},
        {"ApplicationWindowFloats", &IGlanceApplication2::get_ApplicationWindowFloats,
         &IGlanceApplication2::put_ApplicationWindowFloats},
        {"ShowSysMenu", &IGlanceApplication2::get_ShowSysMenu, &IGlanceApplication2::put_ShowSysMenu}};
    for (const auto& [name, get, put] : flags) {
        for (const LONG value : {0, 1}) {
            EXPECT_EQ(((*glance).*put)(value), S_OK) << name;
            LONG read = -1;
            EXPECT_EQ(((*glance).*get)(&read), S_OK) << name;
            EXPECT_EQ(read, value) << name;
        }
    }
    const std::vector<std::tuple<const char*, TextGet, TextPut>> texts{
        {"WindowTitle", &IGlanceApplication2::get_WindowTitle, &IGlanceApplication2::put_WindowTitle},
        {"SourceText", &IGlanceApplication2::get_SourceText, &IGlanceApplication2::put_SourceText},
        {"HelpFilePath", &IGlanceApplication2::get_HelpFilePath, &IGlanceApplication2::put_HelpFilePath}};
    for (const auto& [name, get, put] : texts) {
        const std::u16string value = u"Blue sky. 青い空 ñ";
        EXPECT_EQ(((*glance).*put)(com::Bstr(value).Get()), S_OK) << name;
        com::Bstr read;
        EXPECT_EQ(((*glance).*get)(read.ReleaseAndGetAddressOf()), S_OK) << name;
        EXPECT_EQ(read.String(), value) << name;
    }
    com::Bstr translated;
    EXPECT_EQ(glance->get_TranslatedText(translated.ReleaseAndGetAddressOf()), S_OK);

    EXPECT_EQ(glance->put_ParentWindow(0), S_OK);
    LONG parent = -1;
    EXPECT_EQ(glance->get_ParentWindow(&parent), S_OK);
    EXPECT_EQ(parent, 0);
    EXPECT_EQ(glance->SetWindowRect(10, 20, 320, 200), S_OK);
    LONG width = 0;
    LONG height = 0;
    EXPECT_EQ(glance->get_WindowRectWidth(&width), S_OK);
    EXPECT_EQ(glance->get_WindowRectHeight(&height), S_OK);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    LONG x = 0;
    LONG y = 0;
    EXPECT_EQ(glance->get_WindowRectX(&x), S_OK);
    EXPECT_EQ(glance->get_WindowRectY(&y), S_OK);

    com::ComPtr<IDispatch> engine;
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IDispatch> specification;
    ASSERT_EQ(glance->GetEngineEtc(engine.ReleaseAndGetAddressOf(), preferences.ReleaseAndGetAddressOf(),
                                   specification.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_TRUE(engine && preferences && specification);
    EXPECT_EQ(glance->SetEngineEtc(engine.Get(), preferences.Get(), specification.Get()), S_OK);
    EXPECT_EQ(glance->Select(), S_OK);
    com::ComPtr<INemboAppletInterface> quitting;
    ASSERT_EQ(glance.As(&quitting), S_OK);
    LONG ignored = 0;
    EXPECT_EQ(quitting->Quit(&ignored), S_OK);
}

} // namespace
} // namespace quick
