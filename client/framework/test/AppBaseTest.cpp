#include "client/framework/AppBase.h"

#include "AlertCapture.h"
#include "client/framework/ComServer.h"
#include "common/prefs/FrameworkExceptions.h"
#include "platform/base/SpecialFolders.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/Apartment.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TickClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <thread>

namespace client {
namespace {

using namespace client::testing;

class TestApp : public AppBase {
public:
    bool StartApplication() override { return true; }
    std::filesystem::path GetProgramFolder() override { return programFolder; }

    std::filesystem::path programFolder;
};

class RecordingIdler : public IdleOwner::Idler {
public:
    RecordingIdler(std::vector<std::string>& log, std::string name, bool wantsMore = false)
        : log_(log), name_(std::move(name)), wantsMore_(wantsMore)
    {
    }
    bool DoIdle() override
    {
        log_.push_back(name_);
        if (action)
            action();
        return wantsMore_;
    }
    std::function<void()> action;

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool wantsMore_;
};

TEST(HashStringTest, SumsShiftedSignedBytes)
{
    EXPECT_EQ(AppBase::HashString("", 2147483647), 0);
    EXPECT_EQ(AppBase::HashString("A", 2147483647), 65);
    EXPECT_EQ(AppBase::HashString("AB", 2147483647), 65 + (66 << 1));
    EXPECT_EQ(AppBase::HashString("\x80", 2147483647), -128);
    EXPECT_EQ(AppBase::HashString("a\xff", 2147483647), 97 - 2);
    EXPECT_EQ(AppBase::HashString("AB", 100), (65 + 132) % 100);
    EXPECT_EQ(AppBase::HashString("\x80\x80", 100), (-128 - 256) % 100) << "the remainder keeps the sum's sign";
    // Position 31 shifts into the sign bit; position 32 starts again at no shift.
    std::string wrapping(33, '\0');
    wrapping[31] = 1;
    wrapping[32] = 3;
    EXPECT_EQ(AppBase::HashString(wrapping, 2147483647), static_cast<std::int32_t>(0x80000003u));
    const std::string longName(1000, '\x7f');
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < longName.size(); ++i)
        sum += 0x7fu << (i % 32);
    EXPECT_EQ(AppBase::HashString(longName, 2147483647), static_cast<std::int32_t>(sum) % 2147483647);
}

class AppBaseTest : public ::testing::Test {
protected:
    TestApplicationInfo info;
    AlertCapture capture;
    TestApp app;
    std::vector<std::string> log;
};

TEST_F(AppBaseTest, IdlersRunInOrderOncePerPass)
{
    RecordingIdler a(log, "a"), b(log, "b", true), c(log, "c");
    EXPECT_FALSE(app.RunIdlers()) << "no idlers, nothing more to do";
    app.AddIdler(&a);
    app.AddIdler(&b);
    app.AddIdler(&c);
    app.AddIdler(&a);
    EXPECT_TRUE(app.RunIdlers()) << "b asks for more";
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a"}));

    log.clear();
    app.RemoveIdler(&a);
    app.RemoveIdler(&b);
    EXPECT_FALSE(app.RunIdlers());
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"})) << "only the first entry of a goes";
    app.RemoveIdler(&b);
    app.RemoveAllIdlers();
    EXPECT_EQ(app.IdlerCount(), 0u);
}

TEST_F(AppBaseTest, AnIdlerRemovedDuringThePassIsNotCalledAgain)
{
    RecordingIdler a(log, "a"), b(log, "b");
    a.action = [&] { app.RemoveIdler(&b); };
    app.AddIdler(&a);
    app.AddIdler(&b);
    app.RunIdlers();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(AppBaseTest, AnIdlerThatThrowsIsReportedAndTheIdlePassesGoOn)
{
    RecordingIdler failing(log, "failing");
    failing.action = [] { throw InvalidCharacterEnteredException(0x7f); };
    app.AddIdler(&failing);
    EXPECT_TRUE(app.OnIdle(0)) << "after a handled exception the pass asks for more";
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].text, u"Invalid character: '0x7f' cannot be entered here.");
    app.RemoveIdler(&failing);
    RecordingIdler quiet(log, "quiet");
    app.AddIdler(&quiet);
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(log.back(), "quiet");
}

