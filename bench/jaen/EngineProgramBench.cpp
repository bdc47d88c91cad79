// The engine program EngineJaEn across processes, laid out as installed with the real
// translation library, and the same requests in this process for comparison: synchronous
// one-sentence Translate calls per second; characters per second of a 1 MB Japanese text
// through background runs, plain and HTML, one run and four at once; the start of a fresh
// engine process from the activation request to its first answer, and the resident memory of
// the idle engine; GenerateAlternates calls per second, plain and HTML; FindSimilarSentences
// calls per second in a translation memory of 10,000 pairs. The text is the development
// set's Japanese when it is there, else a few sentences of our own. Program, registry and
// user folders are the benchmark's own.
#include "bench/engine-server/EngineProgramBench.h"
#include "engine/framework/DataFolders.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/LibraryLocation.h"
#include "engine/jaen/server/TranslationEngine.h"
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "platform/base/Event.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/text/Conversion.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr std::size_t kTextBytes = 1 << 20; // of UTF-8

// The user's folders of one benchmark's own, under a new temporary folder that goes with
// the object.
class HomeFolder {
public:
    HomeFolder()
    {
        std::filesystem::create_directories(path);
        ::setenv("HOME", path.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path / ".config").c_str(), 1);
    }
    ~HomeFolder() { std::filesystem::remove_all(path); }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("jaen-program-bench-" + std::to_string(::getpid()));
};

// A registry and home folder of one benchmark's own, the engine program registered in it,
// and the same program folder for requests in this process, whose library session ends
// with the object.
class Installation {
public:
    Installation()
    {
        // The engine objects made here keep their user data apart from the program's.
        jaen::SetEngineProgramFolder(std::filesystem::path(JAEN_STAGED_ENGINE_PROGRAM).parent_path());
        const std::filesystem::path own = home_.path / "in-process";
        framework::SetUserDataFolderLookup([own](const std::filesystem::path& sub) { return own / sub; });
    }
    ~Installation()
    {
        jaen::ShutdownRerurivEngine();
        framework::SetUserDataFolderLookup({});
    }

    const bench::RegisteredEngineProgram& Program() const { return program_; }

private:
    HomeFolder home_;
    bench::RegisteredEngineProgram program_{JAEN_STAGED_ENGINE_PROGRAM, XQJETranslationEngineLib::Library,
                                            XQJETranslationEngineLib::CLSID_TranslationEngine};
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
constexpr std::u16string_view kSentence = u"子供たちは海で泳いだ。";

void BM_TranslateOneSentenceAcrossProcesses(benchmark::State& state)
{
    const Installation installation;
    bench::TranslateSentenceEachIteration(state, installation.Program().Activate().Get(), kSentence);
}
BENCHMARK(BM_TranslateOneSentenceAcrossProcesses)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_TranslateOneSentenceInProcess(benchmark::State& state)
{
    const Installation installation;
    com::ComPtr<ITranslationEngine3> engine;
    jaen::TranslationEngine::Instantiate(nullptr, IID_ITranslationEngine3, engine.ReleaseAndGetVoidAddress());
    bench::TranslateSentenceEachIteration(state, engine.Get(), kSentence);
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
            engine = installation.Program().Activate();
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

void BM_StartAnEngine(benchmark::State& state)
{
    const Installation installation;
    bench::StartEngineEachIteration(state, installation.Program());
}
BENCHMARK(BM_StartAnEngine)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The engine object of one benchmark: across processes, or here.
com::ComPtr<ITranslationEngine3> MakeEngine(const Installation& installation, bool remote)
{
    com::ComPtr<ITranslationEngine3> engine;
    if (remote)
        engine = installation.Program().Activate();
    else
        jaen::TranslationEngine::Instantiate(nullptr, IID_ITranslationEngine3, engine.ReleaseAndGetVoidAddress());
    return engine;
}

// One GenerateAlternates call of one sentence an iteration, at most three alternatives;
// items are calls. Arguments: HTML (0 or 1), across processes (1) or here (0).
void BM_GenerateAlternates(benchmark::State& state)
{
    const Installation installation;
    const bool html = state.range(0) != 0;
    const com::ComPtr<ITranslationEngine3> engine = MakeEngine(installation, state.range(1) != 0);
    com::ComPtr<IAlternateTranslation2> alternates;
    if (engine == nullptr || FAILED(engine.As(&alternates))) {
        state.SkipWithError("no engine");
        return;
    }
    if (html)
        SetPreference(*engine, u"HTML", u"1");
    const std::u16string sentence = html ? u"子供たちは<b>海</b>で泳いだ。" : std::u16string(kSentence);
    std::size_t written = 0;
    for (auto _ : state) {
        const com::ComPtr<server::MemoryTranslationSink> sink = server::MemoryTranslationSink::Create();
        if (FAILED(alternates->GenerateAlternates(server::MemoryTranslationSource::Create(sentence).Get(), sink.Get(),
                                                  nullptr, 3, 0, 0, nullptr))) {
            state.SkipWithError("GenerateAlternates failed");
            break;
        }
        written = sink->Text().size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(written) + " characters written a call, items are calls");
}
BENCHMARK(BM_GenerateAlternates)
    ->ArgNames({"html", "remote"})
    ->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0})
    ->UseRealTime()->Unit(benchmark::kMicrosecond);

