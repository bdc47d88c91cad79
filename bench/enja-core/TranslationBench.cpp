// English-to-Japanese translation through the core's plain chain in process, the measure
// of the grammar's growth: the engine's start-up (opening the system dictionary the build
// makes and installing the grammar tables), short sentences per second on one core over
// the English side of a parallel corpus (the mean of five passes, timed without the heap
// counting), the most heap one sentence holds at once (in a pass of its own), chrF of
// the Japanese against the corpus's Japanese side in the plain ("Da") and the polite
// ("Desu") style, the share of sentences analysed whole (one parse spanning each of the
// line's sentences, no fragments), and the program's peak memory.
//   enja_translation_bench [--corpus=FOLDER] [--translations=FILE] [--rule-counts=FILE]
//                          [benchmark options]
// The corpus folder holds dev.en (lower-cased, tokenised English, restored to written
// English before translating) and dev.ja (its Japanese), one sentence a line; it defaults
// to the development set beside the project (SUITE_SHARED_DATA in the environment names
// another shared-data folder). Without dev.en a few made-up sentences are timed; without
// dev.ja no chrF is given. --translations writes each translation to FILE, one line a
// sentence of dev.en, and each polite ("Desu") translation to FILE.desu. --rule-counts writes, in the plain style, for each grammar rule
// number in how many whole analyses the best analysis uses it ("rule<TAB>number<TAB>count";
// the "rule" lines of the grammar's symbol map, build/.../grammar.sym, name the numbers),
// and for each sequence of piece categories how many analyses fell to those fragments
// ("pieces<TAB>S0 + PP<TAB>count"), most frequent first.
#include "bench/enja-core/ChainClients.h"
#include "bench/enja-core/EnglishRestoring.h"
#include "bench/enja-core/HeapMeter.h"
#include "bench/translation/ChrF.h"
#include "bench/translation/Corpus.h"
#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/chains/XQEJAltTranslationChain.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/sentence/CandidateNode.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/text/Conversion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Sentences of everyday English for the speed runs when the corpus is absent.
const std::vector<std::string> kBuiltIn = {"The girl reads a long letter.", "My brother plays the piano.",
                                           "We walked to the station in the rain.", "Is this your umbrella?",
                                           "I don't know his name."};

// The engine as it starts: the grammar tables and the front end's rules installed, the
// system dictionary opened.
std::vector<enja::Dictionary_EX> StartEngine()
{
    enja::InstallGrammarTables(enja::BuiltInGrammarTables());
    enja::InstallFrontEndRules();
    return {enja::OpenCompiledDictionaryFile(SYSTEM_DICTIONARY)};
}

// How many analyses the chain ran and how many of them spanned their sentence whole.
struct AnalysisTally {
    std::size_t analyses = 0;
    std::size_t whole = 0;
};
AnalysisTally tally;

// In how many whole analyses each grammar rule takes part ("rule\tNUMBER"), and how often
// each sequence of piece categories stands for a sentence that fell to fragments
// ("pieces\tS0 + PP"); filled only while `countingAnalyses`.
bool countingAnalyses = false;
std::map<std::string, std::size_t> analysisCounts;

// The grammar rules of a candidate's best derivation and of its children's (every link
// of a binarised rule names the rule it builds).
void CollectRules(const enja::CandidateNode* node, std::set<WORD>& rules)
{
    if (!node || !node->scores)
        return;
    const enja::DerivationScore& best = *node->scores;
    const enja::AnalysisRuleRecord* rule = enja::GrammarTables().AnalysisRuleAt(best.rule & ~enja::kCommaListMark);
    if (best.left && rule)
        rules.insert(rule->grammarRule);
    CollectRules(best.left, rules);
    CollectRules(best.right, rules);
}

