/*
 * Implements events as shared state under a single process-wide mutex. A wait first tries to take
 * the signal; failing that, it registers its Waiter with each event, sleeps, and tries again after
 * every wake-up. Setting an event marks it and wakes the registered threads, and whichever gets
 * the mutex first consumes an auto-reset signal. Events passed to a wait must outlive that call,
 * while links reach the state weakly and may outlive the event.
 */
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

struct Event::State {
    State(ResetMode mode, bool set) : mode(mode), set(set) {}

    // Called with the events mutex held.
    void Set()
    {
        set = true;
        // Every waiter is woken, even for an auto-reset event, because a WaitForAll may be unable
        // to use the signal yet. Those that find it gone sleep on.
        for (Waiter* waiter : waiters)
            waiter->changed.notify_one();
    }

    const ResetMode mode;
    bool set;
    // Points into the stacks of waiting threads; an entry is valid only while its WaitUntil is
    // running.
    std::vector<Waiter*> waiters;
};

namespace {

std::mutex& EventsMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

Event::Event(ResetMode mode, bool initiallySet) : state_(std::make_shared<State>(mode, initiallySet)) {}

Event::~Event() = default;

void Event::Set()
{
    std::lock_guard lock(EventsMutex());
    state_->Set();
}

void Event::Reset()
{
    std::lock_guard lock(EventsMutex());
    state_->set = false;
}

bool Event::IsSet() const
{
    std::lock_guard lock(EventsMutex());
    return state_->set;
}

Event::Link Event::MakeLink() const
{
    return Link(state_);
}

Event::Link::Link(std::weak_ptr<State> state) : state_(std::move(state)) {}

bool Event::Link::Set() const
{
    // Once locked, the state outlives the event's destruction until this call ends.
    const std::shared_ptr<State> state = state_.lock();
    if (state == nullptr)
        return false;
    std::lock_guard lock(EventsMutex());
    state->Set();
    return true;
}

bool Event::Link::Expired() const
{
    return state_.expired();
}

bool Event::Link::SameEventAs(const Link& other) const
{
    // Compares ownership, not pointers, so it still works after the event is gone. Two
    // default-made links compare equal.
    return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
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
        // Nothing is consumed until all are set. An empty list passes at once, whereas a wait for
        // any of no events can only time out.
        if (!std::all_of(events.begin(), events.end(), [](Event* e) { return e->state_->set; }))
            return false;
        for (Event* e : events)
            if (e->state_->mode == ResetMode::Auto)
                e->state_->set = false;
        result = WAIT_OBJECT_0;
        return true;
    }
    // The lowest index wins: with events 1 and 2 both set, the result is WAIT_OBJECT_0 + 1 and
    // event 2 stays set.
    for (std::size_t i = 0; i < events.size(); ++i) {
        State& state = *events[i]->state_;
        if (state.set) {
            if (state.mode == ResetMode::Auto)
                state.set = false;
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
    // A zero time-out only polls and never registers a waiter.
    if (TryTake(events, all, result) || timeoutMs == 0)
        return result;

    Waiter waiter;
    for (Event* e : events)
        e->state_->waiters.push_back(&waiter);
    for (;;) {
        if (timeoutMs == INFINITE) {
            waiter.changed.wait(lock);
        } else if (waiter.changed.wait_until(lock, deadline) == std::cv_status::timeout) {
            // A signal may arrive while the mutex is being retaken, so look once more; `result`
            // stays WAIT_TIMEOUT if nothing is taken.
            TryTake(events, all, result);
            break;
        }
        if (TryTake(events, all, result))
            break;
    }
    // Must happen before the mutex is released, since `waiter` dies with this call. An event
    // listed twice was registered twice and is erased twice.
    for (Event* e : events)
        e->state_->waiters.erase(std::find(e->state_->waiters.begin(), e->state_->waiters.end(), &waiter));
    return result;
}

} // namespace base
