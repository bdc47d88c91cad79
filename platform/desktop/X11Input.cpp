// Input into other programs on an X11 desktop: the active-window request awaited through the
// root window's property changes, and keys pressed through the XTEST extension on the keys
// the current keyboard map has for them, or on spare keys lent to the characters it lacks.
#include "platform/desktop/TopLevelWindows.h"
#include "platform/desktop/WindowActivation.h"
#include "platform/desktop/X11Handles.h"
#include "platform/desktop/X11Lookups.h"
#include "platform/desktop/X11SpareKeys.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace desktop {

namespace {

// A connection with its root window.
struct Link {
    Connection connection;
    xcb_window_t root = XCB_WINDOW_NONE;
};

Link Connect(const std::string& display)
{
    int screenNumber = 0;
    Link link{Connection(xcb_connect(display.c_str(), &screenNumber))};
    if (xcb_connection_has_error(link.connection.get()) != 0)
        return {};
    link.root = RootWindow(link.connection.get(), screenNumber);
    if (link.root == XCB_WINDOW_NONE)
        return {};
    return link;
}

std::uint32_t ActiveWindow(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t property)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, property, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < static_cast<int>(sizeof(std::uint32_t)))
        return XCB_WINDOW_NONE;
    std::uint32_t window = 0;
    std::memcpy(&window, xcb_get_property_value(reply.get()), sizeof window);
    return window;
}

// A key and whether Shift must be held for it.
struct KeyStroke {
    xcb_keycode_t code;
    bool shift;
};

// The key of the current map that yields `keySym` in its first or its shifted column.
std::optional<KeyStroke> StrokeOf(xcb_key_symbols_t* symbols, std::uint32_t keySym)
{
    for (int column = 0; column < 2; ++column) {
        for (int code = 8; code < 256; ++code) {
            if (xcb_key_symbols_get_keysym(symbols, static_cast<xcb_keycode_t>(code), column) == keySym)
                return KeyStroke{static_cast<xcb_keycode_t>(code), column == 1};
        }
    }
    return std::nullopt;
}

void Key(xcb_connection_t* connection, xcb_window_t root, xcb_keycode_t code, bool press)
{
    xcb_test_fake_input(connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, root, 0, 0, 0);
}

// Waits until the server has done everything asked so far.
bool Sync(xcb_connection_t* connection)
{
    const Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return reply != nullptr;
}

bool HasXTest(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_test_id);
    return extension != nullptr && extension->present != 0;
}

// A connection ready to press keys: the server has XTEST and the keyboard map is read.
struct KeyLink {
    Link link;
    std::unique_ptr<xcb_key_symbols_t, FreeSymbols> symbols;
};

// Nothing when the display cannot be reached, has no XTEST or gives no keyboard map.
std::optional<KeyLink> ConnectForKeys(const std::string& display)
{
    Link link = Connect(display);
    if (!link.connection || !HasXTest(link.connection.get()))
        return std::nullopt;
    std::unique_ptr<xcb_key_symbols_t, FreeSymbols> symbols(xcb_key_symbols_alloc(link.connection.get()));
    if (!symbols)
        return std::nullopt;
    return KeyLink{std::move(link), std::move(symbols)};
}

using Strokes = std::vector<std::pair<std::uint32_t, std::optional<KeyStroke>>>;

// How long a program typed into may take to answer the ping after a stretch of lent keys.
constexpr std::chrono::milliseconds kPingBound{5000};

// Presses and lets go each key, with Shift where it needs it, while `into` stays the active
// window (a round trip per key: no key goes out once the target has lost the focus).
InputResult PressStrokes(const Link& link, std::uint64_t into, const std::optional<KeyStroke>& shift,
                         const std::vector<KeyStroke>& strokes)
{
    xcb_connection_t* connection = link.connection.get();
    const xcb_atom_t activeWindow = Atom(connection, "_NET_ACTIVE_WINDOW");
    for (const KeyStroke& stroke : strokes) {
        if (ActiveWindow(connection, link.root, activeWindow) != into)
            return InputResult::TargetLost;
        if (stroke.shift)
            Key(connection, link.root, shift->code, true);
        Key(connection, link.root, stroke.code, true);
        Key(connection, link.root, stroke.code, false);
        if (stroke.shift)
            Key(connection, link.root, shift->code, false);
    }
    return Sync(connection) ? InputResult::Delivered : InputResult::TargetLost;
}

// Every character has its key in the map.
InputResult TypeStrokes(const Link& link, std::uint64_t into, const std::optional<KeyStroke>& shift,
                        const Strokes& strokes)
{
    std::vector<KeyStroke> keys;
    for (const auto& [keySym, stroke] : strokes)
        keys.push_back(*stroke);
    return PressStrokes(link, into, shift, keys);
}

