// The file exceptions of the suite's file library: a failure to open, read, write or flush
// a file, with the file's path, the C-runtime error number and the system error code, and
// the kinds that callers catch by class.
#pragma once

#include "platform/base/Types.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace client {

// C-runtime error numbers that have their own exception class.
inline constexpr int kRuntimeAccessDenied = 13;    // EACCES
inline constexpr int kRuntimeTooManyOpenFiles = 24; // EMFILE
inline constexpr int kRuntimeNoSpace = 28;          // ENOSPC

class FileException : public std::runtime_error {
public:
    explicit FileException(std::filesystem::path path = {}, int runtimeError = 0, DWORD systemError = 0);

    // The whole path; empty when the failure concerns no named file.
    const std::filesystem::path& Path() const noexcept { return path_; }
    // The path as messages show it: at most 260 characters, a longer one cut to its first
    // 257 followed by "...".
    std::u16string DisplayPath() const;
    int RuntimeError() const noexcept { return runtimeError_; }
    DWORD SystemError() const noexcept { return systemError_; }

private:
    std::filesystem::path path_;
    int runtimeError_;
    DWORD systemError_;
};

class FileAccessDenied : public FileException {
public:
    explicit FileAccessDenied(std::filesystem::path path = {}, DWORD systemError = 0);
};

class TooManyFilesOpened : public FileException {
public:
    explicit TooManyFilesOpened(std::filesystem::path path = {}, DWORD systemError = 0);
};

class FileNoSpaceError : public FileException {
public:
    explicit FileNoSpaceError(std::filesystem::path path = {}, DWORD systemError = 0);
};

// A file whose content breaks its format.
class CorruptFile : public FileException {
public:
    explicit CorruptFile(std::filesystem::path path = {});
};

class FileWriteError : public FileException {
public:
    explicit FileWriteError(std::filesystem::path path = {}, int runtimeError = 0);
};

class FileFlushError : public FileWriteError {
public:
    explicit FileFlushError(std::filesystem::path path = {});
};

// Throws the exception of a C-runtime error number: FileAccessDenied for 13,
// TooManyFilesOpened for 24, FileNoSpaceError for 28, FileException otherwise; each
// carries the path and the system error code of that number.
[[noreturn]] void RaiseFileError(const std::filesystem::path& path, int runtimeError);

// The C-runtime error number of a system error code, as the run-time library sets errno
// after a failed system call.
int RuntimeErrorOf(DWORD systemError);

} // namespace client
