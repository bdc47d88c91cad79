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

// Registers one more program (by running it with "-RegServer") in the same registry; false
// when the registry cannot be set up or the program fails.
bool ProgramRegistered(const char* program);

} // namespace bench
