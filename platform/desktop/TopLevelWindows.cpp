#include "platform/desktop/TopLevelWindows.h"

#include "platform/desktop/X11Handles.h"
#include "platform/desktop/X11Lookups.h"
#include "platform/desktop/X11Session.h"

#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace desktop {

namespace {

std::atomic<TopLevelWindowsBackend*> installed{nullptr};

// Titles and classes longer than this are cut (in 32-bit units, as the protocol counts).
constexpr std::uint32_t kMaxTextUnits = 16384;
// Stacking lists longer than this are cut.
constexpr std::uint32_t kMaxWindows = 1 << 20;
// ICCCM WM_HINTS: the flag that says the input field is set.
constexpr std::uint32_t kInputHint = 1;

enum AtomName {
    eClientListStacking,
    eActiveWindow,
    eWmState,
    eStateHidden,
    eStateAbove,
    eWindowType,
    eTypeDesktop,
    eTypeDock,
    eWmName,
    eUtf8String,
    eWmPid,
    eWmProtocols,
    eTakeFocus,
    eAtomCount
};

constexpr std::array<const char*, eAtomCount> kAtomNames{
    "_NET_CLIENT_LIST_STACKING", "_NET_ACTIVE_WINDOW",   "_NET_WM_STATE",        "_NET_WM_STATE_HIDDEN",
    "_NET_WM_STATE_ABOVE",       "_NET_WM_WINDOW_TYPE",  "_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_WM_NAME",              "UTF8_STRING",          "_NET_WM_PID",          "WM_PROTOCOLS",
    "WM_TAKE_FOCUS",
};

// A connection to the server with its root window and the atoms the reading needs.
class Session {
public:
    explicit Session(const std::string& display)
    {
        int screenNumber = 0;
        connection_.reset(xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber));
        if (xcb_connection_has_error(connection_.get()) != 0)
            return;
        root_ = RootWindow(connection_.get(), screenNumber);
        if (root_ == XCB_WINDOW_NONE)
            return;
        std::array<xcb_intern_atom_cookie_t, eAtomCount> cookies{};
        for (std::size_t i = 0; i < eAtomCount; ++i)
            cookies[i] = xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])),
                                         kAtomNames[i]);
        for (std::size_t i = 0; i < eAtomCount; ++i) {
            Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_.get(), cookies[i], nullptr),
                                                    &std::free);
            atoms_[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        ready_ = true;
    }

    bool Ready() const { return ready_; }
    xcb_connection_t* Get() const { return connection_.get(); }
    xcb_window_t Root() const { return root_; }
    xcb_atom_t Atom(AtomName name) const { return atoms_[name]; }

    xcb_get_property_cookie_t AskProperty(xcb_window_t window, xcb_atom_t property, std::uint32_t units) const
    {
        return xcb_get_property(connection_.get(), 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, units);
    }
    // The property's value; none when the window is gone, empty when it has no such property.
    std::optional<std::string> Property(xcb_get_property_cookie_t cookie) const
    {
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_.get(), cookie, &error),
                                                 &std::free);
        std::free(error);
        if (!reply)
            return std::nullopt;
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
        const int length = xcb_get_property_value_length(reply.get());
        return std::string(bytes, bytes + std::max(0, length));
    }

private:
    Connection connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    std::array<xcb_atom_t, eAtomCount> atoms_{};
    bool ready_ = false;
};

std::vector<std::uint32_t> Words(const std::string& value)
{
    std::vector<std::uint32_t> words(value.size() / sizeof(std::uint32_t));
    std::memcpy(words.data(), value.data(), words.size() * sizeof(std::uint32_t));
    return words;
}

bool Holds(const std::vector<std::uint32_t>& words, xcb_atom_t atom)
{
    return atom != XCB_ATOM_NONE && std::find(words.begin(), words.end(), atom) != words.end();
}

// The requests for one window, sent together and answered in one go.
struct WindowQuestions {
    xcb_window_t window;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t state, hints, protocols, type, netName, name, wmClass, pid;
};

WindowQuestions Ask(const Session& session, xcb_window_t window)
{
    return {window,
            xcb_get_window_attributes(session.Get(), window),
            session.AskProperty(window, session.Atom(eWmState), 1024),
            session.AskProperty(window, XCB_ATOM_WM_HINTS, 9),
            session.AskProperty(window, session.Atom(eWmProtocols), 1024),
            session.AskProperty(window, session.Atom(eWindowType), 1024),
            session.AskProperty(window, session.Atom(eWmName), kMaxTextUnits),
            session.AskProperty(window, XCB_ATOM_WM_NAME, kMaxTextUnits),
            session.AskProperty(window, XCB_ATOM_WM_CLASS, kMaxTextUnits),
            session.AskProperty(window, session.Atom(eWmPid), 1)};
}

