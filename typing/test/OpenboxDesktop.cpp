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
        process.waitForFinished(kPatienceMs);
    }
}

bool WindowManagerRuns(const QString& display)
{
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(display.toLocal8Bit().constData(), nullptr));
    if (xcb_connection_has_error(connection.get()) != 0)
        return false;
    constexpr const char* kSelection = "WM_S0";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection.get(),
                              xcb_intern_atom(connection.get(), 0, static_cast<std::uint16_t>(std::strlen(kSelection)),
                                              kSelection),
                              nullptr),
        &std::free);
    if (!atom)
        return false;
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection.get(), xcb_get_selection_owner(connection.get(), atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace typing::testing