TEST_F(AppBaseTest, TheWakeUpTimerRunsIdlePassesWithoutInput)
{
    // Each pass asks for no more, so only the timer starts the next one.
    int passes = 0;
    RecordingIdler counter(log, "tick");
    counter.action = [&] {
        if (++passes == 4)
            app.Quit(0);
    };
    app.AddIdler(&counter);
    app.EnableWakeUpTimer(true, 5);
    app.EnableWakeUpTimer(true, 100000);
    EXPECT_TRUE(app.WakeUpTimerEnabled());
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(passes, 4);
    app.EnableWakeUpTimer(false, 0);
    EXPECT_FALSE(app.WakeUpTimerEnabled());
    app.RemoveIdler(&counter);
}

TEST_F(AppBaseTest, HelpPathsFollowTheInterfaceLanguage)
{
    const std::pair<int, const char*> cases[] = {{0, "_E"}, {1, "_J"}, {2, "_S"}, {3, ""}};
    for (const auto& [language, suffix] : cases) {
        LanguageScope scope(language);
        EXPECT_EQ(app.GetHelpFilePath("/opt/suite"),
                  std::filesystem::path("/opt/suite") / (std::string("Quillmark Framework Test") + suffix));
    }
}

TEST_F(AppBaseTest, HelpOpensTheFallbackPageOrNothing)
{
    TempFolder folder;
    app.programFolder = folder.Path();
    std::vector<QUrl> opened;
    AppBase::SetUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    app.WinHelp();
    EXPECT_TRUE(opened.empty()) << "neither the file nor its folder";

    LanguageScope japanese(1);
    const std::filesystem::path pages = folder / "Quillmark Framework Test_J";
    std::filesystem::create_directory(pages);
    app.WinHelp();
    EXPECT_TRUE(opened.empty()) << "a folder without its page";
    WriteWholeFile(pages / "index.htm", "<html></html>");
    app.WinHelp();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString((pages / "index.htm").string())));
    AppBase::SetUrlOpener({});
    EXPECT_TRUE(capture.shown.empty()) << "help reports nothing";
}

std::u16string ClassesDefault(const std::u16string& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return u"<missing>";
    char16_t buffer[300] = {};
    DWORD size = sizeof buffer - 2;
    RegQueryValueExW(opened, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(opened);
    return buffer;
}

void SetClassesDefault(const std::u16string& key, const std::u16string& value)
{
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(created, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * 2));
    RegCloseKey(created);
}

struct ShellTypeCase {
    const char* what;
    int mode;
    std::u16string owner; // the extension's owner before; empty: free
    int answer;           // the button that ends the question
    bool asked;
    std::u16string ownerAfter;
};

TEST_F(AppBaseTest, RegisterShellFileTypeInEachMode)
{
    const ShellTypeCase cases[] = {
        {"always, free", 0, u"", 1, false, u"Test.Document"},
        {"always, ours", 0, u"Test.Document", 1, false, u"Test.Document"},
        {"always, another's", 0, u"Other.Document", 1, false, u"Test.Document"},
        {"free only, free", 1, u"", 1, false, u"Test.Document"},
        {"free only, ours", 1, u"Test.Document", 1, false, u"Test.Document"},
        {"free only, another's", 1, u"Other.Document", 1, false, u"Other.Document"},
        {"ask, free", 2, u"", 1, false, u"Test.Document"},
        {"ask, another's, yes", 2, u"Other.Document", 1, true, u"Test.Document"},
        {"ask, another's, no", 2, u"Other.Document", 2, true, u"Other.Document"},
        {"command line without RegServer asks", 3, u"Other.Document", 2, true, u"Other.Document"},
    };
    for (const ShellTypeCase& c : cases) {
        TestRegistry registry;
        if (!c.owner.empty())
            SetClassesDefault(u".qtd", c.owner);
        capture.shown.clear();
        capture.answer = [&](const AlertContent&) { return c.answer; };
        app.RegisterShellFileType("Test.Document", u"Test Document", ".qtd", 128, c.mode);
        EXPECT_EQ(ClassesDefault(u".qtd"), c.ownerAfter) << c.what;
        EXPECT_EQ(capture.shown.size(), c.asked ? 1u : 0u) << c.what;
        EXPECT_EQ(ClassesDefault(u"Test.Document"), u"Test Document") << c.what;
        const std::u16string program = base::ProgramPath().u16string();
        EXPECT_EQ(ClassesDefault(u"Test.Document\\DefaultIcon"), u"\"" + program + u"\",-128") << c.what;
        EXPECT_EQ(ClassesDefault(u"Test.Document\\shell\\open\\command"), u"\"" + program + u"\" \"%1\"") << c.what;
    }
}