std::optional<TopLevelWindow> Answer(const Session& session, const WindowQuestions& asked)
{
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(session.Get(), asked.attributes, &error), &std::free);
    std::free(error);
    // Every reply is read, so that none is left waiting on the connection.
    const std::optional<std::string> state = session.Property(asked.state);
    const std::optional<std::string> hints = session.Property(asked.hints);
    const std::optional<std::string> protocols = session.Property(asked.protocols);
    const std::optional<std::string> type = session.Property(asked.type);
    const std::optional<std::string> netName = session.Property(asked.netName);
    const std::optional<std::string> name = session.Property(asked.name);
    const std::optional<std::string> wmClass = session.Property(asked.wmClass);
    const std::optional<std::string> pid = session.Property(asked.pid);
    if (!attributes || !state || !hints || !protocols || !type || !netName || !name || !wmClass || !pid)
        return std::nullopt;

    TopLevelWindow window;
    window.id = asked.window;
    const std::vector<std::uint32_t> states = Words(*state);
    window.minimised = Holds(states, session.Atom(eStateHidden));
    window.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE && !window.minimised;
    window.keptAbove = Holds(states, session.Atom(eStateAbove));
    const std::vector<std::uint32_t> hintWords = Words(*hints);
    const bool inputFalse = hintWords.size() >= 2 && (hintWords[0] & kInputHint) != 0 && hintWords[1] == 0;
    window.refusesInput = inputFalse && !Holds(Words(*protocols), session.Atom(eTakeFocus));
    const std::vector<std::uint32_t> types = Words(*type);
    window.desktopOrDock = Holds(types, session.Atom(eTypeDesktop)) || Holds(types, session.Atom(eTypeDock));
    window.title = netName->empty() ? *name : *netName;
    const std::size_t split = wmClass->find('\0');
    window.instanceName = wmClass->substr(0, split);
    if (split != std::string::npos) {
        const std::string rest = wmClass->substr(split + 1);
        window.className = rest.substr(0, rest.find('\0'));
    }
    const std::vector<std::uint32_t> pidWords = Words(*pid);
    window.ownProcess = !pidWords.empty() && pidWords[0] == static_cast<std::uint32_t>(::getpid());
    return window;
}

// The desktop that tells nothing: Wayland, or no display at all.
class SilentDesktop : public TopLevelWindowsBackend {
public:
    bool Supported() override { return false; }
    std::vector<TopLevelWindow> Stacking() override { return {}; }
    std::optional<std::uint64_t> ActiveWindow() override { return std::nullopt; }
    std::optional<TopLevelWindow> Describe(std::uint64_t) override { return std::nullopt; }
    std::unique_ptr<ActiveWindowWatch> WatchActiveWindow(ActiveWindowChanged) override { return nullptr; }
    std::optional<FrameMargins> FrameMarginsOf(std::uint64_t, int) override { return std::nullopt; }
    bool ActivateAndWait(std::uint64_t, int) override { return false; }
    InputResult PressChord(std::uint64_t, const std::vector<std::uint32_t>&) override
    {
        return InputResult::NotSupported;
    }
    InputResult TypeText(std::uint64_t, std::u32string_view) override { return InputResult::NotSupported; }
};

// The X server of the desktop, found and asked afresh at each call.
class X11Desktop : public TopLevelWindowsBackend {
public:
    bool Supported() override { return DesktopX11Display() != nullptr; }
    std::vector<TopLevelWindow> Stacking() override
    {
        const char* display = DesktopX11Display();
        return display ? ReadX11Stacking(display).value_or(std::vector<TopLevelWindow>{}) : std::vector<TopLevelWindow>{};
    }
    std::optional<std::uint64_t> ActiveWindow() override
    {
        const char* display = DesktopX11Display();
        return display ? ReadX11ActiveWindow(display) : std::nullopt;
    }
    std::optional<TopLevelWindow> Describe(std::uint64_t id) override
    {
        const char* display = DesktopX11Display();
        return display ? DescribeX11Window(display, id) : std::nullopt;
    }
    std::unique_ptr<ActiveWindowWatch> WatchActiveWindow(ActiveWindowChanged changed) override
    {
        const char* display = DesktopX11Display();
        return display ? WatchX11ActiveWindow(display, std::move(changed)) : nullptr;
    }
    std::optional<FrameMargins> FrameMarginsOf(std::uint64_t id, int boundMs) override
    {
        const char* display = DesktopX11Display();
        return display ? ReadX11FrameMargins(display, id, boundMs) : std::nullopt;
    }
    bool ActivateAndWait(std::uint64_t id, int boundMs) override
    {
        const char* display = DesktopX11Display();
        return display != nullptr && ActivateX11WindowAndWait(display, id, boundMs);
    }
    InputResult PressChord(std::uint64_t into, const std::vector<std::uint32_t>& keySyms) override
    {
        const char* display = DesktopX11Display();
        return display ? PressX11Chord(display, into, keySyms) : InputResult::NotSupported;
    }
    InputResult TypeText(std::uint64_t into, std::u32string_view text) override
    {
        const char* display = DesktopX11Display();
        return display ? TypeX11Text(display, into, text) : InputResult::NotSupported;
    }
};

} // namespace

TopLevelWindowsBackend& DesktopTopLevelWindows()
{
    if (TopLevelWindowsBackend* backend = installed.load())
        return *backend;
    static SilentDesktop silent;
    static X11Desktop x11;
    if (DesktopX11Display() == nullptr)
        return silent;
    return x11;
}

