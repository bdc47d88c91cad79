// A compiled system dictionary of 100,000 generated entries, written by the dictionary
// writer: look-ups per second by exact text and by prefix, and the time to open the file
// with its structural check.
#include "engine/enja/dict/DictionaryFiles.h"
#include "tools/dictc/DictionaryWriter.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 100000;

// A word of four to nine letters for each number, different for different numbers.
std::string WordOf(int number)
{
    std::string word;
    unsigned value = static_cast<unsigned>(number) * 2654435761u % 1000003u + 1000003u * (number % 7);
    for (int letters = 0; letters < 4 || value != 0; ++letters) {
        word += static_cast<char>('a' + value % 26);
        value /= 26;
    }
    return word + std::to_string(number % 10);
}

dictc::DictionarySource GeneratedSource()
{
    dictc::DictionarySource source;
    source.file = "generated";
    source.id = 1;
    for (int i = 0; i < kEntries; ++i) {
        dictc::EntrySource entry;
        entry.headword = WordOf(i);
        for (int f = 0; f < 1 + i % 2; ++f) {
            dictc::FinePOSSource finePOS;
            finePOS.sourcePOS = static_cast<WORD>(22 + 32 * f);
            finePOS.subPOS = {"cnt", "", ""};
            for (int p = 0; p < 1 + i % 3; ++p) {
                dictc::ParaphraseSource paraphrase;
                paraphrase.translation = "honyaku" + std::to_string(p);
                paraphrase.pattern = 134;
                paraphrase.word = static_cast<DWORD>(i * 4 + p);
                finePOS.paraphrases.push_back(paraphrase);
            }
            entry.finePOSes.push_back(finePOS);
        }
        source.entries.push_back(entry);
    }
    return source;
}

// The generated dictionary, written once into a temporary folder.
class GeneratedDictionary {
public:
    GeneratedDictionary()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "enja-dict-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        dictc::WriteDictionaryFile(GeneratedSource(), enja::compiled::kLayout50, Path());
    }
    ~GeneratedDictionary() { std::filesystem::remove_all(folder_); }
    GeneratedDictionary(const GeneratedDictionary&) = delete;
    GeneratedDictionary& operator=(const GeneratedDictionary&) = delete;

    std::filesystem::path Path() const { return folder_ / "generated.SDEJ"; }

private:
    std::filesystem::path folder_;
};

const GeneratedDictionary& Generated()
{
    static const GeneratedDictionary dictionary;
    return dictionary;
}

// The headwords in a shuffled order.
std::vector<std::string> ShuffledWords()
{
    std::vector<std::string> words;
    for (int i = 0; i < kEntries; ++i)
        words.push_back(WordOf(i));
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
