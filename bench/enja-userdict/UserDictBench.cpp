// Inserts into and look-ups in a user dictionary of 50,000 entries. The dictionary is laid
// out block by block once, so that setting it up does not wait for 50,000 commits.
#include "engine/enja/userdict/MultiStreamFile.h"
#include "engine/enja/userdict/UDFile_EX_50.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr int kEntries = 50000;

std::string Word(int i, const char* prefix = "word")
{
    char text[24];
    std::snprintf(text, sizeof text, "%s%05d", prefix, i);
    return text;
}

void AppendStream(std::string& file, const std::string& bytes)
{
    const std::size_t payload = enja::MultiStreamFile::kPayloadSize;
    std::size_t blocks = std::max<std::size_t>(1, (bytes.size() + payload - 1) / payload);
    for (std::size_t i = 0; i < blocks; ++i) {
        bool last = i + 1 == blocks;
        std::uint32_t first = static_cast<std::uint32_t>(file.size() / 64);
        std::uint32_t value = last ? static_cast<std::uint32_t>(bytes.size() - i * payload) : first + 1;
        std::uint32_t word = value << 3 | (last ? 4u : 0u) | (i == 0 ? 0u : 1u);
        std::string block{static_cast<char>(word), static_cast<char>(word >> 8), static_cast<char>(word >> 16)};
        block += bytes.substr(i * payload, payload);
        block.resize(64, '\0');
        file += block;
    }
}

// A noun "wordNNNNN" translated as 本, as its record holds it.
std::string NounRecord(const std::string& word)
{
    std::string record(46, '\0');
    record[44] = 3;
    record += word + std::string(8, '\0') + "\xE6\x9C\xAC" + std::string(4, '\0');
    return record;
}

// The 50,000-entry dictionary of this run, written on first use and removed at exit.
class BenchDictionary {
public:
    BenchDictionary()
        : path_(std::filesystem::temp_directory_path() /
                ("enja-userdict-bench-" + std::to_string(::getpid()) + ".WQUEJ"))
    {
        std::string file("\x07\x08\xAD\x2F", 4);
        file.resize(64, '\0');
        AppendStream(file, std::string("FileType=Quillmark User Dictionary\nFileVersion=5.2\n"
                                       "LanguagePair=English to Japanese") +
                               '\0');
        for (int i = 0; i < kEntries; ++i)
            AppendStream(file, NounRecord(Word(i)));
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(file.data(), static_cast<std::streamsize>(file.size()));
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
    auto copy = std::filesystem::temp_directory_path() / ("enja-userdict-bench-insert-" + std::to_string(::getpid()) + ".WQUEJ");
    std::filesystem::copy_file(Dictionary(), copy, std::filesystem::copy_options::overwrite_existing);
    {
        enja::UDFile_EX_50 file(copy, false);
        int i = 0;
        for (auto _ : state)
            file.AddEntry(Noun(Word(i++, "added")));
        state.counters["inserts_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                                  benchmark::Counter::kIsRate);
    }
    std::filesystem::remove(copy);
}
BENCHMARK(BM_Insert)->Unit(benchmark::kMicrosecond)->Iterations(500)->UseRealTime();

} // namespace
