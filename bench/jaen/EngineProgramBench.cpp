// The engine program EngineJaEn across processes, laid out as installed with the real
// translation library, and the same requests in this process for comparison: synchronous
// one-sentence Translate calls per second; characters per second of a 1 MB Japanese text
// through background runs, plain and HTML, one run and four at once; the start of a fresh
// engine process from the activation request to its first answer, and the resident memory of
// the idle engine. The text is the development set's Japanese when it is there, else a few
// sentences of our own. Program, registry and user folders are the benchmark's own.
#include "engine/framework/DataFolders.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/LibraryLocation.h"
#include "engine/jaen/server/TranslationEngine.h"
#include "engine/jaen/server/XQJETranslationEngineLib.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "platform/base/Event.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/text/Conversion.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

constexpr std::size_t kTextBytes = 1 << 20; // of UTF-8

// A registry and home folder of one benchmark's own, the engine program registered in it,
// and the same program folder for requests in this process, whose library session ends
// with the object.
class Installation {
public:
    Installation()
    {
        home_ = std::filesystem::temp_directory_path() / ("jaen-program-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home_);
        ::setenv("HOME", home_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
        char* argv[] = {const_cast<char*>(JAEN_STAGED_ENGINE_PROGRAM), const_cast<char*>("-RegServer"), nullptr};
        pid_t pid = -1;
        int status = 0;
        if (::posix_spawn(&pid, JAEN_STAGED_ENGINE_PROGRAM, nullptr, nullptr, argv, environ) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("EngineJaEn did not register");
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        com::RegisterInterfaceDescriptions(XQJETranslationEngineLib::Library);
        // The engine objects made here keep their user data apart from the program's.
        jaen::SetEngineProgramFolder(std::filesystem::path(JAEN_STAGED_ENGINE_PROGRAM).parent_path());
        const std::filesystem::path own = home_ / "in-process";
        framework::SetUserDataFolderLookup([own](const std::filesystem::path& sub) { return own / sub; });
    }
    ~Installation()
    {
        jaen::ShutdownRerurivEngine();
        framework::SetUserDataFolderLookup({});
        CoUninitialize();
        std::filesystem::remove_all(home_);
    }

    static com::ComPtr<ITranslationEngine3> Activate()
    {
        com::ComPtr<ITranslationEngine3> engine;
        CoCreateInstance(XQJETranslationEngineLib::CLSID_TranslationEngine, nullptr, CLSCTX_LOCAL_SERVER,
                         IID_ITranslationEngine3, engine.ReleaseAndGetVoidAddress());
        return engine;
    }

private:
    TemporaryRegistry registry_;
    std::filesystem::path home_;
};

std::vector<std::u16string> Sentences()
{
    std::vector<std::u16string> sentences;
    std::ifstream in(std::filesystem::path(JAEN_BENCH_DEV_FOLDER) / "dev.ja");
    for (std::string line; std::getline(in, line);) {
        std::erase(line, ' ');
        if (!line.empty())
            sentences.push_back(text::ToUtf16(line, CP_UTF8));
    }
    if (sentences.empty())
        sentences = {u"猫が庭で寝ている。", u"明日は友達と山に登ります。", u"この町には古い橋がある。"};
    return sentences;
}

// About kTextBytes of Japanese, one sentence a line (a paragraph each with HTML).
const std::u16string& Text(bool html)
{
    static const auto make = [](bool markup) {
        const std::vector<std::u16string> sentences = Sentences();
        std::u16string text;
        std::size_t bytes = 0;
        for (std::size_t i = 0; bytes < kTextBytes; ++i) {
            const std::u16string line = markup ? u"<p>" + sentences[i % sentences.size()] + u"</p>\n"
                                               : sentences[i % sentences.size()] + u"\n";
            bytes += text::ToUtf8(line).size();
            text += line;
        }
        return text;
    };
    static const std::u16string plain = make(false);
    static const std::u16string marked = make(true);
    return html ? marked : plain;
}

void SetPreference(ITranslationEngine3& engine, const char16_t* name, const char16_t* value)
{
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<ITranslationPreferences2> set;
    if (FAILED(engine.get_Preferences(preferences.ReleaseAndGetAddressOf())) || FAILED(preferences.As(&set)) ||
        FAILED(set->put_Preference(com::Bstr(name).Get(), com::Bstr(value).Get())))
        throw std::runtime_error("a preference cannot be set");
}

// One sentence a call, through the engine program or through an engine object here.
void TranslateOneSentence(benchmark::State& state, const com::ComPtr<ITranslationEngine3>& engine)
{
    const com::Bstr sentence(u"子供たちは海で泳いだ。");
    for (auto _ : state) {
        com::Bstr translated;
        if (engine == nullptr || FAILED(engine->Translate(sentence.Get(), translated.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("Translate failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TranslateOneSentenceAcrossProcesses(benchmark::State& state)
{
    const Installation installation;
    TranslateOneSentence(state, Installation::Activate());
}
BENCHMARK(BM_TranslateOneSentenceAcrossProcesses)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_TranslateOneSentenceInProcess(benchmark::State& state)
{
    const Installation installation;
    com::ComPtr<ITranslationEngine3> engine;
    jaen::TranslationEngine::Instantiate(nullptr, IID_ITranslationEngine3, engine.ReleaseAndGetVoidAddress());
    TranslateOneSentence(state, engine);
}
BENCHMARK(BM_TranslateOneSentenceInProcess)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Runs `runs` background translations of the text at once, each on an engine object of its
// own, and waits for all of them.
void RunAtOnce(benchmark::State& state, const std::vector<com::ComPtr<ITranslationEngine3>>& engines,
               const std::u16string& text)
{
    std::vector<std::unique_ptr<base::Event>> done;
    std::vector<com::ComPtr<IDispatch>> runs(engines.size());
    for (std::size_t i = 0; i < engines.size(); ++i) {
        done.push_back(std::make_unique<base::Event>(base::Event::ResetMode::Manual));
        if (FAILED(engines[i]->StartTranslation(server::MemoryTranslationSource::Create(text).Get(),
                                                server::MemoryTranslationSink::Create().Get(),
                                                server::TranslationEngineProgress::Create(done.back().get()).Get(),
                                                nullptr, runs[i].ReleaseAndGetAddressOf()))) {
            state.SkipWithError("StartTranslation failed");
            return;
        }
    }
    for (const std::unique_ptr<base::Event>& event : done)
        event->Wait();
}

// Arguments: HTML (0 or 1), runs at once, across processes (1) or here (0).
void BM_BackgroundRuns(benchmark::State& state)
{
    const Installation installation;
    const bool html = state.range(0) != 0;
    const std::size_t runs = static_cast<std::size_t>(state.range(1));
    const bool remote = state.range(2) != 0;
    const std::u16string& text = Text(html);
    std::vector<com::ComPtr<ITranslationEngine3>> engines;
    for (std::size_t i = 0; i < runs; ++i) {
        com::ComPtr<ITranslationEngine3> engine;
        if (remote)
            engine = Installation::Activate();
        else
            jaen::TranslationEngine::Instantiate(nullptr, IID_ITranslationEngine3, engine.ReleaseAndGetVoidAddress());
        if (engine == nullptr) {
            state.SkipWithError("no engine");
            return;
        }
        if (html)
            SetPreference(*engine, u"HTML", u"1");
        engines.push_back(engine);
    }
    for (auto _ : state)
        RunAtOnce(state, engines, text);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(runs * text.size()));
    state.SetLabel(std::to_string(text.size()) + " characters a run, items are characters");
}
BENCHMARK(BM_BackgroundRuns)
    ->ArgNames({"html", "runs", "remote"})
    ->Args({0, 1, 1})->Args({1, 1, 1})->Args({0, 4, 1})->Args({1, 4, 1})->Args({0, 1, 0})->Args({1, 1, 0})
    ->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

// Kilobytes of resident memory of process `pid`, from its status.
double ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6);
    return 0;
}

// The engine process started by the activation: the child of this process that runs.
pid_t EngineProcess()
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        const std::size_t close = text.rfind(')');
        char state = 0;
        int parent = 0;
        if (close != std::string::npos && std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == ::getpid() && state != 'Z')
            return static_cast<pid_t>(std::stoi(name));
    }
    return -1;
}

void BM_StartAnEngine(benchmark::State& state)
{
    const Installation installation;
    double resident = 0;
    for (auto _ : state) {
        com::ComPtr<ITranslationEngine3> engine = Installation::Activate();
        com::ComPtr<IDispatch> specification;
        if (engine == nullptr ||
            FAILED(engine->get_TranslationEngineSpecification(specification.ReleaseAndGetAddressOf()))) {
            state.SkipWithError("the engine did not answer");
            break;
        }
        state.PauseTiming();
        resident = ResidentKilobytes(EngineProcess());
        specification.Reset();
        engine.Reset(); // the engine process ends; the next activation starts a fresh one
        state.ResumeTiming();
    }
    state.counters["idle_resident_kB"] = resident;
}
BENCHMARK(BM_StartAnEngine)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
