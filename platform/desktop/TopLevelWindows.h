// Other programs' windows as the desktop tells of them: the top-level client windows in
// stacking order, top first, each with what decides whether it can take the user's typing
// (viewable, kept above, refusing input, of the desktop or dock type), its title, both parts
// of its class and whether it is this process's own; the active window; the margins of the
// window manager's frame around one of this process's windows; and the synthetic
// input that brings text into them (activating a window, a key chord, typed text). On an
// X11 desktop this is read from the window manager's EWMH and the clients' ICCCM
// properties, and input goes through the XTEST extension; a Wayland desktop, or none, tells
// nothing and takes no input, and every answer says so. Tests put a fake desktop in place of
// the real one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct TopLevelWindow {
    std::uint64_t id = 0;
    // Mapped (viewable) and not minimised.
    bool viewable = false;
    bool minimised = false;
    // Kept above the others (_NET_WM_STATE_ABOVE).
    bool keptAbove = false;
    // Takes no keyboard input: its input hint is false and it offers no WM_TAKE_FOCUS.
    bool refusesInput = false;
    // A window of the desktop or dock type.
    bool desktopOrDock = false;
    // Belongs to this process (its _NET_WM_PID).
    bool ownProcess = false;
    // The title's bytes as the window gives them (_NET_WM_NAME, else WM_NAME); not checked
    // to be UTF-8.
    std::string title;
    // The two parts of WM_CLASS: the instance name and the class name.
    std::string instanceName;
    std::string className;
    friend bool operator==(const TopLevelWindow&, const TopLevelWindow&) = default;
};

// Tells of every change of the active window while it lives.
class ActiveWindowWatch {
public:
    virtual ~ActiveWindowWatch() = default;
};
// The new active window, none for none; called on the backend's own thread (the caller
// moves the work to its own) and never after the watch is gone.
using ActiveWindowChanged = std::function<void(std::optional<std::uint64_t>)>;

enum class InputResult { Delivered, NoKey, TargetLost, NotSupported };

// What the window manager's frame adds on each side of a window, in pixels.
struct FrameMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

class TopLevelWindowsBackend {
public:
    virtual ~TopLevelWindowsBackend() = default;
    // Whether the desktop tells of other programs' windows at all.
    virtual bool Supported() = 0;
    // Top first; windows that are gone by the time they are read are left out.
    virtual std::vector<TopLevelWindow> Stacking() = 0;
    // None without an active window.
    virtual std::optional<std::uint64_t> ActiveWindow() = 0;
    // The window as it is now; none once it is gone.
    virtual std::optional<TopLevelWindow> Describe(std::uint64_t id) = 0;
    // Null when the desktop cannot tell.
    virtual std::unique_ptr<ActiveWindowWatch> WatchActiveWindow(ActiveWindowChanged changed) = 0;
    // The margins of the frame the window manager puts, or will put, around the window `id`,
    // also before the window is first shown: the window manager is asked for them when it
    // has not told them yet, and its answer awaited at most `boundMs`. None when it cannot
    // tell (no window manager, one that does not say, or the window is gone).
    virtual std::optional<FrameMargins> FrameMarginsOf(std::uint64_t id, int boundMs) = 0;
    // Asks the window manager to activate the window and waits, at most `boundMs`, until it
    // reports the window active; false when it does not (it may refuse).
    virtual bool ActivateAndWait(std::uint64_t id, int boundMs) = 0;
    // Presses the keys of `keySyms` in order and lets them go in reverse, into the window
    // with the keyboard focus, while `into` is the active window; NoKey, with nothing
    // pressed, when one has no key.
    virtual InputResult PressChord(std::uint64_t into, const std::vector<std::uint32_t>& keySyms) = 0;
    // Types the text into the window with the keyboard focus, each character through a key
    // of the keyboard map that yields it (with Shift where the map puts it there), else
    // through a spare key of the map lent to it for the moment, the map put back afterwards;
    // line feed and tab as Return and Tab; other control characters are dropped. NoKey, with
    // nothing typed, when a character has no key and none can be lent (the map has no spare
    // key, or `into` does not answer pings, without which the map could change before it
    // read the keys). Before each key `into` must still be
    // the active window: once it is not (it closed, or another took its place), nothing more
    // is typed and the answer is TargetLost.
    virtual InputResult TypeText(std::uint64_t into, std::u32string_view text) = 0;
};

