// Writing and reading a 10 MB translation document: twelve streams, two large texts and
// the small ones beside them, saved as a new file renamed into place and read back whole.
#include "platform/com/Storage.h"
#include "platform/storage/CompoundFile.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds the document's streams in memory once, then times either saving them to a compound file
// or reading them back. Both benchmarks work in a BenchFolder that lives as long as the run, and
// both prepare the streams before the loop, so filling the vectors is not timed. The reader first
// saves a document through WriteDocument and uses the same stream list to know what to expect.
constexpr std::size_t kDocumentSize = 10 * 1024 * 1024;

// The streams of the document: names and sizes adding up to kDocumentSize.
std::vector<std::pair<std::u16string, std::vector<BYTE>>> DocumentStreams()
{
    const std::vector<std::pair<std::u16string, std::size_t>> small = {
        {u"TranslationEngineInfo3", 2000}, {u"TranslationEngineInfo", 1900}, {u"POSSettingsInfo", 4},
        {u"DictionarySourceInfo", 60000},   {u"SentenceInfoState", 20004},    {u"SentenceInfoState2", 20004},
        {u"LayoutInfo", 160},               {u"DictionaryNames", 300},        {u"TranslationStyleName", 20},
        {u"SentenceBoundaries", 160004}};
    std::vector<std::pair<std::u16string, std::vector<BYTE>>> streams;
    // The ten small streams take 264,396 bytes, leaving 10,221,364 of 10,485,760, so each large
    // text gets 5,110,682. Subtracting the half, rather than halving twice, keeps the total exact
    // if the rest becomes odd.
    std::size_t rest = kDocumentSize;
    for (const auto& [name, size] : small) {
        streams.emplace_back(name, std::vector<BYTE>(size, 0x5A));
        rest -= size;
    }
    streams.emplace_back(u"SrcText", std::vector<BYTE>(rest / 2, 0x41));
    // This fill differs from that of SrcText, which has the same size, so the reader's check of
    // the last byte can tell the two apart.
    streams.emplace_back(u"TrgText", std::vector<BYTE>(rest - rest / 2, 0x42));
    return streams;
}

// Owns a fresh temporary folder and deletes it with its contents. It cannot be copied, as two
// owners would remove the same folder.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "storage-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path File() const { return path_ / "document.tad"; }

private:
    std::filesystem::path path_;
};

void WriteDocument(const std::filesystem::path& path,
                   const std::vector<std::pair<std::u16string, std::vector<BYTE>>>& streams)
{
    // Each iteration saves to the same path, and STGM_CREATE lets the new document replace the one
    // before.
    com::ComPtr<IStorage> storage =
        storage::CreateCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
    for (const auto& [name, bytes] : streams) {
        com::ComPtr<IStream> stream;
        storage->CreateStream(name.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                              stream.ReleaseAndGetAddressOf());
        stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    }
    // A failed commit throws, so that a document that was not saved is not counted as a fast one.
    if (FAILED(storage->Commit(STGC_ONLYIFCURRENT)))
        throw std::runtime_error("the document was not saved");
}

void WriteTenMegabyteDocument(benchmark::State& state)
{
    const BenchFolder folder;
    const auto streams = DocumentStreams();
    for (auto _ : state)
        WriteDocument(folder.File(), streams);
    // Counts the streams' contents only, not what the file format adds around them.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDocumentSize));
}
BENCHMARK(WriteTenMegabyteDocument)->Unit(benchmark::kMillisecond);

void ReadTenMegabyteDocument(benchmark::State& state)
{
    const BenchFolder folder;
    const auto streams = DocumentStreams();
    WriteDocument(folder.File(), streams);
    // One buffer, as large as the whole document, serves every stream, so the loop allocates none
    // of its own.
    std::vector<BYTE> buffer(kDocumentSize);
    for (auto _ : state) {
        com::ComPtr<IStorage> storage =
            storage::OpenCompoundFile(folder.File(), STGM_READ | STGM_SHARE_EXCLUSIVE);
        for (const auto& [name, bytes] : streams) {
            com::ComPtr<IStream> stream;
            storage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                stream.ReleaseAndGetAddressOf());
            ULONG read = 0;
            stream->Read(buffer.data(), static_cast<ULONG>(bytes.size()), &read);
            // The size is compared first: once it matches, read is at least 4, the smallest
            // stream's size, and read - 1 is a valid index. An empty stream in the list would
            // break this.
            if (read != bytes.size() || buffer[read - 1] != bytes.back())
                throw std::runtime_error("the document was not read back");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDocumentSize));
}
BENCHMARK(ReadTenMegabyteDocument)->Unit(benchmark::kMillisecond);

} // namespace