constexpr std::size_t kMemoryPairs = 10000;

// kMemoryPairs pairs of the development set, each sentence numbered after its end so that
// every pair is one of its own.
std::vector<std::pair<std::u16string, std::u16string>> MemoryPairs()
{
    const std::vector<std::u16string> sources = Sentences();
    std::vector<std::u16string> targets;
    std::ifstream in(std::filesystem::path(JAEN_BENCH_DEV_FOLDER) / "dev.en");
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            targets.push_back(text::ToUtf16(line, CP_UTF8));
    if (targets.size() != sources.size())
        targets.assign(sources.size(), u"A sentence of our own.");
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (std::size_t i = 0; i < kMemoryPairs; ++i) {
        const std::u16string number = text::ToUtf16(std::to_string(i / sources.size()), CP_UTF8);
        pairs.emplace_back(sources[i % sources.size()] + number, targets[i % sources.size()] + u" " + number);
    }
    return pairs;
}

// One FindSimilarSentences call an iteration (at least 50 similar, at most 5 hits) in a
// memory of kMemoryPairs pairs, for a sentence of the development set; items are calls.
void BM_FindSimilarSentences(benchmark::State& state)
{
    const Installation installation;
    const com::ComPtr<ITranslationEngine3> engine = MakeEngine(installation, false);
    com::ComPtr<ITMAEditing> memories;
    if (engine == nullptr || FAILED(engine.As(&memories))) {
        state.SkipWithError("no engine");
        return;
    }
    const com::Bstr memory(u"BENCH");
    INT code = 0;
    if (FAILED(memories->CreateDictionary(memory.Get(), &code)) || code != 0) {
        state.SkipWithError("the memory cannot be made");
        return;
    }
    for (const auto& [source, target] : MemoryPairs()) {
        if (FAILED(memories->AddEntry(memory.Get(), com::Bstr(source).Get(), com::Bstr(target).Get(), &code)) ||
            code != 0) {
            state.SkipWithError("a pair cannot be added");
            return;
        }
    }
    SetPreference(*engine, u"Dictionary_0", u"file:///BENCH.WQMJE");
    SetPreference(*engine, u"Dictionary_1", u"");
    const std::vector<std::u16string> sentences = Sentences();
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        com::Variant names, similarities, sources, targets;
        const com::Bstr sentence(sentences[next++ % sentences.size()]);
        if (FAILED(memories->FindSimilarSentences(sentence.Get(), 50, 5, names.Get(), similarities.Get(),
                                                  sources.Get(), targets.Get(), &code)) ||
            code != 0) {
            state.SkipWithError("FindSimilarSentences failed");
            break;
        }
        if (similarities.Get()->vt & VT_ARRAY)
            hits += static_cast<std::int64_t>(similarities.Get()->parray->rgsabound[0].cElements);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits_per_call"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(kMemoryPairs) + " pairs, items are calls");
}
BENCHMARK(BM_FindSimilarSentences)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
