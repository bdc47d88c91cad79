// Tokens and sentences per second through the whole plain translation chain, with the
// translator passing every sentence through, on about 1 MB of English (the English side of
// the development corpus repeated): one chain, and four chains on four threads at once,
// which share the translation lock and re-apply their settings before every pull. Compare
// with the framework's chain benchmark, which runs the source and small filters alone.
// Beside it, the markup chain over an HTML page of about 1 MB made of the same lines (each a
// paragraph with inline markup and a reference), and the plain chain over that page's text
// alone, in characters per second.
#include "bench/enja-core/ChainClients.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/chains/SGMLXQEJBTranslator.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/front/FrontEndRules.h"
#include "platform/com/ComObject.h"
#include "platform/text/Conversion.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kTextCharacters = 1 << 20;

std::filesystem::path SharedDataFolder()
{
    const char* folder = std::getenv("SUITE_SHARED_DATA");
    return folder && *folder ? folder : SUITE_SHARED_DATA_DEFAULT;
}

// About 1 MB of the corpus's lines, or of a few made-up sentences when it is not there.
std::u16string BenchText()
{
    std::vector<std::u16string> corpus;
    std::ifstream file(SharedDataFolder() / "tanaka-dev" / "dev.en", std::ios::binary);
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            corpus.push_back(text::FromUtf8(line) + u"\r\n");
    if (corpus.empty())
        corpus = {u"He said \"it's 5kg\" and left.\r\n", u"I can't sing at night.\r\n", u"It costs 100 - or more?\r\n"};
    std::u16string text;
    for (std::size_t i = 0; text.size() < kTextCharacters; ++i)
        text += corpus[i % corpus.size()];
    return text;
}

class CountingSink final : public com::ComObject<CountingSink, ITranslationSink> {
public:
    HRESULT WriteCharacters(BSTR) override
    {
        ++sentences;
        return S_OK;
    }
    std::int64_t sentences = 0;
};

// Counts the tokens on their way to the sink.
class Counter : public framework::Filter {
public:
    framework::TokenCode NextToken() override
    {
        ++tokens;
        return Pull();
    }
    std::int64_t tokens = 0;
};

class CountingChain : public enja::XQEJBTranslator {
public:
    using XQEJBTranslator::XQEJBTranslator;
    framework::Producer* BeforeSinkHook(framework::Producer* producer) override
    {
        counter.SetProducer(producer);
        return XQEJBTranslator::BeforeSinkHook(&counter);
    }
    Counter counter;
};

// Runs one chain over the text; adds what passed to the totals.
void RunChain(const std::u16string& text, std::atomic<std::int64_t>& tokens, std::atomic<std::int64_t>& sentences)
{
    static const auto parts = std::make_shared<enja::EnJaChainPartsFactory>();
    bench::PlainTextPreferences preferences;
    auto source = bench::TextSource::Create(text);
    auto sink = CountingSink::Create();
    CountingChain chain(preferences, source.Get(), sink.Get(), nullptr, framework::RunSettings(), parts);
    chain.ApplySettingsAndRun();
    tokens += chain.counter.tokens;
    sentences += sink->sentences;
}

void PlainChain(benchmark::State& state)
{
    enja::InstallFrontEndRules();
    const std::u16string text = BenchText();
    const auto chains = static_cast<int>(state.range(0));
    std::atomic<std::int64_t> tokens = 0;
    std::atomic<std::int64_t> sentences = 0;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int i = 0; i < chains; ++i)
            threads.emplace_back([&] { RunChain(text, tokens, sentences); });
        for (std::thread& thread : threads)
            thread.join();
    }
    state.SetItemsProcessed(tokens);
    state.counters["tokens_per_second"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
    state.counters["sentences_per_second"] =
        benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate);
}
BENCHMARK(PlainChain)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

class HTMLPreferences : public bench::PlainTextPreferences {
public:
    bool IsHTMLDocument() const override { return true; }
};

// The page and its text: each line of the bench text a paragraph, its first word bold and
// an ampersand written as a reference.
std::pair<std::u16string, std::u16string> BenchPage()
{
    const std::u16string lines = BenchText();
    std::u16string page = u"<html><head><title>Bench</title></head><body>\r\n";
    std::u16string text;
    std::size_t start = 0;
    while (page.size() < kTextCharacters) {
        const std::size_t end = lines.find(u"\r\n", start);
        const std::u16string line = lines.substr(start, end - start);
        start = end + 2 < lines.size() ? end + 2 : 0;
        const std::size_t space = line.find(u' ');
        const std::u16string first = line.substr(0, space);
        const std::u16string rest = space == std::u16string::npos ? u"" : line.substr(space);
        page += u"<p class=\"line\"><b>" + first + u"</b>" + rest + u" &amp; more</p>\r\n";
        text += line + u" & more\r\n";
    }
    page += u"</body></html>";
    return {page, text};
}

template <class Chain>
void RunOver(benchmark::State& state, const std::u16string& input, const enja::RequestPreferences& preferences)
{
    enja::InstallFrontEndRules();
    static const auto parts = std::make_shared<enja::EnJaChainPartsFactory>();
    std::int64_t characters = 0;
    for (auto _ : state) {
        auto source = bench::TextSource::Create(input);
        auto sink = CountingSink::Create();
        if constexpr (std::is_same_v<Chain, enja::SGMLXQEJBTranslator>) {
            Chain chain(preferences, nullptr, {}, source.Get(), sink.Get(), nullptr, framework::RunSettings(), nullptr,
                        parts);
            chain.ApplySettingsAndRun();
        } else {
            Chain chain(preferences, source.Get(), sink.Get(), nullptr, framework::RunSettings(), parts);
            chain.ApplySettingsAndRun();
        }
        characters += static_cast<std::int64_t>(input.size());
    }
    state.counters["characters_per_second"] =
        benchmark::Counter(static_cast<double>(characters), benchmark::Counter::kIsRate);
}

void MarkupChainOverPage(benchmark::State& state)
{
    const HTMLPreferences preferences;
    RunOver<enja::SGMLXQEJBTranslator>(state, BenchPage().first, preferences);
}
BENCHMARK(MarkupChainOverPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlainChainOverPageText(benchmark::State& state)
{
    const bench::PlainTextPreferences preferences;
    RunOver<enja::XQEJBTranslator>(state, BenchPage().second, preferences);
}
BENCHMARK(PlainChainOverPageText)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
