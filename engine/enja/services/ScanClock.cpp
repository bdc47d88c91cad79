/*
 * Keeps one clock for the process behind a mutex and hands out copies, so a caller goes on with
 * the clock it got even if another is installed meanwhile.
 */
#include "engine/enja/services/ScanClock.h"

#include <chrono>
#include <mutex>

namespace enja {

namespace {

std::uint32_t SteadyMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::mutex& ClockLock()
{
    static std::mutex lock;
    return lock;
}

ScanClock& InstalledClock()
{
    static ScanClock clock;
    return clock;
}

} // namespace

ScanClock EngineScanClock()
{
    const std::lock_guard guard(ClockLock());
    // The test and the copy share one lock, so no install can come between them.
    return InstalledClock() ? InstalledClock() : ScanClock(SteadyMilliseconds);
}

void InstallScanClock(ScanClock clock)
{
    const std::lock_guard guard(ClockLock());
    InstalledClock() = std::move(clock);
}

} // namespace enja
