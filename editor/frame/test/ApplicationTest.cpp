// The editor's application object in this process, without its start-up: which events start
// idle passes, what a window's failure shows, the title of its message boxes, the opening of
// a path an open document has, the about box, and what the program lets go of at exit.
#include "editor/frame/TAAppInfo.h"
#include "editor/frame/TranslatorAssistantApp.h"
#include "editor/frame/XQTADocManager.h"
#include "editor/frame/MyDocTemplate.h"
#include "editor/frame/test/FrameFixture.h"

#include "editor/document/SentencePropertiesWindow.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/engine/test/ServedClass.h"
#include "client/framework/CAboutDlg.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "client/framework/test/AlertCapture.h"
#include "common/ProjectVersion.h"
#include "platform/com/Activation.h"
#include "platform/desktop/WindowActivation.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramMessage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace editor {
namespace {

// A template that records the paths it is asked to open, opening nothing.
class RecordingTemplate : public ui::MultiDocTemplate {
public:
    // Only the resource id is given, since the override below never makes a document, frame or
    // view.
    RecordingTemplate() : MultiDocTemplate(IDR_TRANSLATION_DOCUMENT, {}, {}, {}) {}
    // The null result comes back from the caller's opening as well, which is how a test tells this
    // route from a document that is already open.
    ui::Document* OpenDocumentFile(const std::optional<std::filesystem::path>& path, bool) override
    {
        opened.push_back(path);
        return nullptr;
    }
    std::vector<std::optional<std::filesystem::path>> opened;
};

// The application is made after the test registry and the program information, and destroyed
// before them. None of the tests makes a main frame.
class ApplicationTest : public ::testing::Test {
protected:
    TestRegistry registry;
    TAAppInfo info;
    TranslatorAssistantApp app;
};

TEST_F(ApplicationTest, TimersAndMessage1354StartNoIdlePassesWhileInputAndTheIdleKickDo)
{
    // Three of the events are program messages of one class, so only the message number can tell
    // 1354 from the idle kick and the command.
    const ui::ProgramMessageEvent nonIdle({TranslatorAssistantApp::kNonIdleMessage, 0, 0});
    const ui::ProgramMessageEvent kick({ui::kKickIdle, 0, 0});
    const ui::ProgramMessageEvent command({ui::kCommand, 57600, 0});
    const QTimerEvent timer(1);
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(app.IsIdleMessage(nonIdle));
    EXPECT_FALSE(app.IsIdleMessage(timer));
    EXPECT_TRUE(app.IsIdleMessage(kick));
    EXPECT_TRUE(app.IsIdleMessage(command));
    EXPECT_TRUE(app.IsIdleMessage(key));
}

TEST_F(ApplicationTest, AWindowsFailureIsShownByItsKindInTheInterfaceLanguage)
{
    // Language 0 is English; 1 and 2 both show the Japanese text. The thrown int shows that a
    // failure outside std::exception is reported in the same way.
    const struct {
        int language;
        std::exception_ptr error;
        std::u16string text;
    } cases[] = {
        {0, std::make_exception_ptr(std::runtime_error("broken")), u"An unspecified error occured."},
        {1, std::make_exception_ptr(42), u"例外が発生しコマンドが実行できませんでした。"},
        {2, std::make_exception_ptr(std::runtime_error("broken")), u"例外が発生しコマンドが実行できませんでした。"},
    };
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    for (const auto& c : cases) {
        client::testing::LanguageScope language(c.language);
        client::testing::AlertCapture alerts;
        app.ProcessWndProcException(c.error, key);
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].templateId, 304);
        EXPECT_NE(alerts.shown[0].text.find(c.text), std::u16string::npos)
            << QString::fromStdU16String(alerts.shown[0].text).toStdString();
    }
    // A file failure is shown as one.
    client::testing::LanguageScope english(0);
    client::testing::AlertCapture alerts;
    app.ProcessWndProcException(
        std::make_exception_ptr(ui::FileException(ui::FileException::fileNotFound, 0, "/tmp/gone.tad")), key);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_NE(alerts.shown[0].text.find(u"Miscellaneous file exception."), std::u16string::npos)
        << QString::fromStdU16String(alerts.shown[0].text).toStdString();
}

