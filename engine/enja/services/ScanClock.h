// The millisecond clock that the engine's timed sentence-end scans read: a steady clock cut
// to 32 bits, so that it wraps, which tests replace to drive a scan's time limit.
#pragma once

#include <cstdint>
#include <functional>

namespace enja {

using ScanClock = std::function<std::uint32_t()>;

// The clock installed for the process: the steady clock unless a test installed another.
ScanClock EngineScanClock();
// Installs a clock for every scan started from now on; null restores the steady clock.
void InstallScanClock(ScanClock clock);

} // namespace enja
