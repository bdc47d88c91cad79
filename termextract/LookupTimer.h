// How long a dictionary look-up waits for the engine's closing call. Runs wait on the steady
// clock; tests hand in a timer whose bound passes at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace termextract {

class LookupTimer {
public:
    virtual ~LookupTimer() = default;
    // Waits on `signal` under `lock` until `ready` holds or `bound` has passed; returns
    // whether `ready` holds.
    virtual bool Wait(std::condition_variable& signal, std::unique_lock<std::mutex>& lock,
                      const std::function<bool()>& ready, std::chrono::milliseconds bound) = 0;
};

class SteadyLookupTimer final : public LookupTimer {
public:
    bool Wait(std::condition_variable& signal, std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
              std::chrono::milliseconds bound) override
    {
        return signal.wait_for(lock, bound, ready);
    }
};

} // namespace termextract
