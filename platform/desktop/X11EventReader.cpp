#include "platform/desktop/X11EventReader.h"

#include "platform/desktop/X11Handles.h"

#include <poll.h>
#include <unistd.h>

namespace desktop {

X11EventReader::~X11EventReader()
{
    Stop();
    for (int end : stopPipe_)
        if (end >= 0)
            ::close(end);
}

bool X11EventReader::Start(xcb_connection_t* connection, Handler handler)
{
    if (::pipe(stopPipe_) != 0)
        return false;
    connection_ = connection;
    handler_ = std::move(handler);
    reader_ = std::thread([this] { Read(); });
    return true;
}

void X11EventReader::Stop()
{
    if (!reader_.joinable())
        return;
    const char stop = 1;
    (void)::write(stopPipe_[1], &stop, 1);
    reader_.join();
}

void X11EventReader::Read()
{
    pollfd ready[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    while (::poll(ready, 2, -1) >= 0 && (ready[1].revents & POLLIN) == 0) {
        while (auto* raw = xcb_poll_for_event(connection_)) {
            const Reply<xcb_generic_event_t> event(raw, &std::free);
            handler_(*event);
        }
        if (xcb_connection_has_error(connection_) != 0)
            return;
    }
}

} // namespace desktop