// The key symbol that yields a character: printable Latin-1 as itself, line feed and tab as
// Return and Tab, others as 0x1000000 plus the code point; none for other control
// characters, surrogates and values past Unicode.
std::optional<std::uint32_t> KeySymForCharacter(char32_t character);
inline constexpr std::uint32_t kKeySymReturn = 0xff0d;
inline constexpr std::uint32_t kKeySymTab = 0xff09;
inline constexpr std::uint32_t kKeySymControl = 0xffe3;
inline constexpr std::uint32_t kKeySymShift = 0xffe1;

// Through the installed backend, else the X server of the desktop, else the desktop that
// tells nothing.
TopLevelWindowsBackend& DesktopTopLevelWindows();
// Installs a backend in place of the desktop's (null restores it); returns the previous one.
TopLevelWindowsBackend* SetTopLevelWindowsBackend(TopLevelWindowsBackend* backend);

// The windows of the X server `display` (DISPLAY's form); none when no server answers.
std::optional<std::vector<TopLevelWindow>> ReadX11Stacking(const std::string& display);
std::optional<std::uint64_t> ReadX11ActiveWindow(const std::string& display);
std::optional<TopLevelWindow> DescribeX11Window(const std::string& display, std::uint64_t id);
// Watches the root window's _NET_ACTIVE_WINDOW on a connection and a thread of its own; null
// when no server answers.
std::unique_ptr<ActiveWindowWatch> WatchX11ActiveWindow(const std::string& display, ActiveWindowChanged changed);
// _NET_FRAME_EXTENTS of the window; when it has none yet and the window manager takes
// _NET_REQUEST_FRAME_EXTENTS, that request is sent and the property awaited.
std::optional<FrameMargins> ReadX11FrameMargins(const std::string& display, std::uint64_t id, int boundMs);
bool ActivateX11WindowAndWait(const std::string& display, std::uint64_t id, int boundMs);
InputResult PressX11Chord(const std::string& display, std::uint64_t into, const std::vector<std::uint32_t>& keySyms);
InputResult TypeX11Text(const std::string& display, std::uint64_t into, std::u32string_view text);

// The fake desktop: a scripted list of windows, top first, and an active window a test sets.
class FakeTopLevelWindows : public TopLevelWindowsBackend {
public:
    bool Supported() override { return supported; }
    std::vector<TopLevelWindow> Stacking() override { return supported ? windows : std::vector<TopLevelWindow>{}; }
    std::optional<std::uint64_t> ActiveWindow() override { return supported ? active : std::nullopt; }
    std::optional<TopLevelWindow> Describe(std::uint64_t id) override;
    std::unique_ptr<ActiveWindowWatch> WatchActiveWindow(ActiveWindowChanged changed) override;
    std::optional<FrameMargins> FrameMarginsOf(std::uint64_t, int) override
    {
        return supported ? frameMargins : std::nullopt;
    }
    // Records the request; the window becomes active unless `refuseActivation` is set or
    // the window is not listed.
    bool ActivateAndWait(std::uint64_t id, int boundMs) override;
    // Recorded when `into` is the active window.
    InputResult PressChord(std::uint64_t into, const std::vector<std::uint32_t>& keySyms) override;
    InputResult TypeText(std::uint64_t into, std::u32string_view text) override;
    // Makes `id` the active window and tells the watches, on the caller's thread.
    void SetActive(std::optional<std::uint64_t> id);
    std::size_t WatchCount() const { return watches_->size(); }

    bool supported = true;
    std::vector<TopLevelWindow> windows;
    std::optional<std::uint64_t> active;
    bool refuseActivation = false;
    // The margins every window's frame has; none: the desktop does not tell them.
    std::optional<FrameMargins> frameMargins;
    // Characters without a key: typing a text that holds one fails.
    std::u32string untypeable;
    // What the program did, in order: activations asked for, chords pressed, texts typed.
    struct Action {
        enum Kind { Activate, Chord, Type } kind;
        std::uint64_t window = 0;
        std::vector<std::uint32_t> keySyms;
        std::u32string text;
        // The active window when it happened.
        std::optional<std::uint64_t> activeThen;
    };
    std::vector<Action> actions;
    // Called after each action is recorded (a test may change the desktop meanwhile).
    std::function<void(const Action&)> onAction;

private:
    class Watch;
    struct Entry {
        const void* owner;
        ActiveWindowChanged changed;
    };
    std::shared_ptr<std::vector<Entry>> watches_ = std::make_shared<std::vector<Entry>>();
};

} // namespace desktop
