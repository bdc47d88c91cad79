// The analysis of the development corpus's English sentences with the compiled grammar
// installed, over the built system dictionary and the default settings (effort 10, best
// only): the parse of each sentence as the translator runs it (splitting, chart parse and
// forest evaluation) timed alone, its preparation and look-up left outside the timing; and,
// separately, preparation, look-up and parse together. Each reports the mean time and
// sentences per second, the share of sentences done within the 250 µs a short sentence's
// parse may take, the slowest sentence, and per pass of the corpus the parse's answers
// (0 analysed, 61 no analysis, 62 partial) and the sentences not parsed (too many words, or
// too many undefined words, which the translator does not parse either).
#include "bench/enja-core/DevelopmentCorpus.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/parse/ChartParser.h"
#include "engine/enja/core/sentence/DomainState.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/tables/GrammarTables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kShortSentenceMicroseconds = 250.0;
// The answers of the benchmark beside the parse's own result codes.
constexpr int kNotParsed = -1;
constexpr int kThrew = -2;

// The built system dictionary with the compiled grammar and the front end's rules
// installed; null when the dictionary has not been built.
const enja::Dictionary_EX* SystemDictionary()
{
    static const std::optional<enja::Dictionary_EX> dictionary = []() -> std::optional<enja::Dictionary_EX> {
        if (!std::filesystem::exists(SYSTEM_DICTIONARY))
            return std::nullopt;
        enja::InstallGrammarTables(enja::BuiltInGrammarTables());
        enja::InstallFrontEndRules();
        return enja::MakeCompositeDictionary({enja::OpenCompiledDictionaryFile(SYSTEM_DICTIONARY)});
    }();
    return dictionary ? &*dictionary : nullptr;
}

// True when the corpus and the dictionary are there; otherwise the benchmark is skipped.
bool Ready(benchmark::State& state, const bench::Corpus& corpus, const enja::Dictionary_EX* dictionary)
{
    if (corpus.sentences.empty())
        state.SkipWithError("the development corpus is not there (SUITE_SHARED_DATA)");
    else if (!dictionary)
        state.SkipWithError("the system dictionary has not been built");
    return !corpus.sentences.empty() && dictionary;
}

// Prepares and looks up one sentence as the translator does; false when the translator
// would not parse it.
bool Prepared(bench::Corpus& corpus, const std::vector<framework::TokenCode>& sentence,
              const enja::Dictionary_EX& dictionary, enja::SentenceContext& context)
{
    context.domains.AddCarried(enja::DomainSetOfDictionary(dictionary));
    const int lookUp = bench::PrepareAndLookUp(corpus, sentence, dictionary, context);
    return context.WordCount() > 0 && (lookUp == enja::kAllWordsKnown || lookUp == enja::kSomeWordsUndefined);
}

int Parse(enja::SentenceContext& context)
{
    try {
        return enja::ChartParser(context).Run();
    } catch (const std::exception&) {
        return kThrew;
    }
}

double Microseconds(Clock::duration took)
{
    return std::chrono::duration<double, std::micro>(took).count();
}

// The answers and timed sentences of all passes over the corpus.
class Tally {
public:
    void Count(int answer) { ++answers_[answer]; }
    void Time(Clock::duration took, std::size_t words)
    {
        micros_.push_back(Microseconds(took));
        words_ += words;
    }
    void Report(benchmark::State& state) const;

private:
    std::map<int, std::size_t> answers_;
    std::vector<double> micros_;
    std::size_t words_ = 0;
};

void Tally::Report(benchmark::State& state) const
{
    if (micros_.empty())
        return;
    const auto timed = static_cast<double>(micros_.size());
    const double mean = std::accumulate(micros_.begin(), micros_.end(), 0.0) / timed;
    const auto within = std::count_if(micros_.begin(), micros_.end(),
                                      [](double micros) { return micros < kShortSentenceMicroseconds; });
    state.counters["us_per_sentence"] = mean;
    state.counters["sentences_per_s"] = 1e6 / mean;
    state.counters["under_250us_pct"] = 100.0 * static_cast<double>(within) / timed;
    state.counters["slowest_us"] = *std::max_element(micros_.begin(), micros_.end());
    state.counters["words_per_sentence"] = static_cast<double>(words_) / timed;
    const auto passes = static_cast<double>(state.iterations());
    const auto perPass = [&](int answer) {
        const auto found = answers_.find(answer);
        return found == answers_.end() ? 0.0 : static_cast<double>(found->second) / passes;
    };
    state.counters["code_0"] = perPass(enja::ChartParser::kAnalysed);
    state.counters["code_61"] = perPass(enja::ChartParser::kNoAnalysis);
    state.counters["code_62"] = perPass(enja::ChartParser::kPartial);
    state.counters["not_parsed"] = perPass(kNotParsed);
    state.counters["threw"] = perPass(kThrew);
}

// What a sentence's timing reads.
struct Pass {
    bench::Corpus& corpus;
    const enja::Dictionary_EX& dictionary;
    const enja::TranslationSettings& settings;
};

// Passes over the corpus while the state asks, each the sum of the times the timing of its
// sentences gives.
template <typename TimeSentence>
void TimePasses(benchmark::State& state, TimeSentence timeSentence)
{
    bench::Corpus& corpus = bench::DevelopmentCorpus();
    const enja::Dictionary_EX* dictionary = SystemDictionary();
    if (!Ready(state, corpus, dictionary))
        return;
    const enja::TranslationSettings settings;
    const Pass pass{corpus, *dictionary, settings};
    Tally tally;
    for (auto _ : state) {
        Clock::duration took{};
        for (const auto& sentence : corpus.sentences)
            took += timeSentence(pass, sentence, tally);
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
    tally.Report(state);
}

// The parse alone, after the sentence's preparation and look-up.
Clock::duration TimeParse(const Pass& pass, const std::vector<framework::TokenCode>& sentence, Tally& tally)
{
    enja::SentenceContext context(pass.settings);
    if (!Prepared(pass.corpus, sentence, pass.dictionary, context)) {
        tally.Count(kNotParsed);
        return {};
    }
    const Clock::time_point start = Clock::now();
    tally.Count(Parse(context));
    const Clock::duration took = Clock::now() - start;
    tally.Time(took, context.WordCount());
    return took;
}

// Preparation, look-up and parse, with the sentence context made and released, as the
// translator's analysis of a sentence costs it.
Clock::duration TimeAnalysis(const Pass& pass, const std::vector<framework::TokenCode>& sentence, Tally& tally)
{
    const Clock::time_point start = Clock::now();
    int answer = kNotParsed;
    std::size_t words = 0;
    {
        enja::SentenceContext context(pass.settings);
        if (Prepared(pass.corpus, sentence, pass.dictionary, context))
            answer = Parse(context);
        words = context.WordCount();
    }
    const Clock::duration took = Clock::now() - start;
    tally.Count(answer);
    tally.Time(took, words);
    return took;
}

void ParseDevelopmentSet(benchmark::State& state)
{
    TimePasses(state, TimeParse);
}
BENCHMARK(ParseDevelopmentSet)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrepareLookUpAndParseDevelopmentSet(benchmark::State& state)
{
    TimePasses(state, TimeAnalysis);
}
BENCHMARK(PrepareLookUpAndParseDevelopmentSet)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