// The categories of the pieces of a fragment chain, in sentence order: a chain link and a
// piece's group (derivations without a rule) stand for what they join.
std::string PieceCategories(const enja::CandidateNode& node)
{
    constexpr WORD kNoRule = 0xFFFF;
    const enja::DerivationScore* best = node.scores;
    if (best && best->rule == kNoRule && best->left)
        return best->right ? PieceCategories(*best->left) + " + " + PieceCategories(*best->right)
                           : PieceCategories(*best->left);
    const char* name = enja::GrammarTables().CategoryName(static_cast<int>(node.category));
    return name && *name ? name : "?";
}

void CountAnalysis(const enja::SentenceContext& context, bool whole)
{
    if (context.results.empty())
        return;
    if (!whole) {
        ++analysisCounts["pieces\t" + PieceCategories(*context.results.front())];
        return;
    }
    std::set<WORD> rules;
    CollectRules(context.results.front(), rules);
    for (const WORD rule : rules)
        ++analysisCounts["rule\t" + std::to_string(rule)];
}

// The time the core spends in each of its stages, summed over the sentences translated.
struct StageTimes {
    double prepare = 0;  // preparation and lexical analysis
    double parse = 0;
    double transfer = 0; // transfer stages, rule actions and patterns
    double output = 0;   // Japanese text, alignment and the words emitted
};
StageTimes stageTimes;