TEST_F(AppBaseTest, TheQuestionNamesTheTypeAndTheProgram)
{
    TestRegistry registry;
    SetClassesDefault(u".qtd", u"Other.Document");
    info.shortName = u"Tester";
    app.RegisterShellFileType("Test.Document", u"Test %s Document", ".qtd", 1, 2);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].templateId, 310);
    EXPECT_EQ(capture.shown[0].text, u"'Test %s Document' files are already registered to another application. Would "
                                     u"you like to launch 'Tester' when these files are opened?");
    info.shortName.reset();
    SetClassesDefault(u".qtd", u"Other.Document");
    LanguageScope spanish(2);
    app.RegisterShellFileType("Test.Document", u"Prueba", ".qtd", 1, 2);
    EXPECT_EQ(capture.shown.back().text, u"'Prueba' archivos ya están registrados en otra aplicación. ¿Le gustaría "
                                         u"iniciar 'Quillmark Framework Test' cuando estos archivos sean abiertos?");
}

TEST_F(AppBaseTest, StartUpSetsTheResourceLanguageAndKeepsTheLibrarySettingsUnderTheSuiteKey)
{
    TestRegistry registry;
    LanguageScope language(0);
    ui::Profile stored;
    stored.SetRegistryKey(QStringLiteral("Quillmark_Corp\\KMaxV4"));
    stored.SetProfileName(QStringLiteral("Framework Test"));
    for (int number = 1; number <= 12; ++number)
        ASSERT_TRUE(stored.WriteProfileString(QStringLiteral("Recent File List"), QStringLiteral("File%1").arg(number),
                                              QStringLiteral("/doc/%1.txt").arg(number)));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(UILanguageIndex, eUILanguageJapanese) << "the first start's choice";
    EXPECT_EQ(ui::ResourceLanguage(), ui::kJapanese) << "the UI layer's resources follow the choice";
    ui::SetResourceLanguage(ui::kEnglish);
    EXPECT_EQ(app.GetProfile().KeyPath(), QStringLiteral("Software\\Quillmark_Corp\\KMaxV4\\Framework Test"))
        << "the key name is the internal name without the brand word";
    ASSERT_NE(app.GetRecentFileList(), nullptr);
    EXPECT_EQ(app.GetRecentFileList()->Size(), 10);
    const std::vector<std::filesystem::path>& entries = app.GetRecentFileList()->Entries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front(), "/doc/1.txt");
    EXPECT_EQ(entries.back(), "/doc/10.txt");
    app.AddToRecentFileList("/doc/new.txt");
    app.ExitInstance();
    const QString section = QStringLiteral("Recent File List");
    EXPECT_EQ(stored.GetProfileString(section, QStringLiteral("File1")), QStringLiteral("/doc/new.txt"));
    EXPECT_EQ(stored.GetProfileString(section, QStringLiteral("File10")), QStringLiteral("/doc/9.txt"))
        << "the list is saved at exit with its ten entries";
    CoUninitialize();
}

// A window that takes keys, so that a queued key is user input to hold.
class KeyTarget : public QWidget {
protected:
    void keyPressEvent(QKeyEvent*) override {}
};

