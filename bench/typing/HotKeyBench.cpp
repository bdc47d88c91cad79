// The staged TypingTranslator on an X server of its own (Xvfb) with a window manager
// (openbox), with the staged locator and engine in a copy of the staged registry: the time
// from the hot key's press over another program's window (xdotool through the XTEST
// extension, its start included) to the pop-up shown, that is viewable and the window
// manager's active window. Between presses the pop-up is hidden and the other program made
// active again, outside the time.
#include "bench/quick/StagedBench.h"
#include "typing/IMETransPrefFile.h"
#include "typing/TypistLib.h"

#include "common/prefs/SharedPrefFiles.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"
#include "platform/desktop/test/VirtualServer.h"

#include <xcb/xcb.h>

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace {

using bench::quick::StagedSuiteReady;
using bench::quick::WaitFor;

const std::filesystem::path kStage = STAGE_FOLDER;
constexpr int kPatienceMs = 60000;
const QString kTitle = QStringLiteral("Quillmark K MAX 2005 Typist");

// A tool run on the display: its trimmed output, or nothing when it fails.
std::optional<QString> Run(const QProcessEnvironment& environment, const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForFinished(kPatienceMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void End(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kPatienceMs)) {
        process.kill();
        process.waitForFinished(kPatienceMs);
    }
}

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A client of the display that watches one window: whether it is viewable and the window
// manager's active window, waiting on the server's events for a change.
class Watcher {
public:
    explicit Watcher(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr), &xcb_disconnect)
    {
        if (xcb_connection_has_error(connection_.get()) != 0)
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
        activeWindow_ = Atom("_NET_ACTIVE_WINDOW");
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_.get(), root_, XCB_CW_EVENT_MASK, &events);
    }

    bool Ready() const { return activeWindow_ != XCB_ATOM_NONE; }

    // Whether a window manager owns the screen's WM_S0 selection.
    bool WindowManagerRuns()
    {
        const xcb_atom_t selection = Atom("WM_S0");
        ReplyPtr<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(connection_.get(), xcb_get_selection_owner(connection_.get(), selection),
                                          nullptr),
            &std::free);
        return owner && owner->owner != XCB_WINDOW_NONE;
    }

    void Watch(xcb_window_t window)
    {
        window_ = window;
        const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_.get(), window_, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection_.get());
    }

    bool Shown() { return Viewable() && Active() == window_; }
    bool Hidden() { return !Viewable(); }

    // Waits on the server's events until `state` holds; false when nothing changes for long.
    bool Await(const std::function<bool()>& state)
    {
        pollfd ready{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
        while (!state()) {
            bool any = false;
            while (auto* event = xcb_poll_for_event(connection_.get())) {
                any = true;
                std::free(event);
            }
            if (!any && ::poll(&ready, 1, kPatienceMs) != 1)
                return false;
        }
        return true;
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        ReplyPtr<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection_.get(),
                                  xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    bool Viewable()
    {
        ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_.get(), xcb_get_window_attributes(connection_.get(), window_),
                                            nullptr),
            &std::free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    xcb_window_t Active()
    {
        ReplyPtr<xcb_get_property_reply_t> property(
            xcb_get_property_reply(connection_.get(),
                                   xcb_get_property(connection_.get(), 0, root_, activeWindow_, XCB_ATOM_WINDOW, 0, 1),
                                   nullptr),
            &std::free);
        if (!property || xcb_get_property_value_length(property.get()) != sizeof(xcb_window_t))
            return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
};

// The program's automation object once the program has started and its pop-up exists.
com::ComPtr<ITypistApplication> ReachProgram()
{
    com::ComPtr<ITypistApplication> typist;
    const bool reached = WaitFor(
        [&] {
            return CoCreateInstance(TypistLib::CLSID_TypistApplication, nullptr, CLSCTX_LOCAL_SERVER,
                                    IID_ITypistApplication, typist.ReleaseAndGetVoidAddress()) == S_OK;
        },
        kPatienceMs);
    if (!reached || !WaitFor(
                        [&] {
                            com::Bstr title;
                            return typist->get_WindowTitle(title.ReleaseAndGetAddressOf()) == S_OK;
                        },
                        kPatienceMs))
        return {};
    return typist;
}

void HotKeyToPopupShown(benchmark::State& state)
{
    if (!StagedSuiteReady("typing_hot_key_bench")) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    if (std::string missing; !bench::quick::ToolsInstalled({"Xvfb", "xdotool", "openbox"}, missing)) {
        state.SkipWithError(missing.c_str());
        return;
    }
    com::RegisterInterfaceDescriptions(TypistLib::Library);
    client::XQCommonPrefsFile common;
    common.WriteInt(client::kUseOSUserDefaultUILanguageValue, 0);
    common.WriteString(client::kCurrentUILanguageValue, std::string_view("English"));
    // Unpinned, the pop-up comes to the pointer at each press.
    typing::IMETransPrefFile().Set(typing::kWindowPinned, false);

    const desktop::test::VirtualServer server;
    if (!server.Display()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(*server.Display()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("WAYLAND_DISPLAY");
    Watcher watcher(*server.Display());
    QProcess manager;
    manager.setProcessEnvironment(environment);
    manager.start("openbox", {});
    const QTemporaryDir scratch;
    QProcess target;
    target.setProcessEnvironment(environment);
    target.start(QStringLiteral(TYPING_TEST_TARGET), {scratch.filePath("target.txt"), "TypingTarget"});
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QString::fromStdString((kStage / "bin" / "TypingTranslator").string()), {"/Startup"});

    const std::optional<QString> targetWindow =
        watcher.Ready() && manager.waitForStarted(kPatienceMs) &&
                WaitFor([&] { return watcher.WindowManagerRuns(); }, kPatienceMs) && target.waitForStarted(kPatienceMs)
            ? Run(environment, "xdotool", {"search", "--sync", "--onlyvisible", "--classname", "TypingTarget"})
            : std::nullopt;
    com::ComPtr<ITypistApplication> typist =
        targetWindow && program.waitForStarted(kPatienceMs) ? ReachProgram() : com::ComPtr<ITypistApplication>();
    const auto overTheTarget = [&] {
        return Run(environment, "xdotool", {"windowactivate", "--sync", *targetWindow}).has_value();
    };
    // A first press, outside the time, finds the pop-up's window; the pointer stays where it
    // is put now (a move to where it already is would wait for good).
    const std::optional<QString> popup =
        typist && overTheTarget() && Run(environment, "xdotool", {"mousemove", "--sync", "300", "200"}) &&
                Run(environment, "xdotool", {"key", "ctrl+alt+t"})
            ? Run(environment, "xdotool", {"search", "--sync", "--onlyvisible", "--name", kTitle})
            : std::nullopt;
    if (popup)
        watcher.Watch(static_cast<xcb_window_t>(popup->toULong()));
    for (auto _ : state) {
        if (!popup) {
            state.SkipWithError("the program, the window manager or the target did not start on the display");
            break;
        }
        if (typist->put_WindowVisible(0) != S_OK || !watcher.Await([&] { return watcher.Hidden(); }) ||
            !overTheTarget()) {
            state.SkipWithError("the pop-up did not hide or the target did not become active");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const bool shown =
            Run(environment, "xdotool", {"key", "ctrl+alt+t"}) && watcher.Await([&] { return watcher.Shown(); });
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!shown) {
            state.SkipWithError("the hot key did not show the pop-up");
            break;
        }
    }
    typist.Reset();
    End(program);
    End(target);
    End(manager);
}
BENCHMARK(HotKeyToPopupShown)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
