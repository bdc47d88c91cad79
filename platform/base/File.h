// An open file with Windows-style access and share modes. Share modes are advisory
// locks that every File honours: opening fails with ERROR_SHARING_VIOLATION when another
// open handle, in this process or another, denies the access asked for or holds an access
// this open would deny. Byte-range locks belong to the handle that took them.
#pragma once

#include "platform/base/FileError.h"
#include "platform/base/Types.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace base {

enum class FileAccess { Read = 1, Write = 2, ReadWrite = 3 };

// Which accesses other handles may have while this one is open.
enum FileShare : unsigned { FileShareNone = 0, FileShareRead = 1, FileShareWrite = 2, FileShareReadWrite = 3 };

enum class FileDisposition {
    OpenExisting,     // fails when the file does not exist
    CreateNew,        // fails when the file exists (exclusive create)
    CreateAlways,     // creates or truncates
    OpenAlways,       // opens or creates
    TruncateExisting, // opens and truncates; fails when the file does not exist
};

class File {
public:
    // Throws FileError (ERROR_FILE_NOT_FOUND, ERROR_FILE_EXISTS, ERROR_SHARING_VIOLATION, ...).
    File(const std::filesystem::path& path, FileAccess access, FileShare share, FileDisposition disposition);
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Reads up to `size` bytes at the current position; returns the count (0 at the end).
    std::size_t Read(void* buffer, std::size_t size);
    // Writes all `size` bytes at the current position, or throws.
    void Write(const void* data, std::size_t size);
    // Reads `size` bytes at `offset`, fewer only where the file ends; returns the count.
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size);
    void WriteAt(std::uint64_t offset, const void* data, std::size_t size);

    enum class Origin { Begin, Current, End };
    std::uint64_t Seek(std::int64_t offset, Origin origin = Origin::Begin);
    std::uint64_t Position() const;
    std::uint64_t Size() const;

    // Sets the file's length to `size`, cutting or extending it.
    void Truncate(std::uint64_t size);
    // Forces everything written so far onto the disk.
    void Commit();

    // Locks bytes [offset, offset + length) for this handle without waiting; false when
    // another handle holds a conflicting lock. Shared locks admit each other.
    bool LockRange(std::uint64_t offset, std::uint64_t length, bool exclusive = true);
    void UnlockRange(std::uint64_t offset, std::uint64_t length);

    std::chrono::system_clock::time_point ModificationTime() const;
    void SetModificationTime(std::chrono::system_clock::time_point when);

    const std::filesystem::path& Path() const { return path_; }
    int Descriptor() const { return fd_; }

private:
    void Close() noexcept;
    void OpenLockDescriptor();
    void TakeShareLocks(FileAccess access, FileShare share);

    int fd_ = -1;
    int lockFd_ = -1;
    std::filesystem::path path_;
};

// Reads `size` bytes at `offset` of an open descriptor, fewer only where the file ends,
// going on after interrupted and partial reads; the count read, or nothing (errno set) when
// a read fails.
std::optional<std::size_t> ReadFullyAt(int descriptor, std::uint64_t offset, void* buffer, std::size_t size);

// The modification time of a file by path; throws FileError.
std::chrono::system_clock::time_point FileModificationTime(const std::filesystem::path& path);

// A time as Windows file formats store it: 100-nanosecond intervals since 1601-01-01 UTC.
std::uint64_t ToFileTime(std::chrono::system_clock::time_point when);
std::chrono::system_clock::time_point FromFileTime(std::uint64_t fileTime);

} // namespace base
