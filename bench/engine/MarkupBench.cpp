// Throughput of the markup stages: a generated page of paragraphs with inline tags,
// references, comments and a script, through the tokenizer alone and through the
// tokenizer and the reference stage; the whole markup chain of a translation (with a
// translator that returns every word) on a generated page with every element and on a
// page of consecutive <br> tags, each at two sizes so that the time per MB shows whether
// time grows in proportion to the page; and the built-in scheme loaded from the cache.
#include "engine/framework/HTMLRefSubstituter.h"
#include "engine/framework/MarkupSchemeReader.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/SGMLTokenizer.h"
#include "engine/framework/StringProducer.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include "engine/framework/test/MarkupChainSupport.h"

#include <benchmark/benchmark.h>

using namespace framework;

namespace {

std::u16string MakePage(int paragraphs)
{
    std::u16string page = u"<html><head><title>Bench</title><script>if (a<b) run();</script></head><body>";
    for (int i = 0; i < paragraphs; ++i)
        page += u"<p>The <b>quick</b> brown fox &amp; the <a href=\"x.html\">lazy</a> dog&nbsp;jump.<!-- c --></p>\n";
    return page + u"</body></html>";
}

template <bool withReferences>
void Tokenize(benchmark::State& state)
{
    const std::u16string page = MakePage(static_cast<int>(state.range(0)));
    SGMLMarkupTags tags;
    MarkupSchemeReader::Load(tags, u"builtin://HTMLMarkup", nullptr, nullptr);
    for (auto _ : state) {
        TokenIdGenerator generator;
        TokenTextTable table;
        StringProducer source(page);
        source.SetTokenIdGenerator(&generator);
        source.SetTokenTextTable(&table);
        SGMLTokenizer tokenizer(&source, &tags, &generator, &table);
        HTMLRefSubstituter substituter(&tokenizer, &tags, &generator, &table, nullptr, true);
        Producer& last = withReferences ? static_cast<Producer&>(substituter) : tokenizer;
        std::size_t tokens = 0;
        while (TypeOf(last.NextToken()) != kTokenEOF)
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size() * sizeof(char16_t)));
}

// Runs the page through the chain; reports its size and the time per MB of page text.
void RunChain(benchmark::State& state, const std::u16string& page)
{
    for (auto _ : state) {
        testing::MarkupChain chain(page);
        chain.translator.identity = true;
        benchmark::DoNotOptimize(chain.Run());
    }
    const double megabytes = static_cast<double>(page.size() * sizeof(char16_t)) / (1024.0 * 1024.0);
    state.counters["page_MB"] = megabytes;
    state.counters["s_per_MB"] =
        benchmark::Counter(megabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ChainOnGeneratedPage(benchmark::State& state)
{
    RunChain(state, testing::GeneratedPage(static_cast<int>(state.range(0))));
}

void ChainOnConsecutiveBreaks(benchmark::State& state)
{
    std::u16string page = u"<html><body><p>Lines";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        page += u"<br>";
    RunChain(state, page + u"end.</p></body></html>");
}

void LoadCachedScheme(benchmark::State& state)
{
    for (auto _ : state) {
        SGMLMarkupTags tags;
        MarkupSchemeReader::Load(tags, u"builtin://HTMLMarkup", nullptr, nullptr);
        benchmark::DoNotOptimize(tags.IsEmpty());
    }
}

} // namespace

BENCHMARK(Tokenize<false>)->Arg(1000);
BENCHMARK(Tokenize<true>)->Arg(1000);
BENCHMARK(ChainOnGeneratedPage)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(ChainOnConsecutiveBreaks)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadCachedScheme);