// Adds the time from its making to its end to a stage's total, also when the stage throws.
class StageClock {
public:
    explicit StageClock(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
    ~StageClock() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
    StageClock(const StageClock&) = delete;
    StageClock& operator=(const StageClock&) = delete;

private:
    double& total_;
    std::chrono::steady_clock::time_point start_;
};

// The engine's translator, timing its stages and counting its analyses: whole when the
// parse gave results that are not fragments of a long or unparsed sentence.
class CountingTranslator : public enja::EtoJTranslator {
protected:
    bool TranslateSentence(enja::SentenceContext& context, const enja::SentenceSource& source, bool isLong,
                           const enja::Dictionary_EX& dictionary) override
    {
        const StageClock clock(stageTimes.prepare);
        return EtoJTranslator::TranslateSentence(context, source, isLong, dictionary);
    }
    enja::ParseTree TransferSentence(enja::SentenceContext& context) override
    {
        const StageClock clock(stageTimes.transfer);
        return EtoJTranslator::TransferSentence(context);
    }
    void GenerateSentence(Tokens& results, Records& records, enja::ParseNode& tree,
                          enja::SentenceContext& context, const enja::SentenceSource& source) override
    {
        const StageClock clock(stageTimes.output);
        EtoJTranslator::GenerateSentence(results, records, tree, context, source);
    }
    bool AnalyzeSentence(enja::SentenceContext& context, bool& cancelled) override
    {
        bool analysed = false;
        {
            const StageClock clock(stageTimes.parse);
            analysed = EtoJTranslator::AnalyzeSentence(context, cancelled);
        }
        ++tally.analyses;
        const bool whole = analysed && !context.fragmented && !(context.flags & enja::SentenceContext::kLongSentence)
                           && !context.results.empty();
        if (whole)
            ++tally.whole;
        if (countingAnalyses)
            CountAnalysis(context, whole);
        return analysed;
    }
};

class CountingParts : public enja::EnJaChainPartsFactory {
public:
    std::unique_ptr<framework::TranslatorStage> NewEtoJTranslator() const override
    {
        return std::make_unique<CountingTranslator>();
    }
};

// The run settings' politeness of the plain and the polite style.
constexpr std::int32_t kDa = 0;
constexpr std::int32_t kDesu = 1;

// One sentence through a plain chain in a style, written on one line.
std::string Translate(const std::string& english, const std::vector<enja::Dictionary_EX>& dictionaries,
                      std::int32_t politeness = kDa)
{
    static const auto parts = std::make_shared<CountingParts>();
    bench::PlainTextPreferences preferences;
    const std::u16string text = text::FromUtf8(english);
    auto source = bench::TextSource::Create(text);
    auto sink = bench::TextSink::Create();
    framework::RunSettings settings;
    settings.dictionaries = enja::MakeRunDictionaries(dictionaries);
    settings.politeness = politeness;
    enja::XQEJBTranslator chain(preferences, source.Get(), sink.Get(), nullptr, settings, parts);
    chain.ApplySettingsAndRun();
    std::u16string written;
    for (const std::u16string& piece : sink->written)
        written += piece;
    std::replace_if(written.begin(), written.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
    return text::ToUtf8(written);
}

// The percentage of lines whose every analysed sentence was analysed whole, translating
// each line once more in the plain style.
double WholeAnalysisShare(const std::vector<std::string>& english, const std::vector<enja::Dictionary_EX>& dictionaries)
{
    std::size_t whole = 0;
    for (const std::string& sentence : english) {
        const AnalysisTally before = tally;
        benchmark::DoNotOptimize(Translate(sentence, dictionaries));
        const std::size_t analyses = tally.analyses - before.analyses;
        if (analyses > 0 && tally.whole - before.whole == analyses)
            ++whole;
    }
    return 100.0 * static_cast<double>(whole) / static_cast<double>(english.size());
}

// The counts as lines "KIND<TAB>WHAT<TAB>count", most frequent first.
std::vector<std::string> AnalysisCountLines()
{
    std::vector<std::pair<std::string, std::size_t>> counts(analysisCounts.begin(), analysisCounts.end());
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> lines;
    for (const auto& [what, count] : counts)
        lines.push_back(what + '\t' + std::to_string(count));
    return lines;
}

bool SystemDictionaryPresent(benchmark::State& state)
{
    if (std::filesystem::exists(SYSTEM_DICTIONARY))
        return true;
    state.SkipWithError("the build made no system dictionary");
    return false;
}

void BM_EngineStartUp(benchmark::State& state)
{
    if (!SystemDictionaryPresent(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(StartEngine());
}
BENCHMARK(BM_EngineStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TranslateCorpus(benchmark::State& state)
{
    if (!SystemDictionaryPresent(state))
        return;
    const std::filesystem::path folder = bench::CorpusFolder();
    std::vector<std::string> english = bench::ReadLines(folder / "dev.en");
    const bool corpus = !english.empty();
    if (corpus)
        std::transform(english.begin(), english.end(), english.begin(), bench::RestoreEnglish);
    else
        english = kBuiltIn;
    const std::vector<enja::Dictionary_EX> dictionaries = StartEngine();
    // The first translation builds what the chain builds once per process.
    benchmark::DoNotOptimize(Translate(kBuiltIn.front(), dictionaries));
    // The heap each sentence holds at most, in a pass of its own, before the timed passes,
    // which the counting would slow down.
    std::vector<std::string> translations;
    std::size_t peakMost = 0;
    double peakTotal = 0;
    for (const std::string& sentence : english) {
        const std::size_t before = bench::HeapInUse();
        bench::ResetHeapPeak();
        translations.push_back(Translate(sentence, dictionaries));
        const std::size_t held = bench::HeapPeak() - before;
        peakMost = std::max(peakMost, held);
        peakTotal += static_cast<double>(held);
    }
    bench::StopHeapMeter();
    stageTimes = {};
    double elapsed = 0;
    for (auto _ : state) {
        const StageClock clock(elapsed);
        for (const std::string& sentence : english)
            benchmark::DoNotOptimize(Translate(sentence, dictionaries));
    }
    const auto sentences = static_cast<double>(english.size());
    state.SetLabel(corpus ? folder.string() : "made-up sentences");
    state.counters["sentences"] = sentences;
    state.counters["sentences/s/core"] = benchmark::Counter(sentences, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["heap KB/sentence max"] = static_cast<double>(peakMost) / 1024;
    state.counters["heap KB/sentence mean"] = peakTotal / sentences / 1024;
    // The stage breakdown: microseconds per sentence in each stage of the core, and in the
    // rest (the chain's making, reading and splitting the text, the sink).
    const double perSentence = 1e6 / (sentences * static_cast<double>(state.iterations()));
    const StageTimes times = stageTimes;
    state.counters["us/sentence prepare+lexical"] = times.prepare * perSentence;
    state.counters["us/sentence parse"] = times.parse * perSentence;
    state.counters["us/sentence transfer+patterns"] = times.transfer * perSentence;
    state.counters["us/sentence output"] = times.output * perSentence;
    state.counters["us/sentence rest"] =
        (elapsed - times.prepare - times.parse - times.transfer - times.output) * perSentence;
    const std::vector<std::string> japanese = corpus ? bench::ReadLines(folder / "dev.ja") : std::vector<std::string>();
    const bool scored = japanese.size() == translations.size();
    const bool writing = !bench::Options().translations.empty();
    std::vector<std::string> polite;
    if (scored || writing)
        for (const std::string& sentence : english)
            polite.push_back(Translate(sentence, dictionaries, kDesu));
    if (scored) {
        state.counters["chrF Da"] = bench::ChrF(translations, japanese);
        state.counters["chrF Desu"] = bench::ChrF(polite, japanese);
    }
    countingAnalyses = !bench::Options().ruleCounts.empty();
    state.counters["analysed whole %"] = WholeAnalysisShare(english, dictionaries);
    countingAnalyses = false;
    if (writing) {
        std::filesystem::path politeFile = bench::Options().translations;
        politeFile += ".desu";
        if (!bench::WriteLines(bench::Options().translations, translations) || !bench::WriteLines(politeFile, polite))
            state.SkipWithError("cannot write the translations");
    }
    if (!bench::Options().ruleCounts.empty() && !bench::WriteLines(bench::Options().ruleCounts, AnalysisCountLines()))
        state.SkipWithError("cannot write the rule counts");
}
BENCHMARK(BM_TranslateCorpus)->Unit(benchmark::kMillisecond)->Iterations(5);

// The alternates of each sentence of the development set through the alternate-translation
// chain without a selection: the preparation (analysis keeping twenty readings, the graph,
// the ranking) and every distinct alternative, timed per sentence.
void BM_AlternatesOfEachSentence(benchmark::State& state)
{
    if (!SystemDictionaryPresent(state))
        return;
    std::vector<std::string> english = bench::ReadLines(bench::CorpusFolder() / "dev.en");
    if (english.empty())
        english = kBuiltIn;
    else
        std::transform(english.begin(), english.end(), english.begin(), bench::RestoreEnglish);
    const std::vector<enja::Dictionary_EX> dictionaries = StartEngine();
    framework::RunSettings settings;
    settings.dictionaries = enja::MakeRunDictionaries(dictionaries);
    static const auto parts = std::make_shared<enja::EnJaChainPartsFactory>();
    bench::PlainTextPreferences preferences;
    double slowest = 0;
    double total = 0;
    double alternatives = 0;
    for (auto _ : state) {
        for (const std::string& sentence : english) {
            const std::u16string text = text::FromUtf8(sentence);
            auto source = bench::TextSource::Create(text);
            auto sink = bench::TextSink::Create();
            const auto start = std::chrono::steady_clock::now();
            enja::XQEJAltTranslationChain chain(preferences, source.Get(), sink.Get(), nullptr, settings, -1, -1, parts);
            chain.ApplySettingsAndRun();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, seconds);
            total += seconds;
            alternatives += static_cast<double>(sink->written.size());
        }
    }
    const double runs = static_cast<double>(english.size()) * static_cast<double>(state.iterations());
    state.counters["sentences"] = static_cast<double>(english.size());
    state.counters["ms/sentence mean"] = total / runs * 1e3;
    state.counters["ms/sentence max"] = slowest * 1e3;
    state.counters["alternatives/sentence"] = alternatives / runs;
}
BENCHMARK(BM_AlternatesOfEachSentence)->Unit(benchmark::kMillisecond)->Iterations(1);


} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
