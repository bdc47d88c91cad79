#include "platform/desktop/PrimarySelection.h"

#include "platform/desktop/X11Handles.h"
#include "platform/desktop/X11Lookups.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace desktop {

namespace {

// How long the selection's owner may take to answer each step.
constexpr int kOwnerPatienceMs = 3000;

std::string Latin1ToUtf8(const std::string& bytes)
{
    std::string text;
    for (unsigned char byte : bytes) {
        if (byte < 0x80) {
            text += static_cast<char>(byte);
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// One request for the selection in one target type, read into a window of its own.
class SelectionRequest {
public:
    explicit SelectionRequest(xcb_connection_t* connection) : connection_(connection)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window_ = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        property_ = Atom(connection, "QUILLMARK_SELECTION");
        incremental_ = Atom(connection, "INCR");
    }
    ~SelectionRequest()
    {
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }

    // The selection's bytes in `target`; none when the owner cannot give that type.
    std::optional<std::string> Read(xcb_atom_t target)
    {
        xcb_convert_selection(connection_, window_, XCB_ATOM_PRIMARY, target, property_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const Reply<xcb_generic_event_t> notice = WaitFor(XCB_SELECTION_NOTIFY);
        if (!notice ||
            reinterpret_cast<const xcb_selection_notify_event_t*>(notice.get())->property == XCB_ATOM_NONE)
            return std::nullopt;
        xcb_atom_t type = XCB_ATOM_NONE;
        std::string bytes = TakeProperty(type);
        if (type != incremental_)
            return bytes;
        return ReadIncrementally();
    }

private:
    // The property's whole value, deleted from the window once read (which, in a transfer in
    // parts, asks the owner for the next part).
    std::string TakeProperty(xcb_atom_t& type)
    {
        Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                    UINT32_MAX / 4),
                                   nullptr),
            &std::free);
        if (!reply)
            return {};
        type = reply->type;
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return std::string(data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }

    // A transfer in parts: each new value of the property is a part; an empty one ends it.
    std::optional<std::string> ReadIncrementally()
    {
        std::string whole;
        for (;;) {
            if (!WaitForNewValue())
                return std::nullopt;
            xcb_atom_t type = XCB_ATOM_NONE;
            const std::string part = TakeProperty(type);
            if (part.empty())
                return whole;
            whole += part;
        }
    }

    bool WaitForNewValue()
    {
        for (;;) {
            const Reply<xcb_generic_event_t> event = WaitFor(XCB_PROPERTY_NOTIFY);
            if (!event)
                return false;
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (change->atom == property_ && change->state == XCB_PROPERTY_NEW_VALUE)
                return true;
        }
    }

    // The next event of `type` for the window; null when none comes in time.
    Reply<xcb_generic_event_t> WaitFor(std::uint8_t type)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOwnerPatienceMs);
        pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
        for (;;) {
            while (auto* raw = xcb_poll_for_event(connection_)) {
                Reply<xcb_generic_event_t> event(raw, &std::free);
                if ((event->response_type & 0x7f) == type)
                    return event;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_) != 0 ||
                ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return Reply<xcb_generic_event_t>(nullptr, &std::free);
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t incremental_ = XCB_ATOM_NONE;
};

} // namespace

std::string ReadPrimarySelection()
{
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* display = std::getenv("DISPLAY");
    if ((wayland != nullptr && *wayland != '\0') || display == nullptr || *display == '\0')
        return {};
    return ReadX11PrimarySelection(display);
}

std::string ReadX11PrimarySelection(const std::string& display)
{
    const Connection connection(xcb_connect(display.c_str(), nullptr));
    if (xcb_connection_has_error(connection.get()) != 0)
        return {};
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection.get(), xcb_get_selection_owner(connection.get(), XCB_ATOM_PRIMARY),
                                      nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return {};
    SelectionRequest request(connection.get());
    if (std::optional<std::string> text = request.Read(Atom(connection.get(), "UTF8_STRING")))
        return *text;
    if (std::optional<std::string> text = request.Read(XCB_ATOM_STRING))
        return Latin1ToUtf8(*text);
    return {};
}

} // namespace desktop