TEST_F(ApplicationTest, AFailureWhilePaintingGoesToTheEditorsGuardAndOneOfAnotherEventIsAWindowsFailure)
{
    const QPaintEvent paint(QRect(0, 0, 10, 10));
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // The value is above the largest signed 32-bit number, so it needs the cast. It is
    // E_ACCESSDENIED, and the painting alerts are expected to carry it in hexadecimal.
    const HRESULT denied = static_cast<HRESULT>(0x80070005);
    const std::u16string code = u"0x80070005";
    // The event and language of a row decide the text: painting gives the guard's sentence with
    // the code, a key press the window failure's sentence without it. The event member is a
    // reference, so both events are declared before the table.
    const struct {
        const char* name;
        int language;
        const QEvent& event;
        std::u16string text;
        bool withCode;
    } cases[] = {
        {"painting, English", 0, paint, u"An exception occurred in processing that command. 0x80070005", true},
        {"painting, Japanese", 1, paint, u"コマンドが実行できませんでした。0x80070005", true},
        {"a key, English", 0, key, u"An unspecified error occured.", false},
        {"a key, Japanese", 1, key, u"例外が発生しコマンドが実行できませんでした。", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client::testing::LanguageScope language(c.language);
        client::testing::AlertCapture alerts;
        EXPECT_TRUE(ui::RunWindowHandler(c.event, [&]() -> bool { throw denied; })) << "the event counts as handled";
        ASSERT_EQ(alerts.shown.size(), 1u);
        const std::u16string& shown = alerts.shown[0].text;
        EXPECT_NE(shown.find(c.text), std::u16string::npos) << QString::fromStdU16String(shown).toStdString();
        EXPECT_EQ(shown.find(code) != std::u16string::npos, c.withCode) << QString::fromStdU16String(shown).toStdString();
    }
}

TEST_F(ApplicationTest, MessageBoxesCarryTheProductNameAndTheNameBeforeComesBack)
{
    // A name of its own lets the last check prove that DoMessageBox puts back the name it found.
    app.SetAppName(QStringLiteral("before"));
    std::vector<QString> captions;
    // Answers in place of the dialog, so no box waits for a click. It holds a reference to the
    // captions and is taken out before they go.
    const ui::MessageBoxHook saved = ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& request) {
        captions.push_back(request.caption);
        return ui::IDOK;
    });
    for (const int language : {0, 1}) {
        client::testing::LanguageScope scope(language);
        app.DoMessageBox(QStringLiteral("text"), ui::MB_OK, 0);
    }
    ui::SetMessageBoxHook(saved);
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Quillmark K MAX 2005 Deroveravoz Ezuzezeve"),
                                              QStringLiteral("Quillmark K MAX 2005 対訳翻訳")}));
    EXPECT_EQ(app.AppName(), QStringLiteral("before"));
}

// A document holds the program's application lock while it lives: closing the last one
// leaves running an editor the user works with and ends one started for a client only.
TEST_F(ApplicationTest, TheLastDocumentClosedEndsTheEditorOnlyWhenTheUserNeverTookControl)
{
    for (const bool userControl : {true, false}) {
        app.SetUserControl(userControl);
        {
            // In a scope of its own, so that its end gives back the last application lock; without
            // user control that also asks the program to quit, before Run is called.
            TranslatorAssistantDoc document;
            EXPECT_GT(app.AppLockCount(), 0);
        }
        EXPECT_EQ(app.AppLockCount(), 0);
        // A program told to end before its loop runs makes no idle pass.
        bool ranOn = false;
        // With user control nothing else in this test would end Run, so the first idle pass quits.
        // Without it the quit already asked for ends the loop before this runs, and ranOn stays
        // false.
        app.AddIdler([&](long) {
            ranOn = true;
            app.Quit();
            return false;
        });
        app.Run();
        EXPECT_EQ(ranOn, userControl) << "user control " << userControl;
    }
}

TEST_F(ApplicationTest, AnOpenDocumentsPathReturnsItAndAnotherLetterCaseGoesToTheDocumentManager)
{
    // The manager comes first, as the template is added to it. The plain pointer is kept because
    // ownership moves to the application, which holds the template for the rest of the test.
    app.SetDocManager(std::make_unique<XQTADocManager>());
    auto recording = std::make_unique<RecordingTemplate>();
    RecordingTemplate* docTemplate = recording.get();
    app.AddDocTemplate(std::move(recording));
    TranslatorAssistantDoc open;
    open.SetPathName("/tmp/Report.tad", false);
    EXPECT_EQ(app.OpenDocument("/tmp/Report.tad"), &open);
    EXPECT_TRUE(docTemplate->opened.empty()) << "the open document is not read again";
    // Paths are compared by code units, so the small r makes it another file. It is already
    // absolute and normal, so the manager passes it to the template unchanged, and the template's
    // null comes back.
    EXPECT_EQ(app.OpenDocument("/tmp/report.tad"), nullptr);
    ASSERT_EQ(docTemplate->opened.size(), 1u);
    EXPECT_EQ(docTemplate->opened[0], std::filesystem::path("/tmp/report.tad"));
}

