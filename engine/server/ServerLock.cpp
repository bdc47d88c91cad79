#include "engine/server/ServerLock.h"

#include "platform/com/Apartment.h"
#include "platform/com/LocalServer.h"

#include <atomic>

namespace server {

namespace {

std::atomic<LONG> lockCount{0};

} // namespace

void LockServer()
{
    lockCount.fetch_add(1, std::memory_order_acq_rel);
}

void UnlockServer()
{
    if (lockCount.fetch_sub(1, std::memory_order_acq_rel) == 1 && SUCCEEDED(CoSuspendClassObjects()))
        com::PostQuitMainLoop();
}

void EndServerIfUnlocked()
{
    if (lockCount.load(std::memory_order_acquire) != 0 || FAILED(CoSuspendClassObjects()))
        return;
    if (lockCount.load(std::memory_order_acquire) == 0)
        com::PostQuitMainLoop();
    else
        CoResumeClassObjects();
}

LONG ServerLockCount()
{
    return lockCount.load(std::memory_order_acquire);
}

} // namespace server
