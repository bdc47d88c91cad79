#include "termextract/server/FrequencyProgressThread.h"

#include <array>

namespace termextract {

namespace {

constexpr DWORD kPassMs = 50;

} // namespace

FrequencyProgressThread::FrequencyProgressThread(std::shared_ptr<ProgressWindow> window,
                                                 std::shared_ptr<FrequencyJob> job, bool show)
    : window_(std::move(window)), job_(std::move(job)), show_(show)
{
}

bool FrequencyProgressThread::Abort()
{
    window_->QueueShow(false);
    return SimpleOLECallThread::Abort();
}

void FrequencyProgressThread::OnBeforeStart()
{
    window_->QueueShow(show_);
    window_->QueueReset();
}

void FrequencyProgressThread::Run()
{
    // What the window was last told, so that an unchanged state is not sent again.
    std::array<int, 3> shown{-1, -1, -1};
    bool sawExtraction = false;
    while (!IsAborted() && !job_->IsFinished()) {
        if (const bool wanted = window_->showRequest.load(); wanted != show_) {
            show_ = wanted;
            window_->QueueShow(show_);
        }
        const std::array<int, 3> progress{job_->Phase(), job_->Step(), job_->Total()};
        if (progress != shown) {
            shown = progress;
            sawExtraction = sawExtraction || progress[0] == 2;
            window_->QueueUpdate(progress[0], progress[1], progress[2]);
        }
        if (window_->cancelRequest.load()) {
            window_->QueueShow(false);
            job_->Abort();
            Abort();
            break;
        }
        job_->DoneEvent()->Wait(kPassMs);
    }
    // A run that went through its extraction between two passes still fills the first bar.
    if (job_->IsFinishedNormally() && !sawExtraction)
        window_->QueueUpdate(2, 0, 0);
    window_->QueueShow(false);
}

} // namespace termextract
