// Words a second of the term extractor against the real English-to-Japanese engine program
// across processes, over the same texts as the library's own benchmark: the source analysis
// with the engine's sentence-end finder, the term extraction with its dictionary look-ups
// (how many, and how long the run waited for their answers) and a whole run that finds the
// engine of the pair through the locator. The built locator and engine programs register
// themselves in a registry of the benchmark's own.
#include "termextract/FrequencyJob.h"
#include "termextract/TermPhases.h"

#include "bench/termextract/InstalledTexts.h"
#include "client/engine/EngineConfigList.h"
#include "client/engine/test/RealProgramStaging.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace termextract;

// A registry in a temporary folder for the life of the process, with the programs in it.
class BenchRegistry {
public:
    BenchRegistry()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "termextract-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        folder_ = pattern;
        ::setenv("SUITE_REGISTRY_DIR", folder_.c_str(), 1);
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        client::testing::RegisterPrograms({ENGINE_LOCATOR_PATH, ENGINE_ENJA_PATH});
        specification_ = client::GetEngineSpecificationForLanguagePair("English to Japanese");
        if (!specification_.IsEmpty())
            specification_.GetRemoteTranslationEngine().As(&engine_);
        if (engine_)
            engine_->get_Preferences(preferences_.ReleaseAndGetAddressOf());
    }
    ~BenchRegistry()
    {
        preferences_.Reset();
        engine_.Reset();
        specification_ = {};
        CoUninitialize();
        if (!folder_.empty())
            std::filesystem::remove_all(folder_);
    }

    ITranslationEngine3* Engine() const { return engine_.Get(); }
    IDispatch* Preferences() const { return preferences_.Get(); }

private:
    std::filesystem::path folder_;
    client::TranslationEngineSpecificationRef specification_;
    com::ComPtr<ITranslationEngine3> engine_;
    com::ComPtr<IDispatch> preferences_;
};

BenchRegistry& Registry()
{
    static BenchRegistry registry;
    return registry;
}

bool Ready(benchmark::State& state, const std::u16string& text)
{
    if (text.empty()) {
        state.SkipWithError("text not available");
        return false;
    }
    if (Registry().Engine() == nullptr || Registry().Preferences() == nullptr) {
        state.SkipWithError("the engine program did not start");
        return false;
    }
    return true;
}

TermSettings RunSettings()
{
    TermSettings settings;
    settings.learning = false;
    return settings;
}

void BM_EngineAnalyseSource(benchmark::State& state)
{
    const std::u16string& text = benchtexts::Text(static_cast<int>(state.range(0)));
    if (!Ready(state, text))
        return;
    for (auto _ : state) {
        TermCounts counts;
        std::vector<int> starts;
        JobProgress progress;
        benchmark::DoNotOptimize(AnalyseSource(Registry().Engine(), text, 4, counts, starts, progress));
    }
    benchtexts::SetLabel(state, text);
}

// Requests that crossed to or from the engine's process, on average per look-up.
double PerLookup(std::uint64_t requests, const benchmark::State& state, int lookups)
{
    const double made = static_cast<double>(state.iterations()) * lookups;
    return made > 0 ? static_cast<double>(requests) / made : 0.0;
}

void BM_EngineExtractTerms(benchmark::State& state)
{
    const std::u16string& text = benchtexts::Text(static_cast<int>(state.range(0)));
    if (!Ready(state, text))
        return;
    const TermSettings settings = RunSettings();
    TermCounts analysed;
    std::vector<int> starts;
    JobProgress progress;
    AnalyseSource(Registry().Engine(), text, settings.wordCount, analysed, starts, progress);
    int lookups = 0;
    std::chrono::steady_clock::duration waited{};
    SteadyLookupTimer timer;
    const com::CrossProcessRequests before = com::CountCrossProcessRequests();
    for (auto _ : state) {
        TermMaps maps;
        EngineSegmentLookup lookup(Registry().Engine(), Registry().Preferences(), "English to Japanese", false,
                                   progress.stop, timer);
        TermSegmenter segmenter(settings, lookup);
        benchmark::DoNotOptimize(ExtractTerms(analysed, maps, settings, segmenter, progress));
        lookups = lookup.LookupsMade();
        waited += lookup.Waited();
    }
    benchtexts::SetLabel(state, text);
    const com::CrossProcessRequests after = com::CountCrossProcessRequests();
    state.counters["lookups"] = lookups;
    state.counters["sent/lookup"] = PerLookup(after.sent - before.sent, state, lookups);
    state.counters["received/lookup"] = PerLookup(after.received - before.received, state, lookups);
    state.counters["waited_s"] = benchmark::Counter(std::chrono::duration<double>(waited).count(),
                                                    benchmark::Counter::kAvgIterations);
}

// A whole run, with the time until the term extraction began (finding the engine and the
// source analysis), the term extraction's time and the part of it spent waiting for the
// look-ups' answers; the phase is read every millisecond.
void BM_EngineWholeRun(benchmark::State& state)
{
    const std::u16string& text = benchtexts::Text(static_cast<int>(state.range(0)));
    if (!Ready(state, text))
        return;
    using Clock = std::chrono::steady_clock;
    int lookups = 0;
    Clock::duration analysing{};
    Clock::duration extracting{};
    Clock::duration waited{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto job = std::make_shared<FrequencyJob>(FrequencyJobInputs{"English to Japanese", "", {}, text}, nullptr);
        job->SetOptions(RunSettings());
        job->Start();
        Clock::time_point extractionStart = start;
        while (!job->DoneEvent()->Wait(1))
            if (extractionStart == start && job->Phase() == 2)
                extractionStart = Clock::now();
        const Clock::time_point end = Clock::now();
        if (!job->IsFinishedNormally()) {
            state.SkipWithError("the run failed");
            return;
        }
        if (extractionStart == start)
            extractionStart = end;
        analysing += extractionStart - start;
        extracting += end - extractionStart;
        waited += job->LookupsWaited();
        lookups = job->LookupsMade();
    }
    benchtexts::SetLabel(state, text);
    const auto seconds = [](Clock::duration d) {
        return benchmark::Counter(std::chrono::duration<double>(d).count(), benchmark::Counter::kAvgIterations);
    };
    state.counters["lookups"] = lookups;
    state.counters["analysis_s"] = seconds(analysing);
    state.counters["extraction_s"] = seconds(extracting);
    state.counters["waited_s"] = seconds(waited);
}

BENCHMARK(BM_EngineAnalyseSource)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_EngineExtractTerms)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_EngineWholeRun)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
