// The lock count of a server program: every object a client can hold locks the server while
// it lives, and the unlock that brings the count to zero suspends the process's class
// objects and, when that succeeds, ends the main loop, so that the program exits and a new
// activation request starts a fresh process. The count changes atomically from any thread.
#pragma once

#include "platform/base/Types.h"

namespace server {

void LockServer();
void UnlockServer();
LONG ServerLockCount();

// Ends the server as its last unlock does when its count is zero (a server whose clients went
// away before they made anything, or held only its class object); nothing otherwise. The
// class objects are suspended first and offered again when an object was made meanwhile.
void EndServerIfUnlocked();

// Holds the server locked for its own lifetime.
class ServerLockHolder {
public:
    ServerLockHolder() { LockServer(); }
    ~ServerLockHolder() { UnlockServer(); }
    ServerLockHolder(const ServerLockHolder&) { LockServer(); }
    ServerLockHolder& operator=(const ServerLockHolder&) = default;
};

} // namespace server
