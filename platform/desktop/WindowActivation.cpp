#include "platform/desktop/WindowActivation.h"

#include "platform/desktop/X11Handles.h"
#include "platform/desktop/X11Lookups.h"

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace desktop {

namespace {

std::atomic<WindowActivationBackend*> installed{nullptr};

// The source of the request: a pager or taskbar, that is, the user's own choice.
constexpr std::uint32_t kSourceUser = 2;

} // namespace

void RestoreAndActivateWindow(std::uint64_t windowId)
{
    if (WindowActivationBackend* backend = installed.load()) {
        backend->RestoreAndActivate(windowId);
        return;
    }
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0' && windowId <= UINT32_MAX)
        RequestX11Activation(display, static_cast<std::uint32_t>(windowId));
}

WindowActivationBackend* SetWindowActivationBackend(WindowActivationBackend* backend)
{
    return installed.exchange(backend);
}

// The window manager acts on a client message to the root window that it redirects; an
// active-window request also un-minimises the window. The request is checked, which also
// makes sure the server has it before the connection closes.
bool RequestX11Activation(const std::string& display, std::uint32_t windowId)
{
    int screenNumber = 0;
    const Connection connection(
        xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber));
    if (xcb_connection_has_error(connection.get()) != 0)
        return false;
    const xcb_window_t root = RootWindow(connection.get(), screenNumber);
    const xcb_atom_t activeWindow = Atom(connection.get(), "_NET_ACTIVE_WINDOW");
    if (root == XCB_WINDOW_NONE || activeWindow == XCB_ATOM_NONE)
        return false;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = windowId;
    request.type = activeWindow;
    request.data.data32[0] = kSourceUser;
    request.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection.get(), 0, root,
                               XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                               reinterpret_cast<const char*>(&request));
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(connection.get(), sent),
                                                                          &std::free);
    return !error;
}

} // namespace desktop
