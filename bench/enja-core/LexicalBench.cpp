// The preparation and lexical analysis of one sentence at a time, over the generated
// 100,000-entry compiled dictionary behind the translator's rewriting composite: sentences
// per second on the English side of the development corpus (read where it lies, tokenised
// before the timing; with one composite for the whole run, and with a new one for every
// pass over the corpus), the chart's memory for a sentence of 120 words, and the time of the
// longest word list analysed (255 brackets and the final break), and a digest of the charts
// of the whole corpus that must not change when the analysis is only made faster. Beside
// them, the parse's first pass over each chart, the break and comma marks of its words.
#include "bench/enja-core/DevelopmentCorpus.h"
#include "bench/enja-dict/GeneratedDictionary.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/parse/CommaLists.h"
#include "engine/enja/core/prepare/LexicalAnalyzer.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/FrontEndRules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Corpus;
using bench::DevelopmentCorpus;
using framework::TokenCode;

const enja::Dictionary_EX& GeneratedDictionary()
{
    static const enja::Dictionary_EX dictionary = [] {
        enja::InstallFrontEndRules();
        return enja::OpenCompiledDictionaryFile(bench::Generated().Path());
    }();
    return dictionary;
}

// The translator's composite over the generated dictionary, one for the whole run.
const enja::Dictionary_EX& Dictionary()
{
    static const enja::Dictionary_EX composite = enja::MakeCompositeDictionary({GeneratedDictionary()});
    return composite;
}

// Prepares and analyses one sentence into the context; the word count analysed.
std::size_t Analyse(Corpus& corpus, const std::vector<TokenCode>& tokens, enja::SentenceContext& context,
                    const enja::Dictionary_EX& dictionary = Dictionary())
{
    bench::PrepareAndLookUp(corpus, tokens, dictionary, context);
    return context.WordCount();
}

std::size_t ChartBytes(const enja::ReadingChart& chart)
{
    std::size_t bytes = chart.CellCount() * sizeof(enja::ChartCell) + chart.Readings().size() * sizeof(enja::Reading);
    for (std::size_t c = 0; c < chart.CellCount(); ++c)
        bytes += chart.CellAt(c).Capacity() * sizeof(enja::ChartItem);
    return bytes;
}

