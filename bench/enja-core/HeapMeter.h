// The heap the benchmark program holds: every allocation through operator new counted, so
// that a benchmark can measure the most a piece of work held at once above what was held
// before it. Counting costs time on every allocation, so a benchmark that times work after
// measuring its heap stops the counting first; it cannot be started again.
#pragma once

#include <cstddef>

namespace bench {

// Bytes allocated through operator new and not yet freed.
std::size_t HeapInUse();

// Starts a new measurement: the peak is set to what is in use now.
void ResetHeapPeak();

// The most in use at once since the last reset.
std::size_t HeapPeak();

// Stops counting for the rest of the program: allocations go straight to the system's
// allocator, and HeapInUse and HeapPeak mean nothing any more.
void StopHeapMeter();

} // namespace bench
