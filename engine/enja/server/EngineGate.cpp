/*
 * Admits many shared holders or one exclusive holder, using two state fields under one mutex and a
 * condition variable.
 */
#include "engine/enja/server/EngineGate.h"

#include "engine/enja/tma/TBEMatcher.h"

namespace enja {

EngineGate& EngineGate::Instance()
{
    static EngineGate gate([] { TheTBEMatcher().ClearDictionaries(); });
    return gate;
}

EngineGate::EngineGate(std::function<void()> onLeave) : onLeave_(std::move(onLeave)) {}

bool EngineGate::Enter(Mode mode, const std::function<bool()>& stop)
{
    std::unique_lock guard(lock_);
    const auto mayEnter = [&] { return !exclusive_ && (mode == Mode::Shared || shared_ == 0); };
    // The observer runs unlocked so that it may call the gate itself; the state can change
    // meanwhile, so the wait tests it afresh.
    if (!mayEnter() && waitObserver_) {
        const std::function<void()> observer = waitObserver_;
        guard.unlock();
        observer();
        guard.lock();
    }
    changed_.wait(guard, [&] { return mayEnter() || (stop && stop()); });
    // Stop wins even when the gate is free.
    if (stop && stop())
        return false;
    if (mode == Mode::Shared)
        ++shared_;
    else
        exclusive_ = true;
    return true;
}

void EngineGate::Leave(Mode mode)
{
    // Runs while exclusive_ is still set, so nobody enters during the clean-up.
    if (mode == Mode::Exclusive && onLeave_)
        onLeave_();
    {
        std::lock_guard guard(lock_);
        if (mode == Mode::Shared)
            --shared_;
        else
            exclusive_ = false;
    }
    changed_.notify_all();
}

// Taking the lock briefly prevents a lost wake-up: a waiter that has just seen stop as false holds
// it until it sleeps.
void EngineGate::WakeWaiters()
{
    { std::lock_guard guard(lock_); }
    changed_.notify_all();
}

int EngineGate::SharedHolders()
{
    std::lock_guard guard(lock_);
    return shared_;
}

void EngineGate::SetWaitObserver(std::function<void()> observer)
{
    std::lock_guard guard(lock_);
    waitObserver_ = std::move(observer);
}

bool EngineGate::HeldAlone()
{
    std::lock_guard guard(lock_);
    return exclusive_;
}

} // namespace enja
