// Words a second of the term extractor over texts the system keeps: every regular file of
// /usr/share/common-licenses, GPL-3 alone and the bash manual rendered as plain text. The
// fake engine ends sentences at ". " and knows a few nouns; look-ups are answered from its
// own thread, so the figures hold the library's own cost with the cross-thread hand-over.
#include "termextract/FrequencyJob.h"
#include "termextract/SentenceTerms.h"
#include "termextract/TermPhases.h"
#include "termextract/server/TermExtractorLib.h"
#include "termextract/test/FakeEngine.h"

#include "bench/termextract/InstalledTexts.h"
#include "client/engine/test/TestLocator.h"
#include "common/services/test/TestPreferences.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace termextract;

// COM is initialised before the engine is created. Each benchmark calls this on its own behalf,
// and a repeated call on the same thread with the same mode is harmless.
com::ComPtr<test::FakeEngine> MakeEngine()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    auto engine = test::FakeEngine::Create();
    engine->preferences = com::ComPtr<IDispatch>(
        static_cast<ITranslationPreferences2*>(client::testing::TestPreferences::Create().Get()));
    // Each noun gets one entry with both forms, the plural made by adding an s, as in program and
    // programs.
    for (const char16_t* noun : {u"source", u"code", u"program", u"license", u"software", u"work", u"copy"})
        engine->browsing->entries.push_back(test::Entry(u"Noun", {{u"Singular", noun}, {u"Plural", std::u16string(noun) + u"s"}}));
    return engine;
}

// Measures the first phase alone. Counts, sentence starts and progress are new in each round, so
// nothing accumulates from one to the next. The 4 is in the place where BM_ExtractTerms passes
// settings.wordCount.
void BM_AnalyseSource(benchmark::State& state)
{
    const std::u16string& text = benchtexts::Text(static_cast<int>(state.range(0)));
    // Tested before the engine is made, since a run over no words would yield a meaningless rate.
    if (text.empty()) {
        state.SkipWithError("text not available");
        return;
    }
    const auto engine = MakeEngine();
    for (auto _ : state) {
        TermCounts counts;
        std::vector<int> starts;
        JobProgress progress;
        benchmark::DoNotOptimize(AnalyseSource(engine->Unknown(), text, 4, counts, starts, progress));
    }
    benchtexts::SetLabel(state, text);
}

// Measures a complete job, from its construction to the event that marks its end, including the
// start of its work and the hand-over back to the waiting thread.
void BM_WholeRun(benchmark::State& state)
{
    const std::u16string& text = benchtexts::Text(static_cast<int>(state.range(0)));
    if (text.empty()) {
        state.SkipWithError("text not available");
        return;
    }
    const auto engine = MakeEngine();
    TermSettings settings;
    settings.learning = false;
    int lookups = 0;
    for (auto _ : state) {
        auto job = std::make_shared<FrequencyJob>(FrequencyJobInputs{"English to Japanese", "", {}, text},
                                                  engine->Unknown());
        job->SetOptions(settings);
        job->Start();
        // The job works apart from this thread, so its outcome and look-up count are read only
        // after the event is set.
        job->DoneEvent()->Wait();
        if (!job->IsFinishedNormally()) {
            state.SkipWithError("the run failed");
            return;
        }
        // Overwritten in each round, so the counter shows the look-ups of the last run and not a
        // sum.
        lookups = job->LookupsMade();
    }
    benchtexts::SetLabel(state, text);
    state.counters["lookups"] = lookups;
}

void BM_ExtractTerms(benchmark::State& state)
{
    const std::u16string& text = benchtexts::Text(static_cast<int>(state.range(0)));
    if (text.empty()) {
        state.SkipWithError("text not available");
        return;
    }
    const auto engine = MakeEngine();
    TermSettings settings;
    settings.learning = false;
    TermCounts analysed;
    std::vector<int> starts;
    JobProgress progress;
    // The analysis runs once, before the loop, so that the second phase is timed without the
    // first. Its progress object is used again below, and its stop flag is what the look-ups
    // watch.
    AnalyseSource(engine->Unknown(), text, settings.wordCount, analysed, starts, progress);
    SteadyLookupTimer timer;
    for (auto _ : state) {
        TermMaps maps;
        // A new look-up object for each round starts its own count, which is read below before the
        // object goes. The segmenter refers to it and so must be declared after it.
        EngineSegmentLookup lookup(engine->Unknown(), engine->preferences.Get(), "English to Japanese", false,
                                   progress.stop, timer);
        TermSegmenter segmenter(settings, lookup);
        benchmark::DoNotOptimize(ExtractTerms(analysed, maps, settings, segmenter, progress));
        state.counters["lookups"] = lookup.LookupsMade();
    }
    benchtexts::SetLabel(state, text);
}