// Sentence after sentence of the corpus, over and over. With anewEachPass, every pass
// over the corpus gets a new composite, so that the look-ups its rewriting dictionaries
// remember serve one reading of the corpus only, as in a translator that reads it once;
// otherwise one composite serves the whole run, and after the first pass every look-up is
// one it remembers.
void AnalyseCorpus(benchmark::State& state, bool anewEachPass)
{
    Corpus& corpus = DevelopmentCorpus();
    enja::Dictionary_EX composite = Dictionary();
    if (corpus.sentences.empty()) {
        state.SkipWithError("the development corpus is not there");
        return;
    }
    const enja::TranslationSettings settings;
    std::size_t next = 0;
    std::size_t words = 0;
    for (auto _ : state) {
        if (anewEachPass && next == 0) {
            state.PauseTiming();
            composite = enja::MakeCompositeDictionary({GeneratedDictionary()});
            state.ResumeTiming();
        }
        enja::SentenceContext context(settings);
        words += Analyse(corpus, corpus.sentences[next], context, composite);
        next = (next + 1) % corpus.sentences.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["words per sentence"] = static_cast<double>(words) / static_cast<double>(state.iterations());
}

void PrepareAndAnalyse(benchmark::State& state) { AnalyseCorpus(state, false); }
BENCHMARK(PrepareAndAnalyse)->Unit(benchmark::kMicrosecond);

void PrepareAndAnalyseEachPassAnew(benchmark::State& state) { AnalyseCorpus(state, true); }
BENCHMARK(PrepareAndAnalyseEachPassAnew)->Unit(benchmark::kMicrosecond);

// The break and comma marks of every chart of the corpus, the charts made before the timing.
void PunctuationPositions(benchmark::State& state)
{
    Corpus& corpus = DevelopmentCorpus();
    Dictionary();
    const enja::TranslationSettings settings;
    std::vector<std::unique_ptr<enja::SentenceContext>> contexts;
    for (const auto& sentence : corpus.sentences) {
        contexts.push_back(std::make_unique<enja::SentenceContext>(settings));
        Analyse(corpus, sentence, *contexts.back());
    }
    std::size_t breaks = 0;
    for (auto _ : state) {
        for (const auto& context : contexts) {
            enja::MarkPunctuationPositions(*context);
            breaks += static_cast<std::size_t>(std::count(context->breakPositions.begin(), context->breakPositions.end(), 1));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * contexts.size()));
    state.counters["breaks per sentence"] =
        static_cast<double>(breaks) / static_cast<double>(state.iterations() * std::max<std::size_t>(contexts.size(), 1));
}
BENCHMARK(PunctuationPositions)->Unit(benchmark::kMillisecond);

// A digest of every chart of the corpus (each item's headword, category and dictionary,
// cell by cell), to compare the analysis before and after a change meant to keep it.
void ChartDigest(benchmark::State& state)
{
    Corpus& corpus = DevelopmentCorpus();
    Dictionary();
    const enja::TranslationSettings settings;
    std::uint32_t digest = 2166136261u;
    const auto mix = [&](std::string_view bytes) {
        for (char c : bytes)
            digest = (digest ^ static_cast<unsigned char>(c)) * 16777619u;
    };
    for (auto _ : state) {
        digest = 2166136261u;
        for (const auto& sentence : corpus.sentences) {
            enja::SentenceContext context(settings);
            Analyse(corpus, sentence, context);
            for (std::size_t c = 0; c < context.chart.CellCount(); ++c) {
                mix("|");
                for (const enja::ChartItem& item : context.chart.CellAt(c).Items()) {
                    const enja::Reading& reading = context.chart.ReadingOf(item);
                    mix(reading.GetEntry().GetHeadword());
                    mix(std::to_string(reading.GetCategory()) + "@" +
                        std::to_string(reading.GetEntry().GetDictionary().GetId()) + ";");
                }
            }
        }
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", digest);
    state.SetLabel(std::string("digest ") + hex);
}
BENCHMARK(ChartDigest)->Unit(benchmark::kMillisecond)->Iterations(1);

// The corpus's words up to 120 words, one sentence.
void ChartOf120Words(benchmark::State& state)
{
    Corpus& corpus = DevelopmentCorpus();
    std::vector<TokenCode> tokens;
    std::size_t wordTokens = 0;
    for (const auto& sentence : corpus.sentences)
        for (std::size_t i = 0; i + 1 < sentence.size() && wordTokens < 120; ++i) {
            const auto kind = framework::TypeOf(sentence[i]);
            if (kind == framework::kTokenPeriod || kind == framework::kTokenQuestionMark ||
                kind == framework::kTokenExclamationMark)
                continue;
            tokens.push_back(sentence[i]);
            wordTokens += kind == framework::kTokenWord || kind == framework::kTokenNumber;
        }
    tokens.push_back(corpus.generator.NewId(framework::kTokenEndOfSentence));
    Dictionary();
    const enja::TranslationSettings settings;
    std::size_t bytes = 0;
    std::size_t words = 0;
    for (auto _ : state) {
        enja::SentenceContext context(settings);
        words = Analyse(corpus, tokens, context);
        bytes = ChartBytes(context.chart);
    }
    state.counters["chart bytes"] = static_cast<double>(bytes);
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(ChartOf120Words)->Unit(benchmark::kMillisecond);

void LongestWordListOfBrackets(benchmark::State& state)
{
    Corpus& corpus = DevelopmentCorpus();
    std::u16string brackets(128, u'(');
    brackets.append(127, u')');
    corpus.Add(brackets);
    const std::vector<TokenCode> tokens = corpus.sentences.back();
    Dictionary();
    const enja::TranslationSettings settings;
    std::size_t words = 0;
    for (auto _ : state) {
        enja::SentenceContext context(settings);
        words = Analyse(corpus, tokens, context);
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(LongestWordListOfBrackets)->Unit(benchmark::kMillisecond);

} // namespace
