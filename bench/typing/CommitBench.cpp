// The commit of a 1,000-character translation into another program, on an X server of the
// benchmark's own with a window manager (openbox): the pop-up is brought up over the target
// program (the screen tests' one, which writes its whole text to a file once it has taken
// in the keys that came) and MainWindow::Commit runs, timed until the target's file holds the whole translation.
// Typed into a program of any other class (Latin text, and Japanese text that goes through
// spare keys lent a stretch at a time), and pasted into one of the suite's own programs,
// the target fetching the text from this program's clipboard. Between commits, outside the
// time, the target is emptied and the hot key pressed over it.
#include "typing/IMETransPrefFile.h"
#include "typing/MainWindow.h"
#include "typing/test/OpenboxDesktop.h"

#include "client/framework/test/AlertCapture.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/com/Activation.h"
#include "platform/desktop/TopLevelWindows.h"
#include "platform/desktop/test/VirtualServer.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/GuiApplication.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr int kPatienceMs = 60000;
constexpr std::uint32_t kKeySymBackSpace = 0xff08;
constexpr std::uint32_t kKeySymAlt = 0xffe9;

// Whether the benchmark's own X server runs, with openbox on it.
bool desktopReady = false;

bool WaitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(kPatienceMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The target program with the class given, its window and the file it writes.
class Target {
public:
    explicit Target(const QString& windowClass)
    {
        watcher_.addPath(folder_.path());
        process_.start(QStringLiteral(TYPING_TEST_TARGET), {File(), windowClass});
        const std::string name = windowClass.toStdString();
        if (!process_.waitForStarted(kPatienceMs))
            return;
        WaitFor([&] {
            for (const desktop::TopLevelWindow& window : desktop::DesktopTopLevelWindows().Stacking()) {
                if (window.instanceName == name && window.viewable)
                    id_ = window.id;
            }
            return id_ != 0;
        });
    }
    ~Target() { typing::testing::End(process_); }

    std::uint64_t Id() const { return id_; }
    QString Text() const
    {
        QFile file(File());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Runs the loop until the target's file holds `expected`; false when it does not come.
    bool Await(const QString& expected)
    {
        if (Text() == expected)
            return true;
        QEventLoop loop;
        const auto check = [&] {
            if (Text() == expected)
                loop.quit();
        };
        QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &loop, check);
        QTimer::singleShot(kPatienceMs, &loop, &QEventLoop::quit);
        // A change between the first look and the connection is caught by a second one.
        check();
        if (Text() != expected)
            loop.exec();
        return Text() == expected;
    }
    // Selects the whole text and deletes it.
    bool Empty()
    {
        desktop::TopLevelWindowsBackend& desktop = desktop::DesktopTopLevelWindows();
        return desktop.ActivateAndWait(id_, kPatienceMs) &&
               desktop.PressChord(id_, {desktop::kKeySymControl, 'a'}) == desktop::InputResult::Delivered &&
               desktop.PressChord(id_, {kKeySymBackSpace}) == desktop::InputResult::Delivered && Await(QString());
    }

private:
    QString File() const { return folder_.filePath(QStringLiteral("target.txt")); }

    QTemporaryDir folder_;
    QFileSystemWatcher watcher_;
    QProcess process_;
    std::uint64_t id_ = 0;
};

// The pop-up as the program makes it, unpinned, in a registry of the benchmark's own.
class Popup {
public:
    Popup()
    {
        client::XQCommonPrefsFile common;
        common.WriteInt(client::kUseOSUserDefaultUILanguageValue, 0);
        common.WriteString(client::kCurrentUILanguageValue, std::string_view("English"));
        typing::IMETransPrefFile().Set(typing::kWindowPinned, false);
        window_.CreatePopupWindow();
    }

    // The hot key (Ctrl+Alt+T) pressed over the target: the pop-up is shown and the window
    // manager's active window.
    bool BringUpOver(const Target& target)
    {
        desktop::TopLevelWindowsBackend& desktop = desktop::DesktopTopLevelWindows();
        if (!WaitFor([&] { return !window_.Frame()->isVisible(); }) || !desktop.ActivateAndWait(target.Id(), kPatienceMs) ||
            desktop.PressChord(target.Id(), {desktop::kKeySymControl, kKeySymAlt, 't'}) != desktop::InputResult::Delivered)
            return false;
        const std::uint64_t popup = window_.Frame()->winId();
        return WaitFor([&] { return desktop.ActiveWindow() == popup; }) && window_.RememberedTarget() &&
               window_.RememberedTarget()->id == target.Id();
    }
    void Commit(const std::u16string& translation) { window_.Commit(translation); }

private:
    client::testing::AlertCapture alerts_;
    client::testing::TestApplicationInfo info_;
    client::testing::LanguageScope english_{0};
    typing::MainWindow window_{nullptr, true};
};

// 1,000 characters of an English translation, with capitals and punctuation.
std::u16string LatinTranslation()
{
    std::u16string text;
    while (text.size() < 1000)
        text += u"The boy reads a book, and his sister writes a letter. ";
    text.resize(1000);
    return text;
}

// 1,000 characters of kana, punctuation and 150 different kanji, none of which the keyboard
// map has a key for.
std::u16string JapaneseTranslation()
{
    const std::u16string kana = u"はをにがのでとも。、";
    std::u16string text;
    for (char16_t kanji = 0; text.size() < 1000; kanji = (kanji + 1) % 150) {
        text += static_cast<char16_t>(0x4e00 + kanji * 7);
        text += kana[kanji % kana.size()];
    }
    text.resize(1000);
    return text;
}

// Commits `translation` over and over into a target of `windowClass`, each time until the
// target holds it whole.
void CommitUntilHeld(benchmark::State& state, const QString& windowClass, const std::u16string& translation)
{
    if (!desktopReady) {
        state.SkipWithError("Xvfb and openbox are needed");
        return;
    }
    Popup popup;
    Target target(windowClass);
    if (target.Id() == 0) {
        state.SkipWithError("the target program shows no window");
        return;
    }
    const QString expected = QString::fromStdU16String(translation);
    for (auto _ : state) {
        if (!target.Empty() || !popup.BringUpOver(target)) {
            state.SkipWithError("the target or the pop-up did not become active");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        popup.Commit(translation);
        const bool held = target.Await(expected);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!held) {
            state.SkipWithError("the target did not receive the translation whole");
            break;
        }
    }
}

void LatinTranslationTyped(benchmark::State& state)
{
    CommitUntilHeld(state, QStringLiteral("LatinTarget"), LatinTranslation());
}
BENCHMARK(LatinTranslationTyped)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The suite's own programs take a paste.
void JapaneseTranslationPasted(benchmark::State& state)
{
    CommitUntilHeld(state, QStringLiteral("InstantTranslator"), JapaneseTranslation());
}
BENCHMARK(JapaneseTranslationPasted)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Once: every stretch of lent keys changes the keyboard map, and the window manager and
// every other program re-read it each time, so that the desktop takes long to answer again
// afterwards.
void JapaneseTranslationTyped(benchmark::State& state)
{
    CommitUntilHeld(state, QStringLiteral("JapaneseTarget"), JapaneseTranslation());
}
BENCHMARK(JapaneseTranslationTyped)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const TestRegistry registry;
    // The application connects to the server as it starts.
    const desktop::test::VirtualServer server;
    if (server.Display()) {
        ::setenv("DISPLAY", server.Display()->c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
    }
    ::setenv("QT_QPA_PLATFORM", server.Display() ? "xcb" : "offscreen", 1);
    ui::GuiApplication application(argc, argv);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    QProcess manager;
    if (server.Display()) {
        manager.start(QStringLiteral("openbox"), {});
        const QString display = QString::fromStdString(*server.Display());
        desktopReady = manager.waitForStarted(kPatienceMs) &&
                       WaitFor([&] { return typing::testing::WindowManagerRuns(display); });
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    typing::testing::End(manager);
    CoUninitialize();
    return 0;
}
