#include "engine/enja/core/TranslationLock.h"

namespace enja {

void EngineCoreLock::lock()
{
    if (lock_.try_lock())
        return;
    std::function<void()> observer;
    {
        std::lock_guard guard(observerLock_);
        observer = observer_;
    }
    if (observer)
        observer();
    lock_.lock();
}

void EngineCoreLock::SetWaitObserver(std::function<void()> observer)
{
    std::lock_guard guard(observerLock_);
    observer_ = std::move(observer);
}

EngineCoreLock& TranslationLock()
{
    static EngineCoreLock lock;
    return lock;
}

} // namespace enja
