/*
 * Wraps a POSIX descriptor for data and a second one for locks, giving files Windows-style
 * sharing. Opening goes in a fixed order: open the file, open the lock descriptor, place and check
 * the share markers, and only then truncate. Share markers and user byte ranges are locks on the
 * same lock descriptor, so closing it drops them together. Failed system calls become FileError
 * through errno, and interrupted reads and writes are retried. The functions at the end convert
 * between system clock times and Windows file times.
 */
#include "platform/base/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace base {

namespace {

// Share modes are kept as shared byte-range locks on four marker bytes far beyond any
// real data: one for each access a handle holds and one for each access it denies.
// Taking a shared lock never blocks another shared lock; whether another handle holds a
// marker is asked with a test for an exclusive lock, which ignores the asker's own locks.
constexpr off_t kMarkerBase = std::numeric_limits<off_t>::max() - 8;
// The two "has" and two "denies" markers are one byte each and must keep the same meaning in every
// program that shares the files.
constexpr off_t kHasRead = kMarkerBase + 0;
constexpr off_t kHasWrite = kMarkerBase + 1;
constexpr off_t kDeniesRead = kMarkerBase + 2;
constexpr off_t kDeniesWrite = kMarkerBase + 3;

struct flock RangeLock(short type, off_t start, off_t length)
{
    // Zeroing matters: the F_OFD commands require l_pid to be 0.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}

bool SetLock(int fd, short type, off_t start, off_t length)
{
    struct flock lock = RangeLock(type, start, length);
    // F_OFD locks belong to the open file description, not the process, so two File objects in one
    // process conflict as two programs would, and closing one leaves the other's locks alone.
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool HeldByAnother(int fd, off_t marker)
{
    struct flock lock = RangeLock(F_WRLCK, marker, 1);
    // The kernel overwrites l_type with F_UNLCK when nothing conflicts, and otherwise describes
    // the conflicting lock.
    return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Keeps user byte ranges clear of the share-mode markers.
off_t ClampLength(std::uint64_t offset, std::uint64_t length)
{
    const auto limit = static_cast<std::uint64_t>(kMarkerBase);
    // A result of 0 means there is nothing to lock. It must not reach fcntl, where length 0 means
    // "to the end of the file and beyond" and would cover the markers. A range starting 10 bytes
    // below the limit with length 100 is cut to 10.
    if (offset >= limit)
        return 0;
    return static_cast<off_t>(std::min(length, limit - offset));
}

int OpenFlags(FileAccess access, FileDisposition disposition)
{
    int flags = O_CLOEXEC;
    switch (access) {
    case FileAccess::Read: flags |= O_RDONLY; break;
    case FileAccess::Write: flags |= O_WRONLY; break;
    case FileAccess::ReadWrite: flags |= O_RDWR; break;
    }
    // Truncation is left out of the flags on purpose: O_TRUNC would empty the file before the
    // share check could refuse the open.
    switch (disposition) {
    case FileDisposition::OpenExisting:
    case FileDisposition::TruncateExisting: break;
    case FileDisposition::CreateNew: flags |= O_CREAT | O_EXCL; break;
    case FileDisposition::CreateAlways:
    case FileDisposition::OpenAlways: flags |= O_CREAT; break;
    }
    return flags;
}

bool Has(FileAccess access, FileAccess bit)
{
    // The access values are bits: ReadWrite (3) contains both Read (1) and Write (2).
    return (static_cast<int>(access) & static_cast<int>(bit)) != 0;
}

} // namespace

File::File(const std::filesystem::path& path, FileAccess access, FileShare share, FileDisposition disposition)
    : path_(path)
{
    fd_ = ::open(path.c_str(), OpenFlags(access, disposition), 0666);
    if (fd_ < 0)
        throw FileError::FromErrno(path, "cannot open");
    try {
        OpenLockDescriptor();
        TakeShareLocks(access, share);
        // Runs only once the share locks are held, so an open that is refused leaves the contents
        // alone. The handle needs write access for this to succeed.
        if (disposition == FileDisposition::CreateAlways || disposition == FileDisposition::TruncateExisting)
            Truncate(0);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the descriptors
        // are closed here.
        Close();
        throw;
    }
}

// Locks are taken through a second descriptor of this handle's own, open for reading and
// writing where the file allows it, so that both shared and exclusive locks can be taken
// whatever access the handle itself has.
void File::OpenLockDescriptor()
{
    lockFd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (lockFd_ < 0)
        lockFd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0)
        throw FileError::FromErrno(path_, "cannot open");
}

void File::TakeShareLocks(FileAccess access, FileShare share)
{
    const bool reads = Has(access, FileAccess::Read);
    const bool writes = Has(access, FileAccess::Write);
    const bool deniesRead = (share & FileShareRead) == 0;
    const bool deniesWrite = (share & FileShareWrite) == 0;

    // Own markers go up before others' are tested. Two programs opening at once then see each
    // other and at least one fails; testing first could let both through.
    const struct { bool take; off_t marker; } takes[] = {
        {reads, kHasRead}, {writes, kHasWrite}, {deniesRead, kDeniesRead}, {deniesWrite, kDeniesWrite}};
    for (const auto& t : takes)
        if (t.take && !SetLock(lockFd_, F_RDLCK, t.marker, 1))
            throw FileError::FromErrno(path_, "cannot lock");

    // Each access is tested against its denial and each denial against its access. If one handle
    // reads and shares only reading, it holds kHasRead and kDeniesWrite; a second opener wanting
    // to write finds kDeniesWrite and gets ERROR_SHARING_VIOLATION.
    const struct { bool test; off_t marker; } conflicts[] = {
        {reads, kDeniesRead}, {writes, kDeniesWrite}, {deniesRead, kHasRead}, {deniesWrite, kHasWrite}};
    for (const auto& c : conflicts)
        if (c.test && HeldByAnother(lockFd_, c.marker))
            throw FileError(ERROR_SHARING_VIOLATION, path_,
                            "cannot open " + path_.string() + ": it is in use by another program");
}

File::~File() { Close(); }

File::File(File&& other) noexcept : fd_(other.fd_), lockFd_(other.lockFd_), path_(std::move(other.path_))
{
    // The source gives up its descriptors, so its destructor closes nothing and the locks stay
    // with the new owner.
    other.fd_ = -1;
    other.lockFd_ = -1;
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        // Releases this handle's own file and locks before taking over the other's.
        Close();
        fd_ = other.fd_;
        lockFd_ = other.lockFd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
        other.lockFd_ = -1;
    }
    return *this;
}

void File::Close() noexcept
{
    if (lockFd_ >= 0)
        ::close(lockFd_); // closing the lock descriptor releases its share and range locks
    if (fd_ >= 0)
        ::close(fd_);
    // Resetting to -1 makes a second Close harmless.
    fd_ = -1;
    lockFd_ = -1;
}

std::size_t File::Read(void* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        // A short count is returned as it is; unlike ReadAt, this does not go on to fill the
        // buffer.
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw FileError::FromErrno(path_, "cannot read");
    }
}