TopLevelWindowsBackend* SetTopLevelWindowsBackend(TopLevelWindowsBackend* backend)
{
    return installed.exchange(backend);
}

std::optional<std::vector<TopLevelWindow>> ReadX11Stacking(const std::string& display)
{
    const Session session(display);
    if (!session.Ready())
        return std::nullopt;
    const std::optional<std::string> list =
        session.Property(session.AskProperty(session.Root(), session.Atom(eClientListStacking), kMaxWindows));
    if (!list)
        return std::nullopt;
    // The list runs bottom to top.
    std::vector<std::uint32_t> ids = Words(*list);
    std::reverse(ids.begin(), ids.end());
    std::vector<WindowQuestions> asked;
    asked.reserve(ids.size());
    for (const std::uint32_t id : ids)
        asked.push_back(Ask(session, id));
    std::vector<TopLevelWindow> windows;
    windows.reserve(asked.size());
    for (const WindowQuestions& questions : asked) {
        if (std::optional<TopLevelWindow> window = Answer(session, questions))
            windows.push_back(std::move(*window));
    }
    return windows;
}

std::optional<std::uint64_t> ReadX11ActiveWindow(const std::string& display)
{
    const Session session(display);
    if (!session.Ready())
        return std::nullopt;
    const std::optional<std::string> value =
        session.Property(session.AskProperty(session.Root(), session.Atom(eActiveWindow), 1));
    const std::vector<std::uint32_t> words = value ? Words(*value) : std::vector<std::uint32_t>{};
    if (words.empty() || words[0] == XCB_WINDOW_NONE)
        return std::nullopt;
    return words[0];
}

std::optional<TopLevelWindow> DescribeX11Window(const std::string& display, std::uint64_t id)
{
    const Session session(display);
    if (!session.Ready() || id == 0 || id > UINT32_MAX)
        return std::nullopt;
    return Answer(session, Ask(session, static_cast<xcb_window_t>(id)));
}

std::optional<TopLevelWindow> FakeTopLevelWindows::Describe(std::uint64_t id)
{
    if (!supported)
        return std::nullopt;
    const auto found =
        std::find_if(windows.begin(), windows.end(), [id](const TopLevelWindow& window) { return window.id == id; });
    if (found == windows.end())
        return std::nullopt;
    return *found;
}

class FakeTopLevelWindows::Watch : public ActiveWindowWatch {
public:
    explicit Watch(std::shared_ptr<std::vector<Entry>> watches) : watches_(std::move(watches)) {}
    ~Watch() override
    {
        std::erase_if(*watches_, [this](const Entry& entry) { return entry.owner == this; });
    }

private:
    std::shared_ptr<std::vector<Entry>> watches_;
};

std::unique_ptr<ActiveWindowWatch> FakeTopLevelWindows::WatchActiveWindow(ActiveWindowChanged changed)
{
    if (!supported)
        return nullptr;
    auto watch = std::make_unique<Watch>(watches_);
    watches_->push_back(Entry{watch.get(), std::move(changed)});
    return watch;
}

std::optional<std::uint32_t> KeySymForCharacter(char32_t character)
{
    if (character == U'\n')
        return kKeySymReturn;
    if (character == U'\t')
        return kKeySymTab;
    if (character < 0x20 || (character >= 0x7f && character < 0xa0) || (character >= 0xd800 && character < 0xe000) ||
        character > 0x10ffff)
        return std::nullopt;
    if (character < 0x100)
        return static_cast<std::uint32_t>(character);
    return 0x1000000 + static_cast<std::uint32_t>(character);
}

bool FakeTopLevelWindows::ActivateAndWait(std::uint64_t id, int)
{
    const bool listed = Describe(id).has_value();
    if (supported && listed && !refuseActivation)
        SetActive(id);
    actions.push_back({Action::Activate, id, {}, {}, active});
    if (onAction)
        onAction(actions.back());
    return supported && listed && !refuseActivation;
}

InputResult FakeTopLevelWindows::PressChord(std::uint64_t into, const std::vector<std::uint32_t>& keySyms)
{
    if (!supported)
        return InputResult::NotSupported;
    if (active != into)
        return InputResult::TargetLost;
    actions.push_back({Action::Chord, into, keySyms, {}, active});
    if (onAction)
        onAction(actions.back());
    return InputResult::Delivered;
}

InputResult FakeTopLevelWindows::TypeText(std::uint64_t into, std::u32string_view text)
{
    if (!supported)
        return InputResult::NotSupported;
    if (text.find_first_of(untypeable) != std::u32string_view::npos)
        return InputResult::NoKey;
    if (active != into)
        return InputResult::TargetLost;
    actions.push_back({Action::Type, into, {}, std::u32string(text), active});
    if (onAction)
        onAction(actions.back());
    return InputResult::Delivered;
}

void FakeTopLevelWindows::SetActive(std::optional<std::uint64_t> id)
{
    active = id;
    // A copy: a watch may end itself when told.
    const std::vector<Entry> told = *watches_;
    for (const Entry& entry : told)
        entry.changed(id);
}

} // namespace desktop
