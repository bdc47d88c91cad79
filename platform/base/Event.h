// Events that threads signal and wait for: manual-reset events stay set until reset,
// auto-reset events release one waiter and reset themselves. A thread can wait for one
// event, for the first of several, or for all of several, each with a time-out.
#pragma once

#include "platform/base/Types.h"

#include <initializer_list>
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

private:
    static DWORD WaitUntil(std::span<Event* const> events, DWORD timeoutMs, bool all);
    static bool TryTake(std::span<Event* const> events, bool all, DWORD& result);

    const ResetMode mode_;
    bool set_;
    std::vector<Waiter*> waiters_;
};

} // namespace base