void File::Write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    // The system may accept only part of the data, so the loop goes on with the rest. If it
    // throws, an unknown part may already be written.
    while (size > 0) {
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::FromErrno(path_, "cannot write");
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

std::size_t File::ReadAt(std::uint64_t offset, void* buffer, std::size_t size)
{
    // Reads by offset, leaving the position that Read, Write and Seek use unchanged.
    const std::optional<std::size_t> done = ReadFullyAt(fd_, offset, buffer, size);
    if (!done)
        throw FileError::FromErrno(path_, "cannot read");
    return *done;
}

void File::WriteAt(std::uint64_t offset, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::pwrite(fd_, bytes, size, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::FromErrno(path_, "cannot write");
        }
        bytes += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
}

std::uint64_t File::Seek(std::int64_t offset, Origin origin)
{
    const int whence = origin == Origin::Begin ? SEEK_SET : origin == Origin::Current ? SEEK_CUR : SEEK_END;
    const off_t at = ::lseek(fd_, static_cast<off_t>(offset), whence);
    if (at < 0)
        throw FileError::FromErrno(path_, "cannot seek in");
    return static_cast<std::uint64_t>(at);
}

std::uint64_t File::Position() const
{
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0)
        throw FileError::FromErrno(path_, "cannot seek in");
    return static_cast<std::uint64_t>(at);
}

