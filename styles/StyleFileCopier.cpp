/*
 * Works through a list of copies with one Copier, which lives for a single call and carries the
 * byte counts, the buffer and the outcome from file to file. Each source is opened and checked,
 * then read chunk by chunk into a temporary file that takes the target's name at the end. A step
 * that fails returns false with the outcome filled in or the cause still in errno, and CopyOne
 * tells these apart. Finding and deleting files share no state with the copying.
 */
#include "styles/StyleFileCopier.h"

#include "styles/CaseBlindNames.h"
#include "styles/StyleFilePaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace styles {

namespace {

constexpr std::size_t kChunk = 1 << 20;

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        // Close() leaves -1 behind, so a descriptor already closed is not closed again when its
        // number may belong to another file.
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now; false with errno set when the close fails.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

class Copier {
public:
    Copier(const std::vector<FileCopy>& copies, const CopyProgress& progress) : copies_(copies), progress_(progress)
    {
        for (const FileCopy& copy : copies_) {
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(copy.source, error);
            // A source whose size cannot be read adds 0 and does not stop the run; opening it
            // later decides whether its copy fails.
            total_ += error ? 0 : size;
        }
    }

    CopyOutcome Run()
    {
        for (const FileCopy& copy : copies_) {
            if (!CopyOne(copy))
                break;
            outcome_.written.push_back(copy.target);
        }
        return std::move(outcome_);
    }

private:
    // The error comes in by value because the assignments here may change errno before its text is
    // made.
    bool Fail(const std::filesystem::path& file, int error)
    {
        outcome_.failedFile = file;
        outcome_.reason = std::strerror(error);
        return false;
    }

    bool Tell()
    {
        if (progress_ && !progress_(copied_, total_))
            outcome_.aborted = true;
        return !outcome_.aborted;
    }

    bool CopyOne(const FileCopy& copy)
    {
        // Asked here too, so that an abort is noticed between empty files, which have no chunks to
        // report.
        if (!Tell())
            return false;
        Descriptor source(::open(copy.source.c_str(), O_RDONLY | O_CLOEXEC));
        if (source.Get() < 0)
            return Fail(copy.source, errno);
        struct stat status {};
        if (::fstat(source.Get(), &status) != 0)
            return Fail(copy.source, errno);
        if (!S_ISREG(status.st_mode))
            return Fail(copy.source, EISDIR);
        // The temporary file sits in the target's folder because rename cannot cross file systems.
        // For Law.dic the template is .Law.dic.XXXXXX, and mkostemp writes the real name into the
        // string itself.
        std::string part = (copy.target.parent_path() / ("." + copy.target.filename().string() + ".XXXXXX")).string();
        Descriptor target(::mkostemp(part.data(), O_CLOEXEC));
        if (target.Get() < 0)
            return Fail(copy.target, errno);
        // Closing is part of the test, since a delayed write error may show up only there, and it
        // must come before the rename.
        const bool whole = CopyContents(source.Get(), target.Get(), copy) && target.Close();
        // Only a failed fchmod or close passes this test, its cause still in errno. A read or
        // write error has already named its file, and an abort is no failure.
        if (!whole && outcome_.failedFile.empty() && !outcome_.aborted)
            Fail(copy.target, errno);
        if (whole && ::rename(part.c_str(), copy.target.c_str()) == 0)
            return true;
        if (whole)
            Fail(copy.target, errno);
        ::unlink(part.c_str());
        return false;
    }

    bool CopyContents(int source, int target, const FileCopy& copy)
    {
        buffer_.resize(kChunk);
        for (;;) {
            const ssize_t got = ::read(source, buffer_.data(), buffer_.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return Fail(copy.source, errno);
            // At the end of the source the file still has mkostemp's owner-only permissions, so it
            // gets those of an ordinary new file: with a mask of 022, 0644.
            if (got == 0)
                return ::fchmod(target, 0666 & ~CurrentMask()) == 0;
            if (!WriteAll(target, static_cast<std::size_t>(got)))
                return Fail(copy.target, errno);
            copied_ += static_cast<std::uintmax_t>(got);
            if (!Tell())
                return false;
        }
    }

    bool WriteAll(int target, std::size_t size)
    {
        std::size_t done = 0;
        while (done < size) {
            // A write may take fewer bytes than asked: if 600 of 1000 go out, the next round
            // offers the 400 from offset 600.
            const ssize_t put = ::write(target, buffer_.data() + done, size - done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                errno = put == 0 ? ENOSPC : errno;
                return false;
            }
            done += static_cast<std::size_t>(put);
        }
        return true;
    }

    // The process's file-creation mask, which a new file's permissions keep to.
    static mode_t CurrentMask()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }

    const std::vector<FileCopy>& copies_;
    const CopyProgress& progress_;
    std::uintmax_t total_ = 0;
    std::uintmax_t copied_ = 0;
    std::vector<char> buffer_;
    CopyOutcome outcome_;
};

} // namespace

CopyOutcome CopyFiles(const std::vector<FileCopy>& copies, const CopyProgress& progress)
{
    return Copier(copies, progress).Run();
}

std::vector<std::filesystem::path> FilesNamedInFolder(const std::filesystem::path& folder,
                                                      const std::vector<std::u16string>& names)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const std::u16string name = item.path().filename().u16string();
        const bool named = std::any_of(names.begin(), names.end(),
                                       [&](const std::u16string& wanted) { return NamesEqualIgnoringCase(name, wanted); });
        if (named && FileExists(item.path()))
            found.push_back(item.path());
    }
    return found;
}

bool DeleteFiles(const std::vector<std::filesystem::path>& paths)
{
    bool all = true;
    for (const std::filesystem::path& path : paths) {
        std::error_code error;
        // A path that is already gone sets no error and counts as removed. A failure does not keep
        // the later paths from being tried, and an empty list gives true.
        std::filesystem::remove(path, error);
        all = all && !error;
    }
    return all;
}

} // namespace styles
