// An open file as the suite's file functions hand it out: opened with a C-runtime open
// mode ("rb", "r+b", "w+b", "a"; "x" to create a file that must not exist, "c" for a
// flush that commits to disk) and a sharing mode that other opens of the file respect.
// Every failure of the system throws the FileException that RaiseFileError chooses.
#pragma once

#include "common/services/FileException.h"
#include "platform/base/File.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace client {

// Sharing modes, with the run-time library's values: what other opens are denied.
inline constexpr int kShareDenyReadWrite = 0x10;
inline constexpr int kShareDenyWrite = 0x20;
inline constexpr int kShareDenyRead = 0x30;
inline constexpr int kShareDenyNone = 0x40;

class FileStream {
public:
    // Throws a FileException when the system refuses the open and std::invalid_argument
    // for a mode or sharing mode it does not know.
    FileStream(const std::filesystem::path& path, std::string_view mode, int shareMode = kShareDenyNone);

    // Reads up to `size` bytes at the current position; the count read, 0 at the end.
    std::size_t Read(void* buffer, std::size_t size);
    // Writes all bytes at the current position, or at the end in append mode.
    void Write(const void* data, std::size_t size);

    enum class Origin { Begin, Current, End };
    std::uint64_t Seek(std::int64_t offset, Origin origin = Origin::Begin);
    std::uint64_t Tell() const;
    std::uint64_t Size() const;

    // Nothing is buffered, so flushing only commits, and only in a "c" mode.
    void Flush();
    // Forces everything written onto the disk.
    void Commit();

    // Locks bytes [offset, offset + length) for this open file without waiting, as a
    // Windows handle holds its locks: false when another open of the file, in this process
    // or another, holds a conflicting lock. Shared locks admit each other. The locks go
    // with this stream and with nothing else that has the file open.
    bool LockRange(std::uint64_t offset, std::uint64_t length, bool exclusive = true);
    void UnlockRange(std::uint64_t offset, std::uint64_t length);

    bool CanRead() const noexcept { return canRead_; }
    bool CanWrite() const noexcept { return canWrite_; }
    const std::filesystem::path& Path() const { return file_.Path(); }

private:
    struct Mode;
    static Mode ParseMode(std::string_view mode);
    FileStream(const std::filesystem::path& path, const Mode& mode, int shareMode);

    base::File file_;
    bool canRead_;
    bool canWrite_;
    bool append_;
    bool commitOnFlush_;
};

} // namespace client