TEST_F(AppBaseTest, TheMessageFilterShowsTheNotRespondingNoticeAfterAMinuteAtMostOnceAMinute)
{
    struct Step {
        DWORD elapsedMs;
        bool input;
        ULONGLONG nowMs;
        int notices;
    };
    const Step steps[] = {
        {59999, true, 1000, 0},   {60000, false, 1500, 0},  {60000, true, 2000, 1},
        {90000, true, 32000, 1},  {119999, true, 61999, 1}, {120000, true, 62000, 2},
    };
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    app.InstallMessageFilter();
    app.InstallMessageFilter();
    com::CallWaitHook* hook = com::SetCallWaitHook(nullptr);
    com::SetCallWaitHook(hook);
    ASSERT_NE(dynamic_cast<AppBase::MyOleMessageFilter*>(hook), nullptr);

    std::vector<ui::MessageBoxRequest> boxes;
    const ui::MessageBoxHook previous = ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& box) {
        boxes.push_back(box);
        return ui::IDOK;
    });
    ULONGLONG now = 0;
    ui::SetTickSource([&] { return now; });
    KeyTarget window;
    for (const Step& step : steps) {
        if (step.input) {
            QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
        } else {
            QCoreApplication::processEvents(); // a loop's turn delivers what was held
            QCoreApplication::processEvents();
        }
        now = step.nowMs;
        hook->OnWait(step.elapsedMs);
        EXPECT_EQ(static_cast<int>(boxes.size()), step.notices) << "at " << step.elapsedMs << " ms, input " << step.input;
    }
    ASSERT_FALSE(boxes.empty());
    EXPECT_FALSE(boxes.front().text.isEmpty());
    ui::SetTickSource({});
    ui::SetMessageBoxHook(previous);

    app.ExitInstance();
    EXPECT_EQ(com::SetCallWaitHook(nullptr), nullptr) << "the hook goes at exit and leaves none behind";
    CoUninitialize();
}

TEST_F(AppBaseTest, AnExceptionInTheEventLoopIsReportedAndTheLoopGoesOn)
{
    ASSERT_NE(qobject_cast<ui::GuiApplication*>(QCoreApplication::instance()), nullptr);
    bool after = false;
    QMetaObject::invokeMethod(&app, [] { throw ui::MemoryException(); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&app, [] { throw ui::FileException(ui::FileException::accessDenied); },
                              Qt::QueuedConnection);
    QMetaObject::invokeMethod(&app, [&] {
        after = true;
        app.Quit(0);
    }, Qt::QueuedConnection);
    app.Run();
    EXPECT_TRUE(after);
    ASSERT_EQ(capture.shown.size(), 2u);
    EXPECT_EQ(capture.shown[0].templateId, 300);
    EXPECT_EQ(capture.shown[1].templateId, 301);
}

class SingleInstanceApp : public TestApp {
public:
    std::optional<RunningInstance> FindRunningInstanceWindow() override { return FindTaggedInstance(); }
};

// A program on a system whose object layer lacks the free-threaded start-up.
class OldObjectLayerApp : public TestApp {
protected:
    bool ObjectLayerHasFreeThreadedStart() const override { return false; }
};

constexpr const char* kCheckScript = R"(HKCU
{
    NoRemove Software
    {
        ForceRemove CheckComVersionTest
        {
            val Server = s '%Module%'
        }
    }
})";

TEST_F(AppBaseTest, CheckComVersionParsesStartsAndRegistersOrUnregisters)
{
    TestRegistry registry;
    const CLSID clsid{0x5d0c2e41, 0x7a3b, 0x4c55, {0x9e, 0x11, 0x20, 0x6a, 0x44, 0x81, 0x3c, 0x02}};
    const GUID category{0x5d0c2e42, 0x7a3b, 0x4c55, {0x9e, 0x11, 0x20, 0x6a, 0x44, 0x81, 0x3c, 0x02}};
    std::vector<bool> updates;
    ComClassEntry entry;
    entry.clsid = clsid;
    entry.updateRegistry = [&updates](bool registering) {
        updates.push_back(registering);
        return S_OK;
    };
    entry.implementedCategories = {category};
    const std::u16string categoryKey =
        u"CLSID\\" + com::FormatGuid(clsid) + u"\\Implemented Categories\\" + com::FormatGuid(category);

    struct Case {
        std::vector<std::string> arguments;
        bool goesOn;
        std::vector<std::string> flags;
        std::string fileName;
        std::vector<bool> updates;
        bool registeredAfter;
    };
    const Case cases[] = {
        {{"program", "/RegServer"}, false, {"RegServer"}, "", {true}, true},
        {{"program", "-regserver", "notes.txt"}, false, {"regserver"}, "notes.txt", {true}, true},
        {{"program", "-UNREGSERVER"}, false, {"UNREGSERVER"}, "", {false}, false},
        {{"program", "-RegServer", "-UnregServer"}, false, {"RegServer", "UnregServer"}, "", {false}, false},
        {{"program", "-Embedding", "/home/user/-RegServer"}, true, {"Embedding"}, "/home/user/-RegServer", {}, false},
        {{"program"}, true, {}, "", {}, false},
    };
    for (const Case& c : cases) {
        const std::string what = ::testing::PrintToString(c.arguments);
        ComModule module({entry}, kCheckScript);
        ui::CommandLineInfo commandLine;
        updates.clear();
        EXPECT_EQ(app.CheckComVersion(module, commandLine, c.arguments), c.goesOn) << what;
        if (c.goesOn)
            CoUninitialize();
        EXPECT_EQ(commandLine.Flags(), c.flags) << what;
        EXPECT_EQ(commandLine.FileName(), c.fileName) << what;
        EXPECT_EQ(module.comThread, std::this_thread::get_id()) << what;
        EXPECT_EQ(module.RegistrationResult(), S_OK) << what;
        EXPECT_EQ(updates, c.updates) << what;
        if (!c.updates.empty()) {
            EXPECT_EQ(KeyExists(HKEY_CURRENT_USER, u"Software\\CheckComVersionTest"), c.registeredAfter) << what;
            EXPECT_EQ(KeyExists(HKEY_CLASSES_ROOT, categoryKey), c.registeredAfter) << what;
        }
    }
    EXPECT_TRUE(capture.shown.empty()) << "the object layer here has its free-threaded start-up";
}

