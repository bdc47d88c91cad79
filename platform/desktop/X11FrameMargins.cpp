// The window manager's frame margins of a window on an X11 desktop: _NET_FRAME_EXTENTS as
// the window manager writes it on the window, asked for with _NET_REQUEST_FRAME_EXTENTS
// while the window has not been framed yet (before it is first shown Qt knows none).
#include "platform/desktop/TopLevelWindows.h"
#include "platform/desktop/X11Handles.h"
#include "platform/desktop/X11Lookups.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace desktop {

namespace {

// Margins past this are no frame's: the property is taken as unset.
constexpr std::uint32_t kMaxMargin = 1 << 15;
// Longer lists of what the window manager supports are cut.
constexpr std::uint32_t kMaxSupported = 4096;

using Error = std::unique_ptr<xcb_generic_error_t, decltype(&std::free)>;

// The 32-bit words of the property, of any type; empty when it is unset or the window gone.
std::vector<std::uint32_t> Words(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                 std::uint32_t units)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, units),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    std::vector<std::uint32_t> words(static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) /
                                     sizeof(std::uint32_t));
    std::memcpy(words.data(), xcb_get_property_value(reply.get()), words.size() * sizeof(std::uint32_t));
    return words;
}

// The property's left, right, top and bottom; none while it is unset or not four margins.
std::optional<FrameMargins> Margins(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    const std::vector<std::uint32_t> words = Words(connection, window, extents, 4);
    if (words.size() != 4 ||
        std::any_of(words.begin(), words.end(), [](std::uint32_t margin) { return margin > kMaxMargin; }))
        return std::nullopt;
    return FrameMargins{static_cast<int>(words[0]), static_cast<int>(words[1]), static_cast<int>(words[2]),
                        static_cast<int>(words[3])};
}

bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request)
{
    const std::vector<std::uint32_t> supported =
        Words(connection, root, Atom(connection, "_NET_SUPPORTED"), kMaxSupported);
    return request != XCB_ATOM_NONE && std::find(supported.begin(), supported.end(), request) != supported.end();
}

// The window manager acts on client messages to the root that it redirects.
bool SendRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    const xcb_void_cookie_t sent = xcb_send_event_checked(
        connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    return !Error(xcb_request_check(connection, sent), &std::free);
}

// Waits, until the deadline, for the window manager to write the margins.
std::optional<FrameMargins> AwaitMargins(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents,
                                         std::chrono::steady_clock::time_point deadline)
{
    pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (auto* raw = xcb_poll_for_event(connection)) {
            const Reply<xcb_generic_event_t> event(raw, &std::free);
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (change->window != window || change->atom != extents)
                continue;
            if (std::optional<FrameMargins> margins = Margins(connection, window, extents))
                return margins;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(connection) != 0 || ::poll(&ready, 1, static_cast<int>(left)) < 0)
            return std::nullopt;
    }
}

} // namespace

std::optional<FrameMargins> ReadX11FrameMargins(const std::string& display, std::uint64_t id, int boundMs)
{
    if (id == 0 || id > UINT32_MAX)
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, boundMs));
    int screenNumber = 0;
    const Connection connection(xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber));
    if (xcb_connection_has_error(connection.get()) != 0)
        return std::nullopt;
    xcb_connection_t* link = connection.get();
    const xcb_window_t root = RootWindow(link, screenNumber);
    const auto window = static_cast<xcb_window_t>(id);
    const xcb_atom_t extents = Atom(link, "_NET_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || extents == XCB_ATOM_NONE)
        return std::nullopt;
    // The window's property changes are watched before the first look, so that an answer
    // cannot pass unseen between the look and the request. The mask is this connection's
    // own and leaves the window's owner's untouched.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (Error(xcb_request_check(link, xcb_change_window_attributes_checked(link, window, XCB_CW_EVENT_MASK, &mask)),
              &std::free))
        return std::nullopt;
    if (std::optional<FrameMargins> margins = Margins(link, window, extents))
        return margins;
    const xcb_atom_t request = Atom(link, "_NET_REQUEST_FRAME_EXTENTS");
    if (!Supports(link, root, request) || !SendRequest(link, root, window, request))
        return std::nullopt;
    return AwaitMargins(link, window, extents, deadline);
}

} // namespace desktop
