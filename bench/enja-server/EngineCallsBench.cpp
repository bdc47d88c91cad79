// The engine program across processes, with the test chains in place of the core's: a
// synchronous one-sentence Translate (calls per second), and the start of a fresh engine
// process, from the activation request to the first answer. The engine is registered in a
// registry of the benchmark's own.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>

namespace {

// A registry of the benchmark's own with the test engine registered in it.
class RegisteredEngine {
public:
    RegisteredEngine()
    {
        char* argv[] = {const_cast<char*>(TEST_ENGINE_PATH), const_cast<char*>("-RegServer"), nullptr};
        pid_t pid = -1;
        int status = 0;
        if (::posix_spawn(&pid, TEST_ENGINE_PATH, nullptr, nullptr, argv, environ) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the test engine did not register");
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        com::RegisterInterfaceDescriptions(MizuEJTranslationEngineLib::Library);
    }
    ~RegisteredEngine() { CoUninitialize(); }

    static com::ComPtr<ITranslationEngine3> Activate()
    {
        com::ComPtr<ITranslationEngine3> engine;
        CoCreateInstance(MizuEJTranslationEngineLib::CLSID_TranslationEngine, nullptr, CLSCTX_LOCAL_SERVER,
                         IID_ITranslationEngine3, engine.ReleaseAndGetVoidAddress());
        return engine;
    }

private:
    TemporaryRegistry registry_;
};

void TranslateOneSentence(benchmark::State& state)
{
    RegisteredEngine registered;
    const com::ComPtr<ITranslationEngine3> engine = RegisteredEngine::Activate();
    const com::Bstr sentence(u"The engine translates this sentence.");
    for (auto _ : state) {
        com::Bstr translated;
        if (engine == nullptr || FAILED(engine->Translate(sentence.Get(), translated.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("Translate failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TranslateOneSentence)->UseRealTime();

void StartAnEngine(benchmark::State& state)
{
    RegisteredEngine registered;
    for (auto _ : state) {
        com::ComPtr<ITranslationEngine3> engine = RegisteredEngine::Activate();
        com::ComPtr<IDispatch> specification;
        if (engine == nullptr ||
            FAILED(engine->get_TranslationEngineSpecification(specification.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("the engine did not answer");
            break;
        }
        state.PauseTiming();
        specification.Reset();
        engine.Reset(); // the engine process ends; the next activation starts a fresh one
        state.ResumeTiming();
    }
}
BENCHMARK(StartAnEngine)->UseRealTime()->Iterations(10);

} // namespace
