// What the threads of a run may use of the progress window: the show and cancel requests,
// which any thread reads and writes, and the window's show, hide, reset and update, which
// are queued to the window's own thread in the order they are asked for.
#pragma once

#include <atomic>

namespace termextract {

class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;

    virtual void QueueShow(bool show) = 0;
    // Both bars back to a range of 0 to 100 at 0, nothing shown.
    virtual void QueueReset() = 0;
    virtual void QueueUpdate(int phase, int step, int total) = 0;

    std::atomic<bool> showRequest{false};
    std::atomic<bool> cancelRequest{false};
};

} // namespace termextract