std::uint64_t File::Size() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw FileError::FromErrno(path_, "cannot read the size of");
    return static_cast<std::uint64_t>(st.st_size);
}

void File::Truncate(std::uint64_t size)
{
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
        throw FileError::FromErrno(path_, "cannot set the length of");
}

void File::Commit()
{
    // Covers the file's data and length, but not its entry in the folder.
    if (::fsync(fd_) != 0)
        throw FileError::FromErrno(path_, "cannot commit");
}

bool File::LockRange(std::uint64_t offset, std::uint64_t length, bool exclusive)
{
    const off_t len = ClampLength(offset, length);
    if (len == 0)
        return true;
    if (SetLock(lockFd_, exclusive ? F_WRLCK : F_RDLCK, static_cast<off_t>(offset), len))
        return true;
    // These two errno values mean another handle holds a conflicting lock, which is an answer and
    // not an error. An exclusive lock on a read-only lock descriptor fails differently and throws.
    if (errno == EAGAIN || errno == EACCES)
        return false;
    throw FileError::FromErrno(path_, "cannot lock a range of");
}

void File::UnlockRange(std::uint64_t offset, std::uint64_t length)
{
    const off_t len = ClampLength(offset, length);
    if (len != 0 && !SetLock(lockFd_, F_UNLCK, static_cast<off_t>(offset), len))
        throw FileError::FromErrno(path_, "cannot unlock a range of");
}

namespace {

std::chrono::system_clock::time_point FromTimespec(const timespec& ts)
{
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(ts.tv_sec) +
                                                                        std::chrono::nanoseconds(ts.tv_nsec)));
}

} // namespace

std::chrono::system_clock::time_point File::ModificationTime() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw FileError::FromErrno(path_, "cannot read the time of");
    return FromTimespec(st.st_mtim);
}

void File::SetModificationTime(std::chrono::system_clock::time_point when)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    times[1].tv_nsec = static_cast<long>(ns % 1'000'000'000);
    // Division rounds towards zero, but futimens wants nanoseconds from 0 to 999,999,999. Half a
    // second before 1970 gives 0 s and -500,000,000 ns, corrected to -1 s and 500,000,000 ns.
    if (times[1].tv_nsec < 0) {
        times[1].tv_nsec += 1'000'000'000;
        times[1].tv_sec -= 1;
    }
    if (::futimens(fd_, times) != 0)
        throw FileError::FromErrno(path_, "cannot set the time of");
}

std::optional<std::size_t> ReadFullyAt(int descriptor, std::uint64_t offset, void* buffer, std::size_t size)
{
    std::size_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < size) {
        const ssize_t n = ::pread(descriptor, bytes + done, size - done, static_cast<off_t>(offset + done));
        // The file ended early; the count so far is a success, not an error.
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // errno is still pread's, ready for the caller; bytes already read are not reported.
            return std::nullopt;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::chrono::system_clock::time_point FileModificationTime(const std::filesystem::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw FileError::FromErrno(path, "cannot read the time of");
    return FromTimespec(st.st_mtim);
}

namespace {
// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kFileTimeUnixEpoch = 116444736000000000;
using FileTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
} // namespace

std::uint64_t ToFileTime(std::chrono::system_clock::time_point when)
{
    // One second after the start of 1970 is 10,000,000 ticks, giving 116444736010000000. Anything
    // finer than 100 ns is dropped.
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<FileTimeTicks>(when.time_since_epoch()).count() + kFileTimeUnixEpoch);
}

std::chrono::system_clock::time_point FromFileTime(std::uint64_t fileTime)
{
    // Subtracts as signed numbers, so times before 1970 come out negative instead of wrapping.
    const FileTimeTicks sinceUnix(static_cast<std::int64_t>(fileTime) - kFileTimeUnixEpoch);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceUnix));
}

} // namespace base
