// Apartments: where an object's calls run, and how threads wait while calls are served.
//
// A thread that calls CoInitializeEx(COINIT_APARTMENTTHREADED) owns a single-threaded
// apartment (STA): a call queue whose calls run only on that thread, while it waits in an
// outgoing call, in a pumping wait, in ServeApartmentCalls, or in RunMainLoop. Threads that
// call CoInitializeEx(COINIT_MULTITHREADED) share the multithreaded apartment (MTA), whose
// incoming calls run on a pool of worker threads that grows whenever all of them are busy,
// so a blocked call never starves another. A thread that has not initialised the layer
// counts as part of the MTA.
#pragma once

#include "platform/base/Event.h"
#include "platform/base/HResult.h"
#include "platform/base/Types.h"

#include <functional>

// What a call fails with when its thread's bound on its calls has passed (see CallWaitHook).
inline constexpr HRESULT RPC_E_TIMEOUT = MakeHResult(0x8001011F);

namespace com {

// What a thread does with its own events while it waits in an outgoing call. The layer
// serves the apartment's incoming calls itself and calls OnWait whenever the descriptor
// is readable and at least every IntervalMs, with the time waited so far; the hook
// processes only the events it chooses (on a window thread: repainting and window-system
// requests, and a not-responding notice after a long wait).
//
// A hook may bound the thread's outgoing calls: a call whose reply has not come within
// CallTimeLimitMs fails with RPC_E_TIMEOUT (a reply that comes later is dropped), and until
// something is heard from that peer again, the thread's later calls to it fail with
// RPC_E_TIMEOUT at once instead of waiting out the bound one by one.
class CallWaitHook {
public:
    virtual ~CallWaitHook() = default;
    // A descriptor that becomes readable when the thread has events of its own, or -1.
    virtual int EventDescriptor() { return -1; }
    virtual DWORD IntervalMs() { return 100; }
    virtual void OnWait(DWORD elapsedMs) = 0;
    // How long an outgoing call of the thread may wait for its reply; INFINITE: unbounded.
    virtual DWORD CallTimeLimitMs() { return INFINITE; }
};

// Installs the calling thread's hook (null removes it); returns the previous one.
CallWaitHook* SetCallWaitHook(CallWaitHook* hook);

// The not-responding notice's timing: due once a wait has lasted `thresholdMs`, then at
// most once per `repeatMs`.
class NotRespondingGate {
public:
    explicit NotRespondingGate(DWORD thresholdMs = 60000, DWORD repeatMs = 60000)
        : threshold_(thresholdMs), repeat_(repeatMs) {}
    // True when the notice is due at `elapsedMs` into the current wait (`nowMs` on a clock
    // that runs across waits).
    bool Due(DWORD elapsedMs, ULONGLONG nowMs);

private:
    DWORD threshold_;
    DWORD repeat_;
    ULONGLONG last_ = 0;
    bool shown_ = false;
};

// For a foreign event loop on an STA thread: a descriptor that is readable while calls
// wait in the queue (-1 on a thread without an STA)...
int ApartmentCallDescriptor();
// ...or a function called, from any thread, whenever a call is queued (null removes it).
void SetApartmentCallNotification(std::function<void()> notify);
// Serves every call waiting in the calling STA's queue; true when one was served.
bool ServeApartmentCalls();
// True when a call waits in the calling STA's queue.
bool ApartmentCallsWaiting();

// Runs the thread's main loop (serving its STA's calls) until PostQuitMainLoop.
void RunMainLoop();
// Ends RunMainLoop; safe from any thread, also before the loop has started.
void PostQuitMainLoop();

} // namespace com

inline constexpr DWORD COWAIT_WAITALL = 0x1;
inline constexpr DWORD COWAIT_ALERTABLE = 0x2;
inline constexpr DWORD COWAIT_INPUTAVAILABLE = 0x4;

// Waits for one of `handles` (all, with COWAIT_WAITALL) while serving the calling STA's
// incoming calls. S_OK with *index set, RPC_S_CALLPENDING on time-out.
HRESULT CoWaitForMultipleHandles(DWORD flags, DWORD timeoutMs, ULONG count, base::Event* const* handles,
                                 DWORD* index);

// The pumping wait of loops that serve calls by hand: WAIT_OBJECT_0 + i for the first
// signalled event, WAIT_OBJECT_0 + count when a call waits in the calling STA's queue
// (served by ServeApartmentCalls), WAIT_TIMEOUT.
DWORD MsgWaitForMultipleObjects(DWORD count, base::Event* const* handles, BOOL waitAll, DWORD timeoutMs,
                                DWORD wakeMask);
inline constexpr DWORD QS_ALLINPUT = 0x04FF;
