// The process-wide translation lock: every chain pulls each token through its stages
// under it, after re-applying its own settings to the engine-wide state, and a request
// that needs the engine to itself holds it for its whole run. It may be taken again by
// the thread that holds it. Tests may watch for a caller that has to wait for it.
#pragma once

#include <functional>
#include <mutex>

namespace enja {

class EngineCoreLock {
public:
    void lock();
    bool try_lock() { return lock_.try_lock(); }
    void unlock() { lock_.unlock(); }

    // `observer` runs on each thread that finds the lock held by another thread, just
    // before that thread waits for it; an empty one stops the watching. For tests.
    void SetWaitObserver(std::function<void()> observer);

private:
    std::recursive_mutex lock_;
    std::mutex observerLock_;
    std::function<void()> observer_;
};

EngineCoreLock& TranslationLock();

} // namespace enja
