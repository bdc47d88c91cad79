// The engine's process-wide translation gate: translations that use no translation-memory
// archive enter it shared and run side by side; one that uses archives waits until no
// translation is inside and then holds it alone, so that nothing enters in either mode
// meanwhile. The matcher's archive list, which only a holder alone fills, is emptied when
// that holder leaves, before anybody else may enter.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace enja {

class EngineGate {
public:
    enum class Mode { Shared, Exclusive };

    // The gate of the process.
    static EngineGate& Instance();

    // `onLeave` runs each time an exclusive holder leaves, while it still holds the gate
    // (the engine empties its matcher there).
    explicit EngineGate(std::function<void()> onLeave = {});

    // Enters in the given mode, waiting as long as needed; false, without entering, once
    // `stop` answers true (it is asked again whenever WakeWaiters is called).
    bool Enter(Mode mode, const std::function<bool()>& stop = {});
    void Leave(Mode mode);
    // Lets every waiting Enter ask its `stop` again.
    void WakeWaiters();

    // The number of shared holders inside (for tests and checks).
    int SharedHolders();
    // Whether an exclusive holder is inside (for tests and checks).
    bool HeldAlone();
    // `observer` runs each time an Enter finds that it may not enter yet, just before it
    // waits, outside the gate's own lock; an empty one stops the watching. For tests.
    void SetWaitObserver(std::function<void()> observer);

private:
    std::function<void()> onLeave_;
    std::function<void()> waitObserver_;
    std::mutex lock_;
    std::condition_variable changed_;
    int shared_ = 0;
    bool exclusive_ = false;
};

// Holds the gate for a scope.
class EngineGateHolder {
public:
    EngineGateHolder(EngineGate& gate, EngineGate::Mode mode, const std::function<bool()>& stop = {})
        : gate_(gate), mode_(mode), entered_(gate.Enter(mode, stop))
    {
    }
    ~EngineGateHolder()
    {
        if (entered_)
            gate_.Leave(mode_);
    }
    EngineGateHolder(const EngineGateHolder&) = delete;
    EngineGateHolder& operator=(const EngineGateHolder&) = delete;

    bool Entered() const { return entered_; }

private:
    EngineGate& gate_;
    EngineGate::Mode mode_;
    bool entered_;
};

} // namespace enja
