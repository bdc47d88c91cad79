// Words a second of the term extractor over texts the system keeps: every regular file of
// /usr/share/common-licenses, GPL-3 alone and the bash manual rendered as plain text. The
// fake engine ends sentences at ". " and knows a few nouns; look-ups are answered from its
// own thread, so the figures hold the library's own cost with the cross-thread hand-over.
#include "termextract/FrequencyJob.h"
#include "termextract/SentenceTerms.h"
#include "termextract/TermPhases.h"
#include "termextract/test/FakeEngine.h"

#include "bench/termextract/InstalledTexts.h"
#include "common/services/test/TestPreferences.h"
#include "platform/com/Activation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace termextract;

com::ComPtr<test::FakeEngine> MakeEngine()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    auto engine = test::FakeEngine::Create();
    engine->preferences = com::ComPtr<IDispatch>(
        static_cast<ITranslationPreferences2*>(client::testing::TestPreferences::Create().Get()));
    for (const char16_t* noun : {u"source", u"code", u"program", u"license", u"software", u"work", u"copy"})
        engine->browsing->entries.push_back(test::Entry(u"Noun", {{u"Singular", noun}, {u"Plural", std::u16string(noun) + u"s"}}));
    return engine;
}

void BM_AnalyseSource(benchmark::State& state)
{
    const std::u16string& text = benchtexts::Text(static_cast<int>(state.range(0)));
    if (text.empty()) {
        state.SkipWithError("text not available");
        return;
    }
    const auto engine = MakeEngine();
    for (auto _ : state) {
        TermMaps maps;
        std::vector<int> starts;
        JobProgress progress;
        benchmark::DoNotOptimize(AnalyseSource(engine->Unknown(), text, 4, maps, starts, progress));
    }
    benchtexts::SetLabel(state, text);
}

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
        job->DoneEvent()->Wait();
        if (!job->IsFinishedNormally()) {
            state.SkipWithError("the run failed");
            return;
        }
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
    TermMaps analysed;
    std::vector<int> starts;
    JobProgress progress;
    AnalyseSource(engine->Unknown(), text, settings.wordCount, analysed, starts, progress);
    SteadyLookupTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        TermMaps maps = analysed;
        state.ResumeTiming();
        EngineSegmentLookup lookup(engine->Unknown(), engine->preferences.Get(), "English to Japanese", false,
                                   progress.stop, timer);
        TermSegmenter segmenter(settings, lookup);
        benchmark::DoNotOptimize(ExtractTerms(maps, settings, segmenter, progress));
        state.counters["lookups"] = lookup.LookupsMade();
    }
    benchtexts::SetLabel(state, text);
}

BENCHMARK(BM_AnalyseSource)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExtractTerms)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeRun)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
