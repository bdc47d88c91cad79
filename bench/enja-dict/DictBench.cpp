// A compiled system dictionary of 100,000 generated entries, written by the dictionary
// writer: look-ups per second by exact text and by prefix, and the time to open the file
// with its structural check.
#include "bench/enja-dict/GeneratedDictionary.h"
#include "engine/enja/dict/DictionaryFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::Generated;
constexpr int kEntries = bench::kGeneratedEntries;

// The headwords in a shuffled order.
std::vector<std::string> ShuffledWords()
{
    std::vector<std::string> words;
    for (int i = 0; i < kEntries; ++i)
        words.push_back(bench::GeneratedWord(i));
    std::shuffle(words.begin(), words.end(), std::mt19937(12345));
    return words;
}

void BM_OpenWithChecks(benchmark::State& state)
{
    const auto path = Generated().Path();
    for (auto _ : state) {
        const enja::Dictionary_EX dictionary = enja::OpenCompiledDictionaryFile(path);
        benchmark::DoNotOptimize(dictionary.GetId());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_OpenWithChecks)->Unit(benchmark::kMillisecond);

void BM_LookupByText(benchmark::State& state)
{
    const enja::Dictionary_EX dictionary = enja::OpenCompiledDictionaryFile(Generated().Path());
    const auto words = ShuffledWords();
    std::size_t next = 0;
    for (auto _ : state) {
        auto found = dictionary.LookupByText(words[next]);
        benchmark::DoNotOptimize(found.Current().GetHeadwordLength());
        next = (next + 1) % words.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupByText);

// Prefixes of three letters, each walked to its end.
void BM_LookupByPrefix(benchmark::State& state)
{
    const enja::Dictionary_EX dictionary = enja::OpenCompiledDictionaryFile(Generated().Path());
    const auto words = ShuffledWords();
    std::size_t next = 0;
    std::size_t entries = 0;
    for (auto _ : state) {
        for (auto found = dictionary.LookupByPrefix(words[next].substr(0, 3)); !found.AtEnd(); found.Advance())
            entries += found.Current().GetHeadwordLength() > 0;
        next = (next + 1) % words.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["entries per prefix"] = benchmark::Counter(static_cast<double>(entries) / state.iterations());
}
BENCHMARK(BM_LookupByPrefix);

} // namespace
