/*
 * Ends a screen test's helper processes and tells whether a window manager is ready on an X
 * display. Ending goes from a request to a kill, with a bounded wait after both. The readiness
 * check opens its own connection on each call and answers false when a step fails, so a caller can
 * poll it.
 */
#include "typing/test/OpenboxDesktop.h"

#include "client/engine/test/XServerSession.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace typing::testing {

void End(QProcess& process)
{
    constexpr int kPatienceMs = client::testing::XServerSession::kPatienceMs;
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kPatienceMs)) {
        process.kill();
        // A kill is not instant either; with this second wait the call may take up to twice
        // kPatienceMs.
        process.waitForFinished(kPatienceMs);
    }
}

bool WindowManagerRuns(const QString& display)
{
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(
        xcb_connect(display.toLocal8Bit().constData(), &screenNumber));
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and a
    // failed connection still needs its disconnect.
    if (xcb_connection_has_error(connection.get()) != 0)
        return false;
    xcb_connection_t* link = connection.get();
    const auto atom = [link](const char* name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(link, xcb_intern_atom(link, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    };
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(link, xcb_get_selection_owner(link, atom("WM_S0")), nullptr), &std::free);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(link));
    // For a display such as ":5.1" screenNumber is 1 and one screen is skipped; once rem is 0,
    // data must not be read.
    for (int skipped = 0; skipped < screenNumber && screens.rem > 0; ++skipped)
        xcb_screen_next(&screens);
    if (!owner || owner->owner == XCB_WINDOW_NONE || screens.rem == 0)
        return false;
    // openbox owns the selection before it takes requests; a window mapped meanwhile is never
    // shown. The list of the windows it manages is what it writes last before it does.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> clients(
        xcb_get_property_reply(link,
                               xcb_get_property(link, 0, screens.data->root, atom("_NET_CLIENT_LIST"),
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
                               nullptr),
        &std::free);
    // Zero bytes were asked for because the type is enough: it is None only when the property is
    // absent, so an empty list counts as ready.
    return clients && clients->type != XCB_ATOM_NONE;
}

} // namespace typing::testing
