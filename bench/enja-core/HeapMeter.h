// The heap the benchmark program holds: every allocation through operator new counted, so
// that a benchmark can measure the most a piece of work held at once above what was held
// before it.
#pragma once

#include <cstddef>

namespace bench {

// Bytes allocated through operator new and not yet freed.
std::size_t HeapInUse();

// Starts a new measurement: the peak is set to what is in use now.
void ResetHeapPeak();

// The most in use at once since the last reset.
std::size_t HeapPeak();

} // namespace bench
