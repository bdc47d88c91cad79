#include "platform/desktop/X11SpareKeys.h"

#include "platform/desktop/X11Handles.h"
#include "platform/desktop/X11Lookups.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace desktop {

namespace {

// The pings of this process, told apart by their number.
std::uint32_t NextPingNumber()
{
    static std::atomic<std::uint32_t> number{0};
    return ++number;
}

// Whether the event tells that `window` was destroyed or unmapped, or is an error of a
// request to it.
bool Gone(const xcb_generic_event_t& event, xcb_window_t window)
{
    switch (event.response_type & 0x7f) {
    case 0:
        return reinterpret_cast<const xcb_generic_error_t&>(event).resource_id == window;
    case XCB_DESTROY_NOTIFY:
        return reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == window;
    case XCB_UNMAP_NOTIFY:
        return reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window == window;
    default:
        return false;
    }
}

} // namespace

SpareKeys::SpareKeys(xcb_connection_t* connection) : connection_(connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    first_ = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const Reply<xcb_get_keyboard_mapping_reply_t> map(
        xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, first_, count), nullptr),
        &std::free);
    if (!map || map->keysyms_per_keycode == 0)
        return;
    perKey_ = map->keysyms_per_keycode;
    const xcb_keysym_t* keySyms = xcb_get_keyboard_mapping_keysyms(map.get());
    const auto length = static_cast<std::size_t>(xcb_get_keyboard_mapping_keysyms_length(map.get()));
    map_.assign(keySyms, keySyms + length / perKey_ * perKey_);
    for (std::size_t key = 0; key < map_.size() / perKey_; ++key) {
        const xcb_keysym_t* row = Row(key);
        if (std::all_of(row, row + perKey_, [](xcb_keysym_t keySym) { return keySym == 0; }))
            spare_.push_back(static_cast<xcb_keycode_t>(first_ + key));
    }
    FindSpans();
}

const xcb_keysym_t* SpareKeys::Row(std::size_t key) const
{
    return map_.data() + key * perKey_;
}

bool SpareKeys::ReadsBackAlike(std::size_t key) const
{
    // The server makes the key's levels anew from the core symbols, which holds only for
    // keys of one group (shown twice) with at most two levels: written back, a key with a
    // third level or a group of its own comes back in another shape, and the whole map
    // with it.
    const xcb_keysym_t* row = Row(key);
    if (std::any_of(row + std::min<std::size_t>(4, perKey_), row + perKey_,
                    [](xcb_keysym_t keySym) { return keySym != 0; }))
        return false;
    return perKey_ >= 4 && row[2] == row[0] && row[3] == row[1];
}

void SpareKeys::FindSpans()
{
    // From a spare key to the last one before a key that does not read back alike.
    for (const xcb_keycode_t key : spare_) {
        const std::size_t index = key - first_;
        bool joins = !spans_.empty();
        for (std::size_t between = joins ? spans_.back().second + 1 : index; joins && between < index; ++between)
            joins = ReadsBackAlike(between);
        if (joins)
            spans_.back().second = index;
        else
            spans_.emplace_back(index, index);
    }
}

SpareKeys::~SpareKeys()
{
    if (!changed_)
        return;
    Write({});
    // Waits until the server has it, as the connection may close right after.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

std::optional<xcb_keycode_t> SpareKeys::Lend(std::uint32_t keySym)
{
    if (const auto found = lent_.find(keySym); found != lent_.end())
        return found->second;
    if (lent_.size() == spare_.size())
        return std::nullopt;
    const xcb_keycode_t key = spare_[lent_.size()];
    lent_.emplace(keySym, key);
    return key;
}

void SpareKeys::Apply()
{
    if (lent_.empty())
        return;
    Write(lent_);
    changed_ = true;
    lent_.clear();
}

void SpareKeys::Write(const std::map<std::uint32_t, xcb_keycode_t>& lent)
{
    std::map<xcb_keycode_t, xcb_keysym_t> given;
    for (const auto& [keySym, key] : lent)
        given[key] = keySym;
    // One request a span, the keys between the spare ones written back as they were.
    for (const auto& [start, end] : spans_) {
        std::vector<xcb_keysym_t> span(Row(start), Row(end) + perKey_);
        for (const auto& [key, keySym] : given) {
            const std::size_t index = key - first_;
            if (index < start || index > end)
                continue;
            // Both levels of the first group, so that Shift does not matter.
            for (std::size_t column = 0; column < std::min<std::size_t>(2, perKey_); ++column)
                span[(index - start) * perKey_ + column] = keySym;
        }
        xcb_change_keyboard_mapping(connection_, static_cast<std::uint8_t>(end - start + 1),
                                    static_cast<xcb_keycode_t>(first_ + start), perKey_, span.data());
    }
}

bool AnswersPing(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || ping == XCB_ATOM_NONE)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, ping) != atoms + count;
}

bool PingAndAwait(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                  std::chrono::steady_clock::time_point deadline)
{
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");
    const std::uint32_t number = NextPingNumber();
    // A window that closes instead of answering is told by its own structure events, or by
    // the error of a request to it once it is gone.
    const std::uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &structure);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = number;
    message.data.data32[2] = window;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (auto* raw = xcb_poll_for_event(connection)) {
            const Reply<xcb_generic_event_t> event(raw, &std::free);
            if (Gone(*event, window))
                return false;
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (answer->window == root && answer->type == protocols && answer->data.data32[0] == ping &&
                answer->data.data32[1] == number && answer->data.data32[2] == window)
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(connection) != 0 || ::poll(&ready, 1, static_cast<int>(left)) < 0)
            return false;
    }
}

} // namespace desktop
