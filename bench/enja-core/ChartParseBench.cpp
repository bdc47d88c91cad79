// The chart parse over a generated, fully ambiguous grammar: four word categories (one of
// them the sentence category), every word a reading of each, and a rule for every pair of
// adjacent constituents and every result, each with its own preference. Parse time,
// candidates and memory for sentences of 10 to 120 words at effort levels 0 (no pruning),
// 10 and 100; and the forest evaluation of the parsed charts in best-only mode, in
// candidates (nodes and derivations) per second. Without pruning the packed
// cells of the longest sentences outgrow the sentence arena and the parse stops there.
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/parse/ChartParser.h"
#include "engine/enja/core/parse/ForestEvaluator.h"
#include "engine/enja/core/prepare/LexicalAnalyzer.h"
#include "engine/enja/core/test/FixtureGrammar.h"
#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/TemporaryDictionary.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr WORD kCategories = 4;
constexpr std::array<WORD, kCategories> kCategoryCodes = {42, 101, 102, 103};

struct Setup {
    enja::test::FixtureGrammar grammar{
        enja::test::AmbiguousRules(std::vector<WORD>(kCategoryCodes.begin(), kCategoryCodes.end()))};
    enja::GrammarTableSet tables;
    enja::Dictionary_EX dictionary = enja::Dictionary_EX::NewTemporaryDictionary();
    std::vector<enja::Reading> readings;
    enja::TranslationSettings settings;

    Setup()
    {
        grammar.Into(tables);
        enja::InstallGrammarTables(tables);
        dictionary.SetId(1);
        settings.dictionaryPriorities.Add(1, 0);
        settings.dictionaryPriorities.Normalize();
        const enja::Entry_EX entry = enja::FindEntryItemByName(dictionary, "word");
        for (WORD c = 0; c < kCategories; ++c) {
            const enja::FinePOS_EX reading = entry.AddFinePOS();
            reading.SetSourcePOS(kCategoryCodes[c]);
            reading.SetFinePOSWeight(static_cast<SHORT>(-200 * c));
            readings.push_back(reading);
        }
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

std::unique_ptr<enja::SentenceContext> Sentence(std::size_t words, WORD effort)
{
    Setup& setup = TheSetup();
    auto context = std::make_unique<enja::SentenceContext>(setup.settings);
    const enja::PruningThresholds thresholds = enja::PruningThresholdsFor(words, effort);
    context->pruningWidth = thresholds.width;
    context->pruningFactor = thresholds.factor;
    context->chart.Allocate(words);
    for (std::size_t w = 0; w < words; ++w)
        for (const enja::Reading& reading : setup.readings) {
            enja::ChartItem& leaf = context->chart.Cell(w, w).Append();
            leaf.kind = enja::ChartItem::kLeafKind;
            leaf.index = context->chart.AddReading(reading);
            leaf.category = reading.GetCategory();
        }
    return context;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void ParseAmbiguous(benchmark::State& state)
{
    const auto words = static_cast<std::size_t>(state.range(0));
    const auto effort = static_cast<WORD>(state.range(1));
    std::size_t candidates = 0;
    std::size_t arenaBlocks = 0;
    bool stopped = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto context = Sentence(words, effort);
        state.ResumeTiming();
        enja::ChartParser parser(*context);
        try {
            parser.ParseAllSpans();
        } catch (const enja::HitLimitException&) {
            stopped = true;
        }
        candidates = context->candidateCount;
        arenaBlocks = context->arena.UsedBlocks();
        state.PauseTiming();
        context.reset();
        state.ResumeTiming();
    }
    state.counters["candidates"] = static_cast<double>(candidates);
    state.counters["arena_MB"] =
        static_cast<double>(arenaBlocks * enja::ChartBlockPool::kBlockSize) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    // 1 when the sentence's packed cells outgrew the arena and the parse stopped there.
    state.counters["limit_hit"] = stopped ? 1 : 0;
    state.counters["candidates_per_s"] =
        benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kIsIterationInvariantRate);
}

void EvaluateAmbiguous(benchmark::State& state)
{
    const auto words = static_cast<std::size_t>(state.range(0));
    const auto effort = static_cast<WORD>(state.range(1));
    std::int32_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto context = Sentence(words, effort);
        context->flags |= enja::SentenceContext::kBestOnly;
        enja::ChartParser(*context).ParseAllSpans();
        state.ResumeTiming();
        enja::ForestEvaluator(*context).CollectSentenceResults();
        made = context->counter;
        state.PauseTiming();
        context.reset();
        state.ResumeTiming();
    }
    state.counters["candidates"] = static_cast<double>(made);
    state.counters["candidates_per_s"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(EvaluateAmbiguous)
    ->ArgsProduct({{10, 20, 40}, {10, 100}})
    ->ArgNames({"words", "effort"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(ParseAmbiguous)
    ->ArgsProduct({{10, 20, 40, 60, 120}, {0, 10, 100}})
    ->ArgNames({"words", "effort"})
    ->Unit(benchmark::kMillisecond);

} // namespace
