// Speed of the English analysis front end: the scanner's throughput over about 1 MB of
// English (the English side of the development corpus repeated), through the tokenizer
// fed one character per token as the chain's source feeds it and one line per token, and
// through the string scanner; and rewritten look-ups per second through a rewriting
// composite of three dictionaries, fifteen words over and over, so that after the first
// round every look-up is one the composite remembers (FreshLookUpBench.cpp times words
// not seen before).
#include "bench/enja-front/BenchText.h"
#include "bench/enja-front/SmallDictionaries.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/LexTokenizer.h"
#include "engine/enja/front/SentenceEndFromStringLexer.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench::BenchText;
using bench::PieceSource;

// The argument is 1 for one character per token, 0 for one line per token.
void Tokenizer(benchmark::State& state)
{
    const std::u16string& text = BenchText();
    for (auto _ : state) {
        framework::TokenIdGenerator generator;
        framework::TokenTextTable texts;
        PieceSource source(text, state.range(0) == 1 ? 1 : text.size());
        source.SetTokenIdGenerator(&generator);
        source.SetTokenTextTable(&texts);
        enja::LexTokenizer tokenizer;
        tokenizer.SetProducer(&source);
        tokenizer.SetTokenIdGenerator(&generator);
        tokenizer.SetTokenTextTable(&texts);
        std::size_t tokens = 0;
        while (framework::TypeOf(tokenizer.NextToken()) != framework::kTokenEOF)
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Tokenizer)->ArgName("characterTokens")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void StringScanner(benchmark::State& state)
{
    const std::u16string& text = BenchText();
    for (auto _ : state) {
        enja::SentenceEndFromStringLexer lexer(text);
        std::size_t tokens = 0;
        while (lexer.NextToken().kind != framework::kTokenEOF)
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(StringScanner)->Unit(benchmark::kMillisecond);

void RewrittenLookUps(benchmark::State& state)
{
    enja::InstallFrontEndRules();
    const enja::Dictionary_EX composite =
        enja::NewRewritingComposite({bench::SmallDictionary(5), bench::SmallDictionary(100), bench::SmallDictionary(10000)});
    const char* const words[] = {"ladies", "glasses", "replay", "colour", "kingdom", "autopilot", "re-enter",
                                 "sooooo", "Test", "walked", "centre", "travelling", "unknownword", "the", "rooms"};
    std::size_t found = 0;
    for (auto _ : state) {
        for (const char* word : words) {
            for (auto it = composite.LookupByText(word); !it.AtEnd(); it.Advance())
                ++found;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(words)));
}
BENCHMARK(RewrittenLookUps)->Unit(benchmark::kMicrosecond);

} // namespace
