// The registry the engine-client benchmarks share for the whole run: the locator program and
// the real English-to-Japanese engine program registered in it, and two entries of a bench
// engine for the pair. One registry for the run, so that no program started for one benchmark
// outlives the registry it was started from.
#pragma once

namespace bench {

// The version-independent name the real engine registers.
inline constexpr const char* kRealEngineName = "K MAX V4 E to J Translation Engine";

// Sets the registry up on the first call; false when a program cannot be registered.
bool EngineProgramsRegistered();

} // namespace bench
