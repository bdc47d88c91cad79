// Events that threads signal and wait for: manual-reset events stay set until reset,
// auto-reset events release one waiter and reset themselves. A thread can wait for one
// event, for the first of several, or for all of several, each with a time-out. A signaller
// that may outlive the event (a registry watch) keeps a Link, which never touches freed memory.
#pragma once

#include "platform/base/Types.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace base {

class Event {
public:
    enum class ResetMode { Manual, Auto };

    explicit Event(ResetMode mode, bool initiallySet = false);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;

    // True when the event was signalled before `timeoutMs` (INFINITE waits for ever).
    bool Wait(DWORD timeoutMs = INFINITE);

    // WAIT_OBJECT_0 + the index of the first signalled event, or WAIT_TIMEOUT.
    static DWORD WaitForAny(std::span<Event* const> events, DWORD timeoutMs);
    static DWORD WaitForAny(std::initializer_list<Event*> events, DWORD timeoutMs);

    // WAIT_OBJECT_0 once every event is signalled at the same moment, or WAIT_TIMEOUT.
    // Auto-reset events are consumed together, only when all are signalled.
    static DWORD WaitForAll(std::span<Event* const> events, DWORD timeoutMs);
    static DWORD WaitForAll(std::initializer_list<Event*> events, DWORD timeoutMs);

    struct Waiter;
    struct State;

    // A reference to the event that does not keep it: Set signals the event while it exists
    // and does nothing once it has been destroyed.
    class Link {
    public:
        Link() = default;

        // False, signalling nothing, when the event is gone.
        bool Set() const;
        bool Expired() const;
        // True when both refer to the same event, living or not.
        bool SameEventAs(const Link& other) const;

    private:
        friend class Event;
        explicit Link(std::weak_ptr<State> state);
        std::weak_ptr<State> state_;
    };

    Link MakeLink() const;

private:
    static DWORD WaitUntil(std::span<Event* const> events, DWORD timeoutMs, bool all);
    static bool TryTake(std::span<Event* const> events, bool all, DWORD& result);

    // Shared with the event's links, which hold it weakly.
    const std::shared_ptr<State> state_;
};

} // namespace base