// The built library registered in a registry of the benchmark's own, as installation
// registers it, for the life of the process.
class LibraryRegistry {
public:
    LibraryRegistry()
    {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string that ends with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "termextract-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        // Stored only once the folder exists. If making it failed, folder_ stays empty, the
        // destructor deletes nothing and Registered() remains false.
        folder_ = pattern;
        ::setenv("SUITE_REGISTRY_DIR", folder_.c_str(), 1);
        // The registry folder is set in the environment just before this, so that the registration
        // goes there and not into the user's registry.
        registered_ = SUCCEEDED(com::RegisterServerLibrary(TERMEXTRACT_LIBRARY, true));
    }
    ~LibraryRegistry()
    {
        if (!folder_.empty())
            std::filesystem::remove_all(folder_);
    }

    bool Registered() const { return registered_; }

private:
    std::filesystem::path folder_;
    bool registered_ = false;
};

// The object made by ProgID, as the library's clients make it.
com::ComPtr<IFrequencyCOM> CreateByProgID()
{
    // The library is registered at the first call and not again; the folder is removed when
    // statics are destroyed at exit.
    static LibraryRegistry registry;
    com::ComPtr<IFrequencyCOM> object;
    CLSID clsid{};
    // The tests run from left to right, so clsid is used only after it has been filled in. Any
    // failure leaves object null, which the caller checks.
    if (registry.Registered() && SUCCEEDED(CLSIDFromProgID(u"TermExtractor.FrequencyCOM", &clsid)))
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IFrequencyCOM, object.ReleaseAndGetVoidAddress());
    return object;
}

// Whole runs through the library's object handed the fake engine, the phases told apart by
// watching the object's progress: the source analysis from the start until term extraction
// begins, the term extraction from then until the run ends.
void BM_LibraryRun(benchmark::State& state)
{
    const std::u16string& text = benchtexts::Text(static_cast<int>(state.range(0)));
    if (text.empty()) {
        state.SkipWithError("text not available");
        return;
    }
    const auto engine = MakeEngine();
    // A run handed an engine takes the pair from the engine's description.
    engine->specification =
        client::testing::MakeTestSpecification({u"Fake Engine", u"1", u"English to Japanese"});
    const com::ComPtr<IFrequencyCOM> object = CreateByProgID();
    LONG status = 0;
    // The call has to succeed twice over, by its HRESULT and by a status of 1. The null test comes
    // first, so a missing object is not called.
    if (!object || FAILED(object->SetProperty(4, 2, 1, 0, 0, 0, 1, 1, &status)) || status != 1) {
        state.SkipWithError("the library's object could not be made by ProgID");
        return;
    }
    // Made once, outside the timing, and kept until the runs are over, because the object is
    // handed the bare string pointer.
    const com::Bstr source(text);
    using Clock = std::chrono::steady_clock;
    Clock::duration analysing{};
    Clock::duration extracting{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        object->StartFrequencyPtr(static_cast<ITranslationEngine3*>(engine.Get()), source.Get(), &status);
        // Being equal to start means that term extraction has not been seen yet.
        Clock::time_point extractionStart = start;
        // A start that reports 0 skips the loop. Otherwise the object is polled without a pause,
        // so the change of phase is noticed within about one round of calls.
        for (LONG running = status; running != 0;) {
            int phase = 0;
            int step = 0;
            int total = 0;
            object->GetProgress(&phase, &step, &total, &status);
            // Just the first sight of phase 2 is recorded; later polls in that phase must not move
            // the boundary.
            if (phase == 2 && extractionStart == start)
                extractionStart = Clock::now();
            object->IsFrequency(&running);
        }
        const Clock::time_point end = Clock::now();
        // A run that ended before phase 2 was noticed counts wholly as analysis. With phase 2 seen
        // at 30 ms and the end at 50 ms, the shares are 30 and 20; unseen, they are 50 and 0.
        if (extractionStart == start)
            extractionStart = end;
        analysing += extractionStart - start;
        extracting += end - extractionStart;
    }
    VARIANT starts;
    VariantInit(&starts);
    // Asking for a result shows by its status whether the last run succeeded. The array itself is
    // not needed and is released before the test, so both ways out free it.
    object->GetSentenceStart(&starts, &status);
    VariantClear(&starts);
    if (status != 1) {
        state.SkipWithError("the run failed");
        return;
    }
    benchtexts::SetLabel(state, text);
    // The durations are sums over all rounds, so the words are multiplied as well: 1,000 words in
    // 10 rounds with 2 seconds of analysis make 5,000 words a second.
    const double words = static_cast<double>(benchtexts::WordsOf(text)) * static_cast<double>(state.iterations());
    state.counters["analysis_words/s"] = words / std::chrono::duration<double>(analysing).count();
    state.counters["extraction_words/s"] = words / std::chrono::duration<double>(extracting).count();
}

// The range gives 0, 1 and 2, the indexes that Text accepts. Real time is used because look-ups
// are answered on another thread, whose work the processor time of this one would miss.
BENCHMARK(BM_AnalyseSource)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExtractTerms)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeRun)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibraryRun)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
