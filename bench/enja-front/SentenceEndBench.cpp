// Speed of finding sentence ends: the front end of a chain (source one character per
// token, tokenizer, unit splitter, sentence-end finder) over about 1 MB of English prose,
// reported as sentences found per second; once without word lists and once with the word
// lists of a small dictionary; and line ends per second through runs of empty lines of
// growing length.
#include "bench/enja-front/BenchText.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/dict/TemporaryDictionary.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/LexTokenizer.h"
#include "engine/framework/MeasureUnitSplitter.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

// Entries that supply the cannot-end, can-use-up-period and single-word lists.
enja::Dictionary_EX WordListDictionary()
{
    enja::Dictionary_EX dictionary = enja::Dictionary_EX::NewTemporaryDictionary();
    dictionary.SetId(5);
    for (const char* word : {"Mr", "Mrs", "Dr", "St"})
        dictionary.AddEntry(word).AddFinePOS().SetFinePOSFlagF(true);
    for (const char* word : {"e.g.", "i.e.", "etc.", "a.m.", "p.m.", "e.g", "i.e"})
        dictionary.AddEntry(word).AddFinePOS();
    return dictionary;
}

// Runs the front end over `text` and counts the tokens of `kind` that come out of it.
std::size_t CountThroughFrontEnd(const std::u16string& text, const framework::RunSettings& settings,
                                 std::uint32_t kind)
{
    framework::TokenIdGenerator generator;
    framework::TokenTextTable texts;
    bench::PieceSource source(text, 1);
    enja::LexTokenizer tokenizer;
    framework::MeasureUnitSplitter splitter;
    enja::EnglishSentenceEndFinder finder;
    for (framework::Producer* stage : std::initializer_list<framework::Producer*>{&source, &tokenizer, &splitter, &finder}) {
        stage->SetTokenIdGenerator(&generator);
        stage->SetTokenTextTable(&texts);
    }
    tokenizer.SetProducer(&source);
    splitter.SetProducer(&tokenizer);
    finder.SetProducer(&splitter);
    finder.SetRunSettings(settings);
    std::size_t count = 0;
    for (framework::TokenCode code = finder.NextToken(); framework::TypeOf(code) != framework::kTokenEOF;
         code = finder.NextToken())
        count += framework::TypeOf(code) == kind;
    return count;
}

// The argument is 1 with the dictionary's word lists, 0 without.
void SentenceEnds(benchmark::State& state)
{
    enja::InstallFrontEndRules();
    framework::RunSettings settings;
    if (state.range(0) == 1)
        settings.dictionaries = enja::MakeRunDictionaries({WordListDictionary()});
    const std::u16string& text = bench::ProseBenchText();
    std::size_t sentences = 0;
    for (auto _ : state)
        sentences += CountThroughFrontEnd(text, settings, framework::kTokenEndOfSentence);
    state.counters["sentences"] = benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(SentenceEnds)->ArgName("wordLists")->Arg(0)->Arg(1)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// A sentence, a run of empty lines as long as the argument, and a sentence: the line ends
// per second stay the same however long the run.
void BlankLineRun(benchmark::State& state)
{
    enja::InstallFrontEndRules();
    const framework::RunSettings settings;
    const std::u16string text = u"The boy reads a book." + std::u16string(static_cast<std::size_t>(state.range(0)), u'\n') +
                                u"The girl writes a letter.";
    std::size_t lineEnds = 0;
    for (auto _ : state)
        lineEnds += CountThroughFrontEnd(text, settings, framework::kTokenNewline);
    state.counters["line ends"] = benchmark::Counter(static_cast<double>(lineEnds), benchmark::Counter::kIsRate);
}
BENCHMARK(BlankLineRun)->ArgName("lines")->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
