// The X11 watch of the active window: a connection of its own asks for the root window's
// property changes, and a thread of its own reads them and tells of each new value of
// _NET_ACTIVE_WINDOW.
#include "platform/desktop/TopLevelWindows.h"
#include "platform/desktop/X11EventReader.h"
#include "platform/desktop/X11Handles.h"
#include "platform/desktop/X11Lookups.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

class X11ActiveWindowWatch : public ActiveWindowWatch {
public:
    X11ActiveWindowWatch(Connection connection, xcb_window_t root, xcb_atom_t activeWindow, ActiveWindowChanged changed)
        : connection_(std::move(connection)), root_(root), activeWindow_(activeWindow), changed_(std::move(changed))
    {
    }

    bool Start()
    {
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_generic_error_t* error = xcb_request_check(
            connection_.get(), xcb_change_window_attributes_checked(connection_.get(), root_, XCB_CW_EVENT_MASK, &mask));
        if (error != nullptr) {
            std::free(error);
            return false;
        }
        return reader_.Start(connection_.get(), [this](const xcb_generic_event_t& event) { Note(event); });
    }

private:
    void Note(const xcb_generic_event_t& event) const
    {
        if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return;
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notify.window == root_ && notify.atom == activeWindow_)
            changed_(ReadActive());
    }

    std::optional<std::uint64_t> ReadActive() const
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_.get(),
                                   xcb_get_property(connection_.get(), 0, root_, activeWindow_, XCB_ATOM_WINDOW, 0, 1),
                                   nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) < static_cast<int>(sizeof(std::uint32_t)))
            return std::nullopt;
        std::uint32_t window = 0;
        std::memcpy(&window, xcb_get_property_value(reply.get()), sizeof window);
        return window == XCB_WINDOW_NONE ? std::nullopt : std::optional<std::uint64_t>(window);
    }

    Connection connection_;
    xcb_window_t root_;
    xcb_atom_t activeWindow_;
    ActiveWindowChanged changed_;
    // Last, so that it stops before the rest goes.
    X11EventReader reader_;
};

} // namespace

std::unique_ptr<ActiveWindowWatch> WatchX11ActiveWindow(const std::string& display, ActiveWindowChanged changed)
{
    int screenNumber = 0;
    Connection connection(xcb_connect(display.c_str(), &screenNumber));
    if (xcb_connection_has_error(connection.get()) != 0)
        return nullptr;
    const xcb_window_t root = RootWindow(connection.get(), screenNumber);
    if (root == XCB_WINDOW_NONE)
        return nullptr;
    const xcb_atom_t activeWindow = Atom(connection.get(), "_NET_ACTIVE_WINDOW");
    if (activeWindow == XCB_ATOM_NONE)
        return nullptr;
    auto watch = std::make_unique<X11ActiveWindowWatch>(std::move(connection), root, activeWindow, std::move(changed));
    if (!watch->Start())
        return nullptr;
    return watch;
}

} // namespace desktop
