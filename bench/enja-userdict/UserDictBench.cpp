// Inserts into and look-ups in a user dictionary of 50,000 entries. The dictionary is laid
// out block by block once, so that setting it up does not wait for 50,000 commits.
#include "bench/enja-userdict/UserDictLayout.h"
#include "engine/enja/userdict/UDFile_EX_50.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kEntries = 50000;

// Pads the number to five digits, so Word(42) is "word00042" and the words sort in the order of
// their numbers throughout the 50,000 entries.
std::string Word(int i, const char* prefix = "word")
{
    char text[24];
    std::snprintf(text, sizeof text, "%s%05d", prefix, i);
    return text;
}

// The 50,000-entry dictionary of this run, written on first use and removed at exit.
class BenchDictionary {
public:
    BenchDictionary()
        : path_(std::filesystem::temp_directory_path() /
                ("enja-userdict-bench-" + std::to_string(::getpid()) + ".WQUEJ"))
    {
        std::vector<std::string> words;
        for (int i = 0; i < kEntries; ++i)
            words.push_back(Word(i));
        bench::WriteNounDictionary(path_, words);
    }
    ~BenchDictionary() { std::filesystem::remove(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::filesystem::path Dictionary()
{
    static const BenchDictionary dictionary;
    return dictionary.Path();
}

// Builds the same kind of entry that the layout writes block by block: part of speech 3 and the
// one translation 本. The word must be ASCII, as it is widened char by char.
enja::UDEntryInOSS_EX Noun(const std::string& word)
{
    enja::UDEntryInOSS_EX entry;
    entry.partOfSpeech = 3;
    entry.form[0] = std::u16string(word.begin(), word.end());
    entry.translation.assign(1, u'\u672C');
    return entry;
}

void BM_Open(benchmark::State& state)
{
    for (auto _ : state) {
        enja::UDFile_EX_50 file(Dictionary(), false);
        benchmark::DoNotOptimize(file.EntryCount());
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_Lookup(benchmark::State& state)
{
    // Opened once outside the loop, so the figure is for look-ups alone; BM_Open measures the
    // opening.
    enja::UDFile_EX_50 file(Dictionary(), false);
    int i = 0;
    for (auto _ : state) {
        std::string word = Word((i++ * 7919) % kEntries);
        benchmark::DoNotOptimize(file.Lookup(std::u16string(word.begin(), word.end())));
    }
    state.counters["lookups_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Lookup);

// Each insert is committed to the disk before it returns.
void BM_Insert(benchmark::State& state)
{
    // Inserts go into a copy, so the shared dictionary keeps its 50,000 entries for the other
    // benchmarks.
    auto copy = std::filesystem::temp_directory_path() / ("enja-userdict-bench-insert-" + std::to_string(::getpid()) + ".WQUEJ");
    std::filesystem::copy_file(Dictionary(), copy, std::filesystem::copy_options::overwrite_existing);
    {
        // The inner block destroys the file object before the copy is removed.
        enja::UDFile_EX_50 file(copy, false);
        int i = 0;
        for (auto _ : state)
            file.AddEntry(Noun(Word(i++, "added")));
        // The "added" prefix keeps new words apart from the "word" entries already there.
        state.counters["inserts_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                                  benchmark::Counter::kIsRate);
    }
    std::filesystem::remove(copy);
}
// The fixed count limits the growth to 500 entries. Real time includes the wait for the disk,
// which CPU time would leave out.
BENCHMARK(BM_Insert)->Unit(benchmark::kMicrosecond)->Iterations(500)->UseRealTime();

} // namespace
