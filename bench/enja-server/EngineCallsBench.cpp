// The engine program across processes, with the test chains in place of the core's: a
// synchronous one-sentence Translate (calls per second), and the start of a fresh engine
// process, from the activation request to the first answer, with its idle memory. Then the
// resident memory of the real engine program, idle after its start and after a first
// translation through the core. The engine is registered in a registry of the benchmark's
// own.
#include "bench/engine-server/EngineProgramBench.h"
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "platform/com/Bstr.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::u16string_view kSentence = u"The engine translates this sentence.";

// The engine program `program`, registered in the benchmark's own registry.
class RegisteredEngine : public bench::RegisteredEngineProgram {
public:
    explicit RegisteredEngine(const char* program = TEST_ENGINE_PATH)
        : RegisteredEngineProgram(program, MizuEJTranslationEngineLib::Library,
                                  MizuEJTranslationEngineLib::CLSID_TranslationEngine)
    {
    }
};

void TranslateOneSentence(benchmark::State& state)
{
    const RegisteredEngine registered;
    bench::TranslateSentenceEachIteration(state, registered.Activate().Get(), kSentence);
}
BENCHMARK(TranslateOneSentence)->UseRealTime();

void StartAnEngine(benchmark::State& state)
{
    const RegisteredEngine registered;
    bench::StartEngineEachIteration(state, registered);
}
BENCHMARK(StartAnEngine)->UseRealTime()->Iterations(10);

void IdleEngineResidentMemory(benchmark::State& state)
{
    const RegisteredEngine registered(ENGINE_PROGRAM_PATH);
    for (auto _ : state) {
        const com::ComPtr<ITranslationEngine3> engine = registered.Activate();
        com::Bstr translated;
        if (engine == nullptr) {
            state.SkipWithError("the engine did not start");
            break;
        }
        state.counters["idle_kB"] = bench::EngineResidentKilobytes();
        if (FAILED(engine->Translate(com::Bstr(kSentence).Get(), translated.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("Translate failed");
            break;
        }
        state.counters["after_translation_kB"] = bench::EngineResidentKilobytes();
    }
}
BENCHMARK(IdleEngineResidentMemory)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
