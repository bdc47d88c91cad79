// A thread of its own that reads the events of one xcb connection and hands each to a
// handler, until it is stopped (through a pipe that wakes its wait) or the connection fails.
#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <thread>

namespace desktop {

class X11EventReader {
public:
    using Handler = std::function<void(const xcb_generic_event_t&)>;

    X11EventReader() = default;
    X11EventReader(const X11EventReader&) = delete;
    X11EventReader& operator=(const X11EventReader&) = delete;
    ~X11EventReader();

    // Starts reading `connection` (which must outlive the reading); false when it cannot.
    bool Start(xcb_connection_t* connection, Handler handler);
    // Ends the reading and waits for the thread; nothing when it is not reading.
    void Stop();

private:
    void Read();

    xcb_connection_t* connection_ = nullptr;
    Handler handler_;
    int stopPipe_[2] = {-1, -1};
    std::thread reader_;
};

} // namespace desktop
