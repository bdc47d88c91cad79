// What the benchmarks of the engine programs share: an engine program registered with
// -RegServer in a registry of the benchmark's own and activated by its class, a loop of
// synchronous one-sentence Translate calls, a loop of fresh engine starts, and the
// resident memory, now and at its peak, of the engine process that an activation started.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Descriptions.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace bench {

class RegisteredEngineProgram {
public:
    // Registers `program` in the registry of its own (throws when it cannot), then enters
    // the multithreaded apartment with the interfaces of `library` described.
    RegisteredEngineProgram(const char* program, const com::TypeLibraryDescription& library, REFCLSID engineClass);
    ~RegisteredEngineProgram();
    RegisteredEngineProgram(const RegisteredEngineProgram&) = delete;
    RegisteredEngineProgram& operator=(const RegisteredEngineProgram&) = delete;

    // A new engine object from the program's process (null when none answers).
    com::ComPtr<ITranslationEngine3> Activate() const;

private:
    TemporaryRegistry registry_;
    CLSID engineClass_;
};

// One Translate call of `sentence` an iteration; items are calls.
void TranslateSentenceEachIteration(benchmark::State& state, ITranslationEngine3* engine, std::u16string_view sentence);

// A fresh engine process an iteration, timed from the activation request to the first
// answer; the counter "idle_resident_kB" is the resident memory of the last one, idle.
void StartEngineEachIteration(benchmark::State& state, const RegisteredEngineProgram& program);

// Kilobytes of resident memory of the engine process that this process started (its
// running child); 0 when there is none.
double EngineResidentKilobytes();
// The most resident memory the engine process has had since it started.
double EnginePeakResidentKilobytes();
// A kilobyte field of the engine process's status ("VmRSS:", "VmHWM:"); 0 without one.
double EngineStatusKilobytes(std::string_view field);

} // namespace bench