TEST(AppBaseOldObjectLayerTest, AnOldObjectLayerIsReportedInTheInterfaceLanguageAndStartUpGoesOn)
{
    const std::u16string english = u"Your system has an old version of COM installed. You need either WinNT4.0 or "
                                   u"later, or Win95 SP2 or later. See the release notes.";
    const std::u16string japanese = u"このシステムには、旧バージョンの COM がインストールされています。WinNT4.0 "
                                    u"あるいは、Win95 SP2 以降をインストールする必要があります。詳細は、リリースノー"
                                    u"トを参照してください。";
    const std::u16string spanish = u"Su sistema tiene una versión antigua de COM instalada. Necesita WinNT4.0 o una "
                                   u"versión posterior, o Win95 SP2 o una versión posterior. Vea las notas informativas.";
    TestApplicationInfo info;
    AlertCapture capture;
    OldObjectLayerApp app;
    const std::pair<int, std::u16string> cases[] = {{0, english}, {1, japanese}, {2, spanish}};
    for (const auto& [language, text] : cases) {
        LanguageScope scope(language);
        ComModule module({}, "");
        ui::CommandLineInfo commandLine;
        capture.shown.clear();
        EXPECT_TRUE(app.CheckComVersion(module, commandLine, {"program", "-Embedding"})) << language;
        CoUninitialize();
        EXPECT_EQ(commandLine.Flags(), std::vector<std::string>{"Embedding"});
        ASSERT_EQ(capture.shown.size(), 1u) << language;
        EXPECT_EQ(capture.shown[0].templateId, 303);
        EXPECT_EQ(capture.shown[0].text, text) << language;
    }
    LanguageScope unknown(7);
    EXPECT_EQ(AppBase::OldObjectLayerWarning(), english);
}

TEST(AppBaseMainWindowTest, TheMainFrameOfTheUiLayerIsTheRunningInstance)
{
    TestApplicationInfo info;
    SingleInstanceApp app;
    {
        ui::FrameWindow madeByATemplate;
        app.ui::Application::SetMainWindow(&madeByATemplate);
        EXPECT_EQ(app.MainWindow(), &madeByATemplate);
        const std::optional<RunningInstance> running = app.FindRunningInstanceWindow();
        ASSERT_TRUE(running.has_value());
        EXPECT_EQ(running->window, &madeByATemplate);
    }
    EXPECT_EQ(app.MainWindow(), nullptr) << "a destroyed frame leaves";

    ui::FrameWindow frame;
    app.SetMainWindow(&frame);
    EXPECT_EQ(app.ui::Application::MainWindow(), &frame) << "commands and idle updates reach the frame set here";
    QWidget plain;
    app.SetMainWindow(&plain);
    EXPECT_EQ(app.MainWindow(), &plain);
    EXPECT_EQ(app.ui::Application::MainWindow(), nullptr);
}

} // namespace
} // namespace client
