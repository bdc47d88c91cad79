// The wrapper's batch import of user-dictionary entries: a batch of lines handed to the
// library as a file, and the lines its log refuses.
#include "engine/jaen/RerurivEngineWrapper.h"

#include "engine/jaen/DictionaryBaseName.h"
#include "platform/base/FileError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace jaen {
namespace {

// A file of the batch's own, deleted with the object.
class BatchFile {
public:
    // mkstemps replaces the six X's in place and creates the file, so two batches for one
    // dictionary get different names. It needs the length of what follows the X's: 4 for ".TMP".
    // The descriptor is closed at once because the file is used by its path from here on.
    BatchFile(const std::filesystem::path& folder, const std::string& base, std::string_view suffix)
    {
        std::string pattern = (folder / (base + ".XXXXXX")).string() + std::string(suffix);
        const int file = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
        if (file < 0)
            throw base::FileError::FromErrno(pattern, "make a batch file");
        ::close(file);
        path_ = pattern;
    }
    // The error_code overload keeps a failed deletion from throwing out of the destructor, which
    // would end the process if it happened during unwinding.
    ~BatchFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    // A copy would delete the file while the other object still names it.
    BatchFile(const BatchFile&) = delete;
    BatchFile& operator=(const BatchFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes the whole text and commits it to disk.
void WriteCommitted(const std::filesystem::path& path, std::string_view text)
{
    // Without O_CREAT the file must already exist, as BatchFile's constructor leaves it.
    const int file = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (file < 0)
        throw base::FileError::FromErrno(path, "open a batch");
    std::size_t written = 0;
    // write may take only part of the text: if 6 of 10 bytes go first, the next call starts at
    // offset 6 with 4 left. An empty text skips the loop and leaves an empty file.
    while (written < text.size()) {
        const ssize_t part = ::write(file, text.data() + written, text.size() - written);
        if (part < 0) {
            // The exception is built before close, which could overwrite errno.
            const base::FileError failure = base::FileError::FromErrno(path, "write a batch");
            ::close(file);
            throw failure;
        }
        written += static_cast<std::size_t>(part);
    }
    const bool committed = ::fsync(file) == 0;
    // Built on success too, and thrown only when fsync failed, so that errno is read before close
    // can change it.
    const base::FileError failure = base::FileError::FromErrno(path, "commit a batch");
    ::close(file);
    if (!committed)
        throw failure;
}

// The line numbers of the log's "line N: reason" lines.
std::vector<std::size_t> RefusedLines(const std::filesystem::path& log)
{
    std::vector<std::size_t> numbers;
    std::ifstream in(log, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("line ", 0) == 0)
            numbers.push_back(std::strtoul(line.c_str() + 5, nullptr, 10));
    }
    return numbers;
}

} // namespace

std::vector<std::size_t> RerurivEngineWrapper::ImportBatch(std::u16string_view dictionary, std::string_view lines)
{
    const std::string base = LibraryBaseName(dictionary), fileBase = LibraryFileBaseName(dictionary);
    base::CriticalSectionLock own(lock_);
    // Declared after the lock, both files are deleted before it is released, on a throw as well as
    // on return.
    const BatchFile work(folders_.temp, fileBase, ".TMP"), log(folders_.temp, fileBase, ".LOG");
    WriteCommitted(work.Path(), lines);
    // A failure here throws outside the try block, so close is called only for a batch that was
    // opened.
    Check(L().mt_udic_batch_file_init(1, 0, work.Path().c_str(), base.c_str(), log.Path().c_str(), 0));
    int status = 0;
    try {
        Check(L().mt_udic_batch_file_process_data(1, -1, &status));
    } catch (...) {
        // Check has already stored the library's last error in the exception, so closing cannot
        // replace it. The result of close is ignored for the same reason: the first failure is the
        // one reported.
        L().mt_udic_batch_file_close(1);
        throw;
    }
    L().mt_udic_batch_file_close(1);
    return RefusedLines(log.Path());
}

} // namespace jaen
