// The 64-bit monotonic tick clock in milliseconds that the programs compare times with.
// Tests replace its source so that they hand the code times instead of waiting.
#pragma once

#include <cstdint>
#include <functional>

namespace ui {

using TickSource = std::function<std::uint64_t()>;

// Milliseconds since an arbitrary start; never goes back.
std::uint64_t TickCount64();

// Replaces the clock's source; an empty one restores the steady clock.
void SetTickSource(TickSource source);

} // namespace ui
