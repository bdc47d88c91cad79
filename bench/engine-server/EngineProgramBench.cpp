/*
 * Measures an engine program from outside, as a client of the separate process it runs in. The
 * constructor runs the program once to register it and then joins the multithreaded apartment, so
 * a RegisteredEngineProgram must exist before an engine is activated and must outlive the engines
 * it hands out. The two benchmark loops time calls on an activated engine and whole engine starts.
 * The memory functions find the engine by scanning /proc for a live child of this process, so
 * their figures are meaningful only while one engine process is running.
 */
#include "bench/engine-server/EngineProgramBench.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

// The running child of this process; -1 when there is none.
pid_t EngineProcess()
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        // The second field of stat is the command name in parentheses, which may itself hold
        // spaces or parentheses. Parsing therefore starts after the last ')', where the state
        // letter and the parent's id follow.
        const std::size_t close = text.rfind(')');
        char state = 0;
        int parent = 0;
        if (close != std::string::npos && std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == ::getpid() && state != 'Z')
            return static_cast<pid_t>(std::stoi(name));
    }
    return -1;
}

} // namespace

RegisteredEngineProgram::RegisteredEngineProgram(const char* program, const com::TypeLibraryDescription& library,
                                                 REFCLSID engineClass)
    : engineClass_(engineClass)
{
    // registry_ is constructed before this body runs, so the child, which inherits the
    // environment, starts when that registry is already in place.
    char* argv[] = {const_cast<char*>(program), const_cast<char*>("-RegServer"), nullptr};
    pid_t pid = -1;
    int status = 0;
    if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0 || ::waitpid(pid, &status, 0) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(program) + " did not register");
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    com::RegisterInterfaceDescriptions(library);
}

RegisteredEngineProgram::~RegisteredEngineProgram()
{
    CoUninitialize();
}

com::ComPtr<ITranslationEngine3> RegisteredEngineProgram::Activate() const
{
    com::ComPtr<ITranslationEngine3> engine;
    CoCreateInstance(engineClass_, nullptr, CLSCTX_LOCAL_SERVER, IID_ITranslationEngine3,
                     engine.ReleaseAndGetVoidAddress());
    return engine;
}

void TranslateSentenceEachIteration(benchmark::State& state, ITranslationEngine3* engine, std::u16string_view sentence)
{
    const com::Bstr text(sentence);
    for (auto _ : state) {
        com::Bstr translated;
        if (engine == nullptr || FAILED(engine->Translate(text.Get(), translated.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("Translate failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void StartEngineEachIteration(benchmark::State& state, const RegisteredEngineProgram& program)
{
    double resident = 0;
    for (auto _ : state) {
        com::ComPtr<ITranslationEngine3> engine = program.Activate();
        com::ComPtr<IDispatch> specification;
        if (engine == nullptr ||
            FAILED(engine->get_TranslationEngineSpecification(specification.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("the engine did not answer");
            break;
        }
        // The memory is read while the engine is still referenced, since releasing it ends the
        // process. Neither the scan of /proc nor the shutdown counts towards the start time.
        state.PauseTiming();
        resident = EngineResidentKilobytes();
        specification.Reset();
        engine.Reset(); // the engine process ends; the next activation starts a fresh one
        state.ResumeTiming();
    }
    state.counters["idle_resident_kB"] = resident;
}

double EngineResidentKilobytes() { return EngineStatusKilobytes("VmRSS:"); }

double EnginePeakResidentKilobytes() { return EngineStatusKilobytes("VmHWM:"); }

double EngineStatusKilobytes(std::string_view field)
{
    const pid_t engine = EngineProcess();
    if (engine < 0)
        return 0;
    std::ifstream status("/proc/" + std::to_string(engine) + "/status");
    // The field name includes its colon, and atof skips the padding and stops at the unit: "VmRSS:
    // 5120 kB" gives 5120.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::atof(line.c_str() + field.size());
    return 0;
}

} // namespace bench
