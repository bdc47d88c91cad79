#include "platform/base/Event.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace base {

// One mutex guards the state of every event, so that a wait for several events sees
// them all at one moment. Each waiting thread has its own condition variable, which
// every event it waits for notifies when set.
struct Event::Waiter {
    std::condition_variable changed;
};

namespace {

std::mutex& EventsMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

Event::Event(ResetMode mode, bool initiallySet) : mode_(mode), set_(initiallySet) {}

Event::~Event() = default;

void Event::Set()
{
    std::lock_guard lock(EventsMutex());
    set_ = true;
    for (Waiter* waiter : waiters_)
        waiter->changed.notify_one();
}

void Event::Reset()
{
    std::lock_guard lock(EventsMutex());
    set_ = false;
}

bool Event::IsSet() const
{
    std::lock_guard lock(EventsMutex());
    return set_;
}

bool Event::Wait(DWORD timeoutMs)
{
    Event* self = this;
    return WaitUntil(std::span<Event* const>(&self, 1), timeoutMs, false) == WAIT_OBJECT_0;
}

DWORD Event::WaitForAny(std::span<Event* const> events, DWORD timeoutMs)
{
    return WaitUntil(events, timeoutMs, false);
}

DWORD Event::WaitForAny(std::initializer_list<Event*> events, DWORD timeoutMs)
{
    return WaitUntil(std::span<Event* const>(events.begin(), events.size()), timeoutMs, false);
}

DWORD Event::WaitForAll(std::span<Event* const> events, DWORD timeoutMs)
{
    return WaitUntil(events, timeoutMs, true);
}

DWORD Event::WaitForAll(std::initializer_list<Event*> events, DWORD timeoutMs)
{
    return WaitUntil(std::span<Event* const>(events.begin(), events.size()), timeoutMs, true);
}

// Called with the events mutex held: takes the signal(s) the wait asks for, if present.
bool Event::TryTake(std::span<Event* const> events, bool all, DWORD& result)
{
    if (all) {
        if (!std::all_of(events.begin(), events.end(), [](Event* e) { return e->set_; }))
            return false;
        for (Event* e : events)
            if (e->mode_ == ResetMode::Auto)
                e->set_ = false;
        result = WAIT_OBJECT_0;
        return true;
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i]->set_) {
            if (events[i]->mode_ == ResetMode::Auto)
                events[i]->set_ = false;
            result = WAIT_OBJECT_0 + static_cast<DWORD>(i);
            return true;
        }
    }
    return false;
}

DWORD Event::WaitUntil(std::span<Event* const> events, DWORD timeoutMs, bool all)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(EventsMutex());
    DWORD result = WAIT_TIMEOUT;
    if (TryTake(events, all, result) || timeoutMs == 0)
        return result;

    Waiter waiter;
    for (Event* e : events)
        e->waiters_.push_back(&waiter);
    for (;;) {
        if (timeoutMs == INFINITE) {
            waiter.changed.wait(lock);
        } else if (waiter.changed.wait_until(lock, deadline) == std::cv_status::timeout) {
            TryTake(events, all, result);
            break;
        }
        if (TryTake(events, all, result))
            break;
    }
    for (Event* e : events)
        e->waiters_.erase(std::find(e->waiters_.begin(), e->waiters_.end(), &waiter));
    return result;
}

} // namespace base
