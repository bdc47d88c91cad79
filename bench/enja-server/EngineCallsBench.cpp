// The engine program across processes, with the test chains in place of the core's: a
// synchronous one-sentence Translate (calls per second), and the start of a fresh engine
// process, from the activation request to the first answer. Then the resident memory of
// the real engine program, idle after its start and after a first translation through the
// core. The engine is registered in a registry of the benchmark's own.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// A registry of the benchmark's own with an engine program registered in it.
class RegisteredEngine {
public:
    explicit RegisteredEngine(const char* program = TEST_ENGINE_PATH)
    {
        char* argv[] = {const_cast<char*>(program), const_cast<char*>("-RegServer"), nullptr};
        pid_t pid = -1;
        int status = 0;
        if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the engine did not register");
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

// The resident set of the benchmark's one child process (the engine), in kB; 0 when there
// is none.
double EngineResidentKilobytes()
{
    const std::string parent = std::to_string(::getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream status(entry.path() / "status");
        std::string line;
        double resident = 0;
        bool child = false;
        while (std::getline(status, line)) {
            if (line.starts_with("PPid:"))
                child = line.substr(line.find_first_not_of(" \t", 5)) == parent;
            else if (line.starts_with("VmRSS:"))
                resident = std::stod(line.substr(6));
        }
        if (child && resident > 0)
            return resident;
    }
    return 0;
}

void IdleEngineResidentMemory(benchmark::State& state)
{
    RegisteredEngine registered(ENGINE_PROGRAM_PATH);
    for (auto _ : state) {
        const com::ComPtr<ITranslationEngine3> engine = RegisteredEngine::Activate();
        com::Bstr translated;
        if (engine == nullptr) {
            state.SkipWithError("the engine did not start");
            break;
        }
        state.counters["idle_kB"] = EngineResidentKilobytes();
        if (FAILED(engine->Translate(com::Bstr(u"The engine translates this sentence.").Get(),
                                     translated.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("Translate failed");
            break;
        }
        state.counters["after_translation_kB"] = EngineResidentKilobytes();
    }
}
BENCHMARK(IdleEngineResidentMemory)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
