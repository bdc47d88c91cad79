// The monitor of a run: on a thread of its own it mirrors the job's progress into the
// progress window, applies the window's show request, and stops the job when the window's
// cancel request is set. It never touches the window itself (ProgressWindow queues every
// change to the window's thread), and each pass waits up to 50 ms for the job to end.
#pragma once

#include "termextract/FrequencyJob.h"
#include "termextract/server/ProgressWindow.h"

#include "client/engine/SimpleOLECallThread.h"

#include <memory>

namespace termextract {

class FrequencyProgressThread final : public client::SimpleOLECallThread {
public:
    FrequencyProgressThread(std::shared_ptr<ProgressWindow> window, std::shared_ptr<FrequencyJob> job, bool show);

    // Hides the window, then stops.
    bool Abort() override;

private:
    void OnBeforeStart() override;
    void Run() override;

    std::shared_ptr<ProgressWindow> window_;
    std::shared_ptr<FrequencyJob> job_;
    bool show_;
};

} // namespace termextract
