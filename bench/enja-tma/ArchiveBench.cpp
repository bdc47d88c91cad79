// Translation-memory archives of 1,000 and 100,000 entries: exact and similar look-ups per
// second (with the entries a similar look-up tests, which must not grow with the archive),
// committed adds and deletes, and the time to open, repair and convert a large archive.
// The archives are laid out block by block and indexed by one repair, so that setting them
// up does not wait for a commit per entry.
#include "common/services/BigEndian.h"
#include "engine/enja/tma/ArchiveFormat.h"
#include "engine/enja/tma/TBEDictionary.h"
#include "engine/enja/tma/TBE_File.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace {

// Archives and look-ups both take their text from here, so any number below the entry count gives
// a sentence that the archive holds.
std::string Sentence(int i)
{
    return "The shipment number " + std::to_string(i) + " left the harbour on time today.";
}

std::filesystem::path BenchFolder()
{
    static const std::filesystem::path folder = [] {
        // mkdtemp replaces the X's in place, so it needs a buffer it can write to; the finished
        // name is then read from that string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tma-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be opened right afterwards.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An archive whose blocks hold the entries and whose indexes are still to be built: the
// node table has room for both nodes of every entry, and the change flag is set.
std::string UnindexedArchive(int entries)
{
    enja::ArchiveHeader header;
    header.changing = 1;
    // Two nodes per entry and two more: 1,000 entries reserve 2,002 nodes. The first block starts
    // right after this table.
    header.nodeTableEnd = enja::kHeaderSize + static_cast<std::uint32_t>(2 * entries + 2) * enja::kNodeSize;
    std::string bytes(header.nodeTableEnd, '\0');
    for (int i = 0; i < entries; ++i) {
        enja::TBEEntry entry;
        entry.source = Sentence(i);
        entry.targets[0] = "target " + std::to_string(i);
        // The block size passed is the entry's own size, so the blocks follow one another without
        // spare room.
        bytes += enja::EncodeEntry(entry, static_cast<std::uint16_t>(enja::EntrySize(entry)));
    }
    // The end of the file is known only once the blocks are appended, so the header is encoded
    // last, over the zero bytes kept for it at the front.
    header.fileEnd = static_cast<std::uint32_t>(bytes.size());
    header.entryCount = static_cast<std::uint32_t>(entries);
    header.Encode(reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

// The same entries in the older layout.
std::string OldArchive(int entries)
{
    std::string bytes(enja::kHeaderSize, '\0');
    client::WriteUInt16BE(bytes.data() + 4, 3);
    client::WriteUInt16BE(bytes.data() + 6, enja::kShiftJISCharacterSet);
    client::WriteUInt32BE(bytes.data() + 16, enja::kHeaderSize);
    for (int i = 0; i < entries; ++i) {
        const std::string texts[] = {Sentence(i), "target " + std::to_string(i), "", ""};
        std::string record(enja::kOldRecordTextStart, '\0');
        std::uint16_t offset = 0;
        for (int t = 0; t < 4; ++t) {
            // Offsets count from the start of the text area, and each text takes its length plus a
            // zero byte. For entry 7 the source has 53 characters and the target 8, so the four
            // offsets are 0, 54, 63 and 64.
            client::WriteUInt16BE(record.data() + 12 + 2 * t, offset);
            record += texts[t] + '\0';
            offset = static_cast<std::uint16_t>(offset + texts[t].size() + 1);
        }
        // Written after the texts, because the size covers the fixed part and the texts together.
        client::WriteUInt16BE(record.data(), static_cast<std::uint16_t>(record.size()));
        client::WriteUInt16BE(record.data() + 2, enja::kBlockInUse);
        bytes += record;
    }
    return bytes;
}

// An indexed archive of the given size, built once.
const std::filesystem::path& Archive(int entries)
{
    // References to values in a std::map stay valid when others are added, so the returned path
    // can be kept. A size is entered only after its repair succeeded; a failed build throws and
    // leaves nothing here.
    static std::map<int, std::filesystem::path> built;
    auto found = built.find(entries);
    if (found != built.end())
        return found->second;
    const std::filesystem::path path = BenchFolder() / ("archive" + std::to_string(entries) + ".tma");
    Write(path, UnindexedArchive(entries));
    enja::TBE_File file;
    file.Open(path, true, 0);
    if (!file.RepairIndexes())
        throw std::runtime_error("the benchmark archive cannot be indexed");
    return built.emplace(entries, path).first->second;
}

void BM_ExactLookup(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    enja::TBE_File file;
    file.Open(Archive(entries), false, 0);
    // The fixed seed makes every run ask for the same sequence of entries.
    std::mt19937 random(7);
    for (auto _ : state) {
        std::string sentence = Sentence(static_cast<int>(random() % entries));
        enja::TBEEntry entry;
        benchmark::DoNotOptimize(file.FindEntry(sentence, entry, true));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactLookup)->Arg(1000)->Arg(100000);

void BM_SimilarLookup(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    enja::TBEDictionary dictionary;
    dictionary.Open(Archive(entries), false, 0);
    std::mt19937 random(7);
    std::size_t tested = 0;
    for (auto _ : state) {
        // The added words keep the sentence from equalling an entry while leaving it close to one.
        std::string sentence = Sentence(static_cast<int>(random() % entries)) + " and yesterday";
        std::vector<enja::TBEEntry> results;
        framework::IntList visited;
        benchmark::DoNotOptimize(
            dictionary.FindSimilarEntries(sentence, results, visited, 60, enja::kKindFirstTarget));
        tested += visited.Count();
    }
    state.SetItemsProcessed(state.iterations());
    // An average per look-up: three look-ups that visit 10, 12 and 14 entries report 12.
    state.counters["entries_tested"] =
        benchmark::Counter(static_cast<double>(tested) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SimilarLookup)->Arg(1000)->Arg(100000);

void BM_CommittedAddAndDelete(benchmark::State& state)
{
    const std::filesystem::path path = BenchFolder() / "edited.tma";
    // Edits go to a copy, so the shared archive stays as built for the other benchmarks. The
    // library may call this function several times to settle the iteration count, hence the
    // overwriting.
    std::filesystem::copy_file(Archive(1000), path, std::filesystem::copy_options::overwrite_existing);
    enja::TBE_File file;
    file.Open(path, true, 0);
    int n = 0;
    for (auto _ : state) {
        enja::TBEEntry entry;
        entry.source = "A new sentence number " + std::to_string(n++) + ".";
        entry.targets[0] = "new";
        file.AddEntry(entry.source, entry);
        // Deleting what was just added keeps the archive near 1,000 entries, however many
        // iterations run.
        file.DeleteEntry(entry);
    }
    // Each iteration makes two changes, an add and a delete.
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_CommittedAddAndDelete)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Open(benchmark::State& state)
{
    // Taken before the loop, so that building the archive on first use is not timed.
    const std::filesystem::path& path = Archive(100000);
    for (auto _ : state) {
        enja::TBE_File file;
        file.Open(path, false, 0);
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_Repair(benchmark::State& state)
{
    const std::filesystem::path path = BenchFolder() / "repaired.tma";
    for (auto _ : state) {
        state.PauseTiming();
        // The copy already has its indexes, so the repair is timed on an indexed archive. Copying
        // and opening happen while the clock is stopped.
        std::filesystem::copy_file(Archive(100000), path, std::filesystem::copy_options::overwrite_existing);
        enja::TBE_File file;
        file.Open(path, true, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(file.RepairIndexes());
    }
}
BENCHMARK(BM_Repair)->Unit(benchmark::kSecond)->Iterations(1);

void BM_Convert(benchmark::State& state)
{
    const std::filesystem::path path = BenchFolder() / "old.tma";
    const std::string old = OldArchive(100000);
    for (auto _ : state) {
        state.PauseTiming();
        // Clears every file whose name begins with "old", so nothing from an earlier conversion is
        // in the way. The other archives in this folder begin with "archive", "edited" or
        // "repaired" and are kept.
        for (const auto& item : std::filesystem::directory_iterator(BenchFolder()))
            if (item.path().filename().string().starts_with("old"))
                std::filesystem::remove(item.path());
        Write(path, old);
        enja::TBE_File file;
        file.Open(path, true, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(file.Rebuild(2));
    }
}
BENCHMARK(BM_Convert)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
