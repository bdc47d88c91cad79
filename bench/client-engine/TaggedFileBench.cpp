// Writing and reading a tagged record file of 10 MB: a list of records, each a value and a
// text of 1 KB, as the previous version's workspaces hold their sentences.
#include "common/services/FileStream.h"
#include "common/services/TaggedFile.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// The tags of the containers, the list and the text have the top bit set; the tag of the plain
// value does not.
constexpr std::uint32_t kRoot = 0x80000001;
constexpr std::uint32_t kList = 0x80000002;
constexpr std::uint32_t kNumber = 3;
constexpr std::uint32_t kText = 0x80000004;
constexpr std::size_t kTextBytes = 1024;
// Integer division by 1052 bytes a record gives 9967 records.
constexpr std::size_t kRecords = 10 * 1024 * 1024 / (kTextBytes + 28);

std::filesystem::path BenchPath()
{
    // The process id keeps two runs at the same time off each other's file. Both benchmarks of one
    // run use this path, so each removes the file when it is done.
    return std::filesystem::temp_directory_path() / ("tagged-file-bench-" + std::to_string(::getpid()));
}

void WriteFile(const std::filesystem::path& path)
{
    const std::string text(kTextBytes, 'x');
    client::FileStream file(path, "w+b");
    // Declared after the file it writes to, so it is destroyed first.
    client::TaggedFilePtr writer = client::TaggedFileCreateWriter(file, path);
    client::TaggedFileBeginContainer(writer.get(), kRoot);
    client::TaggedFileBeginList(writer.get(), kList);
    for (std::size_t i = 0; i < kRecords; ++i) {
        client::TaggedFileBeginAnonymous(writer.get());
        client::TaggedFileWriteValue(writer.get(), kNumber, static_cast<std::uint32_t>(i));
        client::TaggedFileWriteBytes(writer.get(), kText, kTextBytes, text.data());
        client::TaggedFileEndContainer(writer.get());
    }
    // The two remaining ends close the list and then the root; each record has closed its own
    // container inside the loop.
    client::TaggedFileEndContainer(writer.get());
    client::TaggedFileEndContainer(writer.get());
    client::TaggedFileCloseWriter(writer.get());
}

// The records read; their bytes go to `text`.
std::size_t ReadFile(const std::filesystem::path& path, std::string& text)
{
    // The tag lists end in 0 and are static, so they stay valid for as long as a reader may hold
    // them.
    static const std::uint32_t rootItems[] = {kList, 0};
    static const std::uint32_t recordItems[] = {kNumber, kText, 0};
    client::FileStream file(path, "rb");
    client::TaggedFilePtr reader = client::TaggedFileOpenReader(file, path);
    client::TaggedFileEnterContainer(reader.get(), rootItems);
    client::TaggedFileFindTag(reader.get(), kList);
    client::TaggedFileOpenList(reader.get());
    std::size_t records = 0;
    // The file decides how many records are read, not kRecords, so the caller can compare the two.
    while (client::TaggedFileItemsLeft(reader.get()) > 0) {
        client::TaggedFileEnterContainer(reader.get(), recordItems);
        client::TaggedFileFindTag(reader.get(), kNumber);
        client::TaggedFileReadValue(reader.get());
        client::TaggedFileFindTag(reader.get(), kText);
        // The text must have its full length before the bytes are copied into it. Later records of
        // the same length reuse its memory.
        text.resize(client::TaggedFileReadLength(reader.get()));
        client::TaggedFileReadBytes(reader.get(), text.data());
        client::TaggedFileLeaveContainer(reader.get());
        ++records;
    }
    return records;
}

void BM_TaggedFileWrite(benchmark::State& state)
{
    const std::filesystem::path path = BenchPath();
    // Each iteration opens the path with "w+b", which empties the file, so its size stays that of
    // one writing. Opening and closing are part of the time.
    for (auto _ : state)
        WriteFile(path);
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
    state.counters["file_MB"] = bytes / (1024.0 * 1024.0);
    // The total over all iterations is divided by the measured time: five passes over 10 MB count
    // as 50 MB.
    state.counters["MB_per_s"] =
        benchmark::Counter(state.iterations() * bytes / (1024.0 * 1024.0), benchmark::Counter::kIsRate);
}

void BM_TaggedFileRead(benchmark::State& state)
{
    const std::filesystem::path path = BenchPath();
    WriteFile(path);
    std::string text;
    for (auto _ : state) {
        // A wrong count ends the loop, but the file is still measured and removed below.
        if (ReadFile(path, text) != kRecords) {
            state.SkipWithError("records lost");
            break;
        }
    }
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
    state.counters["MB_per_s"] =
        benchmark::Counter(state.iterations() * bytes / (1024.0 * 1024.0), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_TaggedFileWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TaggedFileRead)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
