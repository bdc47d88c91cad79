// Rewritten look-ups of words not seen before: the words of a real English text (the
// English side of the development corpus, else the GPL that Debian installs), each looked
// up once through a rewriting composite made anew for every pass over them (made outside
// the timing), so that no look-up finds one its dictionaries remember. Over the three
// small dictionaries of the rewritten look-ups beside it (argument 0) and over the
// system dictionary the build makes (argument 1).
#include "bench/enja-front/SmallDictionaries.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/front/FrontEndRules.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

std::filesystem::path SharedDataFolder()
{
    const char* folder = std::getenv("SUITE_SHARED_DATA");
    return folder && *folder ? folder : SUITE_SHARED_DATA_DEFAULT;
}

// The distinct runs of letters, apostrophes and hyphens of the file, in the order they
// first occur.
std::vector<std::string> DistinctWords(const std::filesystem::path& path)
{
    std::vector<std::string> words;
    std::set<std::string> seen;
    std::ifstream file(path, std::ios::binary);
    const auto isWordCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '-';
    };
    std::string word;
    for (char c; file.get(c);) {
        if (isWordCharacter(c)) {
            word += c;
            continue;
        }
        if (!word.empty() && seen.insert(word).second)
            words.push_back(word);
        word.clear();
    }
    if (!word.empty() && seen.insert(word).second)
        words.push_back(word);
    return words;
}

const std::vector<std::string>& TextWords()
{
    static const std::vector<std::string> words = [] {
        std::vector<std::string> found = DistinctWords(SharedDataFolder() / "tanaka-dev" / "dev.en");
        return found.empty() ? DistinctWords("/usr/share/common-licenses/GPL-3") : found;
    }();
    return words;
}

std::vector<enja::Dictionary_EX> Members(bool system)
{
    if (system)
        return {enja::OpenCompiledDictionaryFile(SYSTEM_DICTIONARY)};
    return {bench::SmallDictionary(5), bench::SmallDictionary(100), bench::SmallDictionary(10000)};
}

void FreshLookUps(benchmark::State& state)
{
    const bool system = state.range(0) == 1;
    if (system && !std::filesystem::exists(SYSTEM_DICTIONARY)) {
        state.SkipWithError("the build made no system dictionary");
        return;
    }
    const std::vector<std::string>& words = TextWords();
    if (words.empty()) {
        state.SkipWithError("no English text to read words from");
        return;
    }
    enja::InstallFrontEndRules();
    const std::vector<enja::Dictionary_EX> members = Members(system);
    std::size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<enja::Dictionary_EX> composite = enja::NewRewritingComposite(members);
        state.ResumeTiming();
        for (const std::string& word : words)
            for (auto it = composite->LookupByText(word); !it.AtEnd(); it.Advance())
                ++found;
        // Letting the composite go is not part of the look-ups.
        state.PauseTiming();
        composite.reset();
        state.ResumeTiming();
    }
    state.counters["words"] = static_cast<double>(words.size());
    state.counters["entries per word"] =
        static_cast<double>(found) / static_cast<double>(words.size() * state.iterations());
    state.counters["look-ups/s"] = benchmark::Counter(static_cast<double>(words.size()),
                                                      benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FreshLookUps)->ArgName("systemDictionary")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