// The characters the map lacks go through spare keys, lent a stretch at a time. The target
// must answer pings, so that the map changes again only after it has read the keys.
InputResult TypeWithSpareKeys(const Link& link, std::uint64_t into, const std::optional<KeyStroke>& shift,
                              const Strokes& strokes)
{
    xcb_connection_t* connection = link.connection.get();
    const auto window = static_cast<xcb_window_t>(into);
    SpareKeys spare(connection);
    if (spare.Count() == 0 || !AnswersPing(connection, window))
        return InputResult::NoKey;
    // The answer comes to the root as the window manager's requests do; programs differ in
    // the notify mask they send it with.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, link.root, XCB_CW_EVENT_MASK, &mask);
    for (std::size_t next = 0; next < strokes.size();) {
        std::vector<KeyStroke> stretch;
        for (; next < strokes.size(); ++next) {
            const auto& [keySym, stroke] = strokes[next];
            const std::optional<xcb_keycode_t> lent = stroke ? std::nullopt : spare.Lend(keySym);
            if (!stroke && !lent)
                break;
            stretch.push_back(stroke ? *stroke : KeyStroke{*lent, false});
        }
        spare.Apply();
        const InputResult pressed = PressStrokes(link, into, shift, stretch);
        if (pressed != InputResult::Delivered)
            return pressed;
        if (!PingAndAwait(connection, link.root, window, std::chrono::steady_clock::now() + kPingBound))
            return InputResult::TargetLost;
    }
    return InputResult::Delivered;
}

} // namespace

bool ActivateX11WindowAndWait(const std::string& display, std::uint64_t id, int boundMs)
{
    const Link link = Connect(display);
    if (!link.connection || id == 0 || id > UINT32_MAX)
        return false;
    xcb_connection_t* connection = link.connection.get();
    const xcb_atom_t activeWindow = Atom(connection, "_NET_ACTIVE_WINDOW");
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, link.root, XCB_CW_EVENT_MASK, &mask);
    if (activeWindow == XCB_ATOM_NONE || !Sync(connection))
        return false;
    if (ActiveWindow(connection, link.root, activeWindow) == id)
        return true;
    if (!RequestX11Activation(display, static_cast<std::uint32_t>(id)))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (auto* raw = xcb_poll_for_event(connection)) {
            const Reply<xcb_generic_event_t> event(raw, &std::free);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->atom == activeWindow &&
                ActiveWindow(connection, link.root, activeWindow) == id)
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(connection) != 0 || ::poll(&ready, 1, static_cast<int>(left)) < 0)
            return false;
    }
}

InputResult PressX11Chord(const std::string& display, std::uint64_t into, const std::vector<std::uint32_t>& keySyms)
{
    const std::optional<KeyLink> keys = ConnectForKeys(display);
    if (!keys)
        return InputResult::NotSupported;
    const Link& link = keys->link;
    xcb_connection_t* connection = link.connection.get();
    xcb_key_symbols_t* symbols = keys->symbols.get();
    std::vector<xcb_keycode_t> codes;
    for (const std::uint32_t keySym : keySyms) {
        const std::optional<KeyStroke> stroke = StrokeOf(symbols, keySym);
        if (!stroke)
            return InputResult::NoKey;
        codes.push_back(stroke->code);
    }
    if (ActiveWindow(connection, link.root, Atom(connection, "_NET_ACTIVE_WINDOW")) != into)
        return InputResult::TargetLost;
    for (const xcb_keycode_t code : codes)
        Key(connection, link.root, code, true);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        Key(connection, link.root, *code, false);
    return Sync(connection) ? InputResult::Delivered : InputResult::TargetLost;
}

InputResult TypeX11Text(const std::string& display, std::uint64_t into, std::u32string_view text)
{
    const std::optional<KeyLink> keys = ConnectForKeys(display);
    if (!keys)
        return InputResult::NotSupported;
    const Link& link = keys->link;
    xcb_key_symbols_t* symbols = keys->symbols.get();
    const std::optional<KeyStroke> shift = StrokeOf(symbols, kKeySymShift);
    // Each character's key symbol and the key of the map that yields it, if any.
    Strokes strokes;
    bool lacking = false;
    for (const char32_t character : text) {
        const std::optional<std::uint32_t> keySym = KeySymForCharacter(character);
        if (!keySym)
            continue;
        std::optional<KeyStroke> stroke = StrokeOf(symbols, *keySym);
        if (stroke && stroke->shift && !shift)
            stroke.reset();
        lacking = lacking || !stroke;
        strokes.emplace_back(*keySym, stroke);
    }
    if (!lacking)
        return TypeStrokes(link, into, shift, strokes);
    return TypeWithSpareKeys(link, into, shift, strokes);
}

} // namespace desktop
