// Object-layer calls that the client programs once looked up at run time, with a fallback
// where the system lacked them. The object layer always has them here; the message wait is
// the fallback itself, slices of at most 5 ms between looks at the thread's queue.
#pragma once

#include "platform/base/HResult.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <functional>

namespace base {
class Event;
}

namespace client {

// CoSuspendClassObjects and its result.
HRESULT CoSuspendClassObjectsIfAvailable();
// CoInitializeEx with the apartment model in `flags` (the reserved pointer is not passed on).
HRESULT CoInitializeExIfAvailable(void* reserved, DWORD flags);

inline constexpr DWORD MWMO_WAITALL = 0x1;
inline constexpr DWORD MWMO_ALERTABLE = 0x2;

// What the message wait waits with: one wait for the events (all of them or any, a time-out)
// and the look at the calling thread's queue. Tests give their own.
struct MessageWaitPrimitives {
    std::function<DWORD(DWORD count, base::Event* const* handles, bool waitAll, DWORD timeoutMs)> waitForEvents;
    std::function<bool()> messageWaiting;
};

// The events' wait of the base layer, and a call waiting in the calling thread's apartment.
const MessageWaitPrimitives& DefaultMessageWaitPrimitives();

// Waits for the events in slices of at most 5 ms, looking at the thread's queue after each
// (whatever the wake mask): WAIT_OBJECT_0 + i for a signalled event, `count` when a message
// or call waits, WAIT_TIMEOUT when the time is up. INFINITE counts as milliseconds too.
DWORD MsgWaitForMultipleObjectsExCompat(DWORD count, base::Event* const* handles, DWORD timeoutMs, DWORD wakeMask,
                                        DWORD flags,
                                        const MessageWaitPrimitives& primitives = DefaultMessageWaitPrimitives());

// Shell folder codes that the user's folders answer.
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_APPDATA = 0x001A;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
inline constexpr int CSIDL_INTERNET_CACHE = 0x0020;
inline constexpr int CSIDL_PROFILE = 0x0028;
inline constexpr std::size_t kMaxPath = 260;

// Writes the folder's path (zero-terminated, in the ANSI code page) into the buffer of
// kMaxPath characters; false for a folder code without a folder here or a path that does
// not fit. With `create` the folder is made when it is missing.
bool GetSpecialFolderPathCompat(void* ownerWindow, char* path, int folder, bool create);

} // namespace client