TEST_F(ApplicationTest, AThrowingCommandIsReportedOnceAndTheNextCommandRuns)
{
    client::testing::LanguageScope english(0);
    client::testing::AlertCapture alerts;
    int ran = 0;
    app.OnCommand(40001, [] { throw std::runtime_error("handler failed"); });
    app.OnCommand(40002, [&ran] { ++ran; });
    // The handler's exception ends in one alert and does not reach the test. The count is checked
    // again after 40002, so a late second report would fail too.
    ui::RunCommand(app, 40001, ui::CommandSource::Posted);
    EXPECT_EQ(alerts.shown.size(), 1u) << "the failure is reported";
    EXPECT_TRUE(ui::RunCommand(app, 40002, ui::CommandSource::Posted));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(alerts.shown.size(), 1u);
}

// An idler whose pass throws.
class ThrowingIdler : public client::IdleOwner::Idler {
public:
    bool DoIdle() override { throw std::runtime_error("idle failed"); }
};

TEST_F(ApplicationTest, AFailingIdlePassIsReportedAndAsksForNoFurtherPass)
{
    client::testing::LanguageScope english(0);
    client::testing::AlertCapture alerts;
    ThrowingIdler idler;
    app.AddIdler(&idler);
    // False asks for no further pass, so a pass that keeps failing is not run again at once with a
    // new alert each time. The idler is a local, so it is removed before it is destroyed.
    EXPECT_FALSE(app.OnIdle(0));
    app.RemoveIdler(&idler);
    EXPECT_EQ(alerts.shown.size(), 1u);
}

// A style manager program: the commands it was given and the window it answers with.
class FakeStyleManager final : public com::ComObject<FakeStyleManager, INemboAppletInterface> {
public:
    // Writes a call as one string, so command 0 with two empty texts reads 0 '' ''. A null text is
    // recorded like an empty one.
    HRESULT Command(LONG command, BSTR text, BSTR pair) override
    {
        commands.push_back(std::to_string(command) + " '" + QString::fromStdU16String(text ? text : u"").toStdString() +
                           "' '" + QString::fromStdU16String(pair ? pair : u"").toStdString() + "'");
        return commandResult;
    }
    // The window is written whatever result is returned, so a case can hand out 4711 together with
    // a failure and check that it is ignored.
    HRESULT GetHwnd(LONG* answer) override
    {
        *answer = window;
        return windowResult;
    }
    HRESULT Quit(LONG* answer) override
    {
        *answer = 0;
        return S_OK;
    }
    std::vector<std::string> commands;
    HRESULT commandResult = S_OK;
    LONG window = 0;
    HRESULT windowResult = S_OK;
};

constexpr CLSID kStyleManagerClass = {0x4D2A9E61, 0x3B07, 0x4C58, {0xA1, 0x6E, 0x52, 0x9B, 0x0C, 0x73, 0xE4, 0x18}};

