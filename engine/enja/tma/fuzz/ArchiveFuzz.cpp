// Opens arbitrary bytes as a translation-memory archive in a folder of its own and runs the
// soundness check, exact and similar searches and the neighbour walks over it; an archive
// of the older layout is converted there instead. Every outcome is a result or one of the
// archive's exceptions, never a crash, a hang or a read outside the file.
#include "engine/enja/tma/TBEDictionary.h"
#include "engine/enja/tma/TBE_File.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// The folder of the process's archives, removed when the process ends.
class ArchiveFolder {
public:
    ArchiveFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tma-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~ArchiveFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ArchiveFolder(const ArchiveFolder&) = delete;
    ArchiveFolder& operator=(const ArchiveFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& Folder()
{
    static const ArchiveFolder folder;
    return folder.Path();
}

void Walk(enja::TBE_File& file, const std::string& sentence)
{
    for (bool forward : {true, false}) {
        std::string key = sentence;
        enja::TBEEntry entry;
        file.FindEntry(key, entry, forward);
        enja::TBEEntry next = entry;
        enja::TBEEntry previous = entry;
        for (int step = 0; step < 8; ++step) {
            file.NextEntry(next);
            file.PreviousEntry(previous);
        }
    }
}

void Search(const std::filesystem::path& path)
{
    enja::TBEDictionary dictionary;
    dictionary.Open(path, true, 0);
    dictionary.File()->CheckSoundness();
    for (const char* sentence : {"The cat sat.", "\"It costs $25.\"", "a", "Meet at 9:45 on Monday"}) {
        try {
            Walk(*dictionary.File(), sentence);
            std::string exact = sentence;
            enja::TBEEntry entry;
            dictionary.FindExactOrPlaceable(exact, entry, enja::kKindFirstTarget, true);
            std::string similar = sentence;
            std::vector<enja::TBEEntry> results;
            framework::IntList visited;
            dictionary.FindSimilarEntries(similar, results, visited, 50, enja::kKindFirstTarget);
        } catch (const enja::TBE_File::TBEFileNotOpenErrorException&) {
            return;
        } catch (const std::exception&) {
            // A damaged part of the archive refuses this sentence; the next may go elsewhere.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = Folder() / "fuzzed.tma";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        enja::TBE_File file;
        file.Open(path, true, 0);
        if (file.ReadHeader().version < enja::kCurrentVersion)
            file.Rebuild(2);
        else
            file.Close();
        Search(path);
    } catch (const std::exception&) {
        // Refused, as a damaged file is.
    }
    for (const auto& item : std::filesystem::directory_iterator(Folder()))
        std::filesystem::remove(item.path());
    return 0;
}
