/*
 * Queues calls for single-threaded apartments and runs them on the owning thread while it waits.
 * Post puts work in an STA's queue, and Wake announces it three ways: the event for event waits,
 * the eventfd for poll, and the notification for a foreign loop. The owner takes the work in
 * Serve, which WaitServing and CoWaitForMultipleHandles call between waits. Work for the MTA skips
 * the queue and goes to the worker pool. The current STA and the wait hook are thread-local; the
 * MTA and the quit request are shared by the whole process.
 */
#include "platform/com/ApartmentState.h"

#include "platform/com/Activation.h"
#include "platform/com/WorkerPool.h"

#include <sys/eventfd.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <utility>
#include <vector>

namespace com {

namespace detail {

namespace {

std::atomic<std::uint64_t> nextApartmentId{1};

struct ThreadApartment {
    std::shared_ptr<Apartment> sta;
    // Not owned: whoever installs a hook keeps it alive until it is replaced or removed.
    CallWaitHook* hook = nullptr;
};

ThreadApartment& ThisThread()
{
    thread_local ThreadApartment state;
    return state;
}

ULONGLONG NowMs()
{
    return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count());
}

} // namespace

Apartment::Apartment(bool singleThreaded) : sta_(singleThreaded), id_(nextApartmentId++)
{
    if (sta_)
        eventFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

Apartment::~Apartment()
{
    if (eventFd_ >= 0)
        ::close(eventFd_);
}

void Apartment::Wake()
{
    // Copied under the lock but called after it is released, so the callback can itself call
    // HasWork or SetNotify without deadlocking on lock_.
    std::function<void()> notify;
    {
        std::lock_guard hold(lock_);
        signal_.Set();
        notify = notify_;
    }
    const std::uint64_t one = 1;
    if (eventFd_ >= 0)
        (void)!::write(eventFd_, &one, sizeof one);
    if (notify)
        notify();
}

bool Apartment::Post(Work work)
{
    if (!sta_) {
        PoolPost(std::move(work));
        return true;
    }
    {
        std::lock_guard hold(lock_);
        if (ended_)
            return false;
        queue_.push_back(std::move(work));
    }
    Wake();
    return true;
}

void Apartment::DrainWakeups()
{
    std::uint64_t count = 0;
    if (eventFd_ >= 0)
        (void)!::read(eventFd_, &count, sizeof count);
}

bool Apartment::HasWork()
{
    std::lock_guard hold(lock_);
    return !queue_.empty();
}

bool Apartment::Serve()
{
    bool served = false;
    while (true) {
        Work work;
        {
            std::lock_guard hold(lock_);
            if (queue_.empty()) {
                // Reset under the same lock as the emptiness test: work pushed after this point is
                // followed by its own Wake, so its signal cannot be lost.
                signal_.Reset();
                break;
            }
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // Drained before the work runs, so a wake-up that arrives during the work stays readable
        // for the next poll.
        DrainWakeups();
        work();
        served = true;
    }
    return served;
}

void Apartment::End()
{
    {
        std::lock_guard hold(lock_);
        ended_ = true;
    }
    Serve();
}

void Apartment::SetNotify(std::function<void()> notify)
{
    std::lock_guard hold(lock_);
    notify_ = std::move(notify);
}

std::shared_ptr<Apartment> CurrentSta() { return ThisThread().sta; }

std::shared_ptr<Apartment> Mta()
{
    // Left allocated for good, so worker threads can still use it while the process shuts down.
    static auto* mta = new std::shared_ptr<Apartment>(std::make_shared<Apartment>(false));
    return *mta;
}

std::shared_ptr<Apartment> CurrentApartment()
{
    std::shared_ptr<Apartment> sta = ThisThread().sta;
    return sta ? sta : Mta();
}

void EnterSta() { ThisThread().sta = std::make_shared<Apartment>(true); }

void LeaveSta()
{
    std::shared_ptr<Apartment> sta = std::move(ThisThread().sta);
    if (sta)
        sta->End();
}

bool WaitServing(const std::function<bool()>& done, std::mutex& lock, std::condition_variable& wake, DWORD limitMs)
{
    ThreadApartment& thread = ThisThread();
    if (!thread.sta) {
        std::unique_lock hold(lock);
        wake.wait(hold, done);
        return true;
    }
    Apartment& sta = *thread.sta;
    const ULONGLONG start = NowMs();
    while (true) {
        sta.Serve();
        {
            std::lock_guard hold(lock);
            if (done())
                return true;
        }
        const ULONGLONG elapsed = NowMs() - start;
        if (limitMs != INFINITE && elapsed >= limitMs)
            return false;
        CallWaitHook* hook = thread.hook;
        pollfd watched[2] = {{sta.Descriptor(), POLLIN, 0}, {hook != nullptr ? hook->EventDescriptor() : -1, POLLIN, 0}};
        int timeout = hook != nullptr ? static_cast<int>(hook->IntervalMs()) : -1;
        // With an interval of 100 and a limit of 250, undisturbed rounds last 100, 100 and 50 ms;
        // after the third the limit has passed, so OnWait is skipped and the next round returns
        // false.
        if (limitMs != INFINITE) {
            const int left = static_cast<int>(limitMs - elapsed);
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        const int ready = ::poll(watched, 2, timeout);
        // A completing side must make done() true before it calls Wake: this drain is followed by
        // a fresh test, so the wake-up is not lost.
        sta.DrainWakeups();
        if (hook != nullptr && (ready == 0 || (watched[1].revents & POLLIN) != 0)) {
            {
                std::lock_guard hold(lock);
                if (done())
                    return true;
            }
            const ULONGLONG waited = NowMs() - start;
            if (limitMs == INFINITE || waited < limitMs)
                hook->OnWait(static_cast<DWORD>(waited));
        }
    }
}

DWORD CallTimeLimit()
{
    CallWaitHook* hook = ThisThread().hook;
    return hook != nullptr ? hook->CallTimeLimitMs() : INFINITE;
}

} // namespace detail

CallWaitHook* SetCallWaitHook(CallWaitHook* hook) { return std::exchange(detail::ThisThread().hook, hook); }

// With both times at 60000, a wait of 59999 ms is not due. At 60000 with the clock at 100000 it
// is, and the next notice is held back until the clock reads 160000, even in a new wait. shown_
// lets the first notice through while last_ is still 0.
bool NotRespondingGate::Due(DWORD elapsedMs, ULONGLONG nowMs)
{
    if (elapsedMs < threshold_)
        return false;
    if (shown_ && nowMs - last_ < repeat_)
        return false;
    shown_ = true;
    last_ = nowMs;
    return true;
}

int ApartmentCallDescriptor()
{
    auto sta = detail::CurrentSta();
    return sta ? sta->Descriptor() : -1;
}

void SetApartmentCallNotification(std::function<void()> notify)
{
    if (auto sta = detail::CurrentSta())
        sta->SetNotify(std::move(notify));
}

bool ServeApartmentCalls()
{
    auto sta = detail::CurrentSta();
    return sta ? sta->Serve() : false;
}

bool ApartmentCallsWaiting()
{
    auto sta = detail::CurrentSta();
    return sta && sta->HasWork();
}

namespace {

// The main loop's quit request. Any thread may post it, also a worker that ends after the
// program's main function has returned (its last unlock posts the quit), so the state is
// never destroyed.
struct QuitRequest {
    std::mutex lock;
    std::condition_variable wake;
    bool posted = false;
    std::shared_ptr<detail::Apartment> loopSta;
};

QuitRequest& Quit()
{
    static QuitRequest* const request = new QuitRequest;
    return *request;
}

} // namespace

void RunMainLoop()
{
    QuitRequest& quit = Quit();
    auto sta = detail::CurrentSta();
    {
        std::lock_guard hold(quit.lock);
        quit.loopSta = sta;
    }
    // A quit posted before the loop began is still set, so the first test ends the loop, after one
    // round of serving on an STA thread.
    detail::WaitServing([&quit] { return quit.posted; }, quit.lock, quit.wake);
    std::lock_guard hold(quit.lock);
    quit.posted = false;
    quit.loopSta.reset();
}

void PostQuitMainLoop()
{
    QuitRequest& quit = Quit();
    std::shared_ptr<detail::Apartment> sta;
    {
        // Notified under the lock: the loop sees the flag only once the notification is
        // done, so that a program that ends when its loop returns never destroys the
        // condition variable while this thread is still notifying it.
        std::lock_guard hold(quit.lock);
        quit.posted = true;
        sta = quit.loopSta;
        quit.wake.notify_all();
    }
    // An STA loop sleeps in poll and does not see the condition variable, so it needs this wake-up
    // as well.
    if (sta)
        sta->Wake();
}

} // namespace com

namespace {

// Waits for the events, or for a queued call of the calling STA; WAIT_OBJECT_0 + count
// for a call.
DWORD WaitEventsOrCall(DWORD count, base::Event* const* handles, bool all, DWORD timeoutMs)
{
    auto sta = com::detail::CurrentSta();
    std::vector<base::Event*> events(handles, handles + count);
    if (!sta)
        return all ? base::Event::WaitForAll(events, timeoutMs) : base::Event::WaitForAny(events, timeoutMs);
    if (sta->HasWork())
        return WAIT_OBJECT_0 + count;
    if (!all) {
        // Added last, so its index is count: with two handles, a call yields WAIT_OBJECT_0 + 2.
        events.push_back(&sta->Signal());
        return base::Event::WaitForAny(events, timeoutMs);
    }
    // All of the events, or a call: wait for either, in short rounds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        if (base::Event::WaitForAll(events, 0) == WAIT_OBJECT_0)
            return WAIT_OBJECT_0;
        if (sta->HasWork())
            return WAIT_OBJECT_0 + count;
        if (timeoutMs != INFINITE && std::chrono::steady_clock::now() >= deadline)
            return WAIT_TIMEOUT;
        base::Event* call = &sta->Signal();
        // Only the call signal is watched here, so completion of the events may be noticed about
        // 10 ms late.
        base::Event::WaitForAny({call}, 10);
    }
}

} // namespace

HRESULT CoWaitForMultipleHandles(DWORD flags, DWORD timeoutMs, ULONG count, base::Event* const* handles, DWORD* index)
{
    if (index == nullptr || (count > 0 && handles == nullptr))
        return E_INVALIDARG;
    *index = 0;
    const auto start = std::chrono::steady_clock::now();
    while (true) {
        DWORD left = timeoutMs;
        if (timeoutMs != INFINITE) {
            // Time spent serving calls counts too: with a limit of 1000 and 300 ms gone, 700
            // remain.
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            left = spent >= timeoutMs ? 0 : timeoutMs - static_cast<DWORD>(spent);
        }
        const DWORD result = WaitEventsOrCall(count, handles, (flags & COWAIT_WAITALL) != 0, left);
        if (result == WAIT_TIMEOUT)
            return RPC_S_CALLPENDING;
        if (result == WAIT_OBJECT_0 + count) {
            // This also resets the apartment's signal when it was woken without work; otherwise
            // the next wait would return at once.
            com::ServeApartmentCalls();
            continue;
        }
        *index = result - WAIT_OBJECT_0;
        return S_OK;
    }
}

// Serves nothing itself: until the caller runs ServeApartmentCalls, a queued call makes a further
// wait return at once.
DWORD MsgWaitForMultipleObjects(DWORD count, base::Event* const* handles, BOOL waitAll, DWORD timeoutMs, DWORD)
{
    return WaitEventsOrCall(count, handles, waitAll != FALSE, timeoutMs);
}