TEST_F(ApplicationTest, LoadingTheStyleManagerBringsItsWindowForwardAndEveryFailureIsSilent)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    desktop::RecordingWindowActivationBackend desktop;
    // The recording backend is a local and stands in for the desktop's, so the saved one is put
    // back before the end.
    desktop::WindowActivationBackend* savedDesktop = desktop::SetWindowActivationBackend(&desktop);
    const std::vector<std::string> started = {"0 '' ''"};
    // Each row gets one step further than the row before: class, object, command, window call,
    // window of 0. Commands are recorded from the third row on, and only the last row, where each
    // step succeeds, activates a window.
    const struct {
        const char* name;
        bool registered;
        bool made;
        HRESULT commandResult;
        LONG window;
        HRESULT windowResult;
        std::vector<std::string> commands;
        std::vector<std::uint64_t> activated;
    } cases[] = {
        // The ProgID is written by the first served class, so the unregistered case comes first.
        {"not installed", false, false, S_OK, 4711, S_OK, {}, {}},
        {"its object is not made", true, false, S_OK, 4711, S_OK, {}, {}},
        {"its command fails", true, true, E_FAIL, 4711, S_OK, started, {}},
        {"its window cannot be asked for", true, true, S_OK, 4711, E_FAIL, started, {}},
        {"it has no window", true, true, S_OK, 0, S_OK, started, {}},
        {"it gives its window", true, true, S_OK, 4711, S_OK, started, {4711}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        com::ComPtr<FakeStyleManager> manager = FakeStyleManager::Create();
        manager->commandResult = c.commandResult;
        manager->window = c.window;
        manager->windowResult = c.windowResult;
        // Declared after the manager, so the served class, whose factory refers to the manager,
        // goes first at the end of the round.
        std::optional<client::testing::ServedClass> served;
        if (c.registered)
            served.emplace(u"StyleProfileManager.Application", kStyleManagerClass, [&]() -> com::ComPtr<IUnknown> {
                if (!c.made)
                    return {};
                return com::ComPtr<IUnknown>(static_cast<INemboAppletInterface*>(manager.Get()));
            });
        desktop.requests.clear();
        client::testing::AlertCapture alerts;
        std::vector<QString> boxes;
        const ui::MessageBoxHook savedBoxes = ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return ui::IDOK;
        });
        // True in every row: the command counts as handled even when a step fails.
        EXPECT_TRUE(ui::RunCommand(app, 34001, ui::CommandSource::Menu));
        ui::SetMessageBoxHook(savedBoxes);
        EXPECT_EQ(manager->commands, c.commands);
        EXPECT_EQ(desktop.requests, c.activated);
        EXPECT_TRUE(alerts.shown.empty() && boxes.empty()) << "a failure is silent";
    }
    desktop::SetWindowActivationBackend(savedDesktop);
    CoUninitialize();
}

// What the first about box shown held; it is closed once seen.
class AboutWatch : public QObject {
public:
    // A filter on the application object sees the events of all objects in this thread, so the box
    // is found although the command makes it itself.
    AboutWatch() { qApp->installEventFilter(this); }
    ~AboutWatch() override { qApp->removeEventFilter(this); }
    std::optional<std::pair<QString, QString>> seen;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* about = dynamic_cast<client::CAboutDlg*>(object);
        if (event->type() == QEvent::Show && about != nullptr && !seen) {
            seen.emplace(about->windowTitle(), about->GetDlgItemText(client::IDC_ABOUT_PROGRAM));
            // Queued, so the box finishes its Show event before it is told to end. Without this
            // the command would wait for a user to close the modal box.
            QMetaObject::invokeMethod(about, [about] { about->EndDialog(1); }, Qt::QueuedConnection);
        }
        return false;
    }
};

TEST_F(ApplicationTest, TheAboutBoxOfTheLanguageAppendsTheProjectsVersion)
{
    EXPECT_STREQ(common::kProjectVersion, "4.0.0") << "the version of the top-level project";
    const QString saved = QCoreApplication::applicationVersion();
    // main sets the version in the program; here the test has to, and it puts the old one back for
    // later tests.
    QCoreApplication::setApplicationVersion(QString::fromUtf8(common::kProjectVersion));
    const struct {
        int language;
        QString caption;
        QString program;
    } cases[] = {{0, QStringLiteral("About Deroveravoz Ezuzezeve"), QStringLiteral("Deroveravoz Ezuzezeve (4.0.0)")},
                 {1, QStringLiteral("対訳翻訳のバージョン情報"), QStringLiteral("対訳翻訳 (4.0.0)")},
                 {2, QStringLiteral("対訳翻訳のバージョン情報"), QStringLiteral("対訳翻訳 (4.0.0)")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        testing::InterfaceLanguage language(c.language);
        // A new watch for each round, as one records only the first box it sees.
        AboutWatch watch;
        EXPECT_TRUE(ui::RunCommand(app, 57664, ui::CommandSource::Posted));
        ASSERT_TRUE(watch.seen);
        EXPECT_EQ(watch.seen->first, c.caption);
        EXPECT_EQ(watch.seen->second, c.program);
    }
    QCoreApplication::setApplicationVersion(saved);
}


TEST_F(ApplicationTest, TheExitDestroysTheSentencePropertiesWindowWhenItWasMade)
{
    // Get makes the window, while Exists only tells whether there is one, so the checks after the
    // exit do not bring it back.
    SentencePropertiesWindow::Get();
    ASSERT_TRUE(SentencePropertiesWindow::Exists());
    EXPECT_EQ(app.ExitApplicationInstance(), 0);
    EXPECT_FALSE(SentencePropertiesWindow::Exists());
    EXPECT_EQ(app.ExitApplicationInstance(), 0) << "nothing to destroy the second time";
    EXPECT_FALSE(SentencePropertiesWindow::Exists());
}

} // namespace
} // namespace editor
