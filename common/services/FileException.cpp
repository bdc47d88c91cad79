/*
 * Builds the file exceptions and translates between the two error numberings they carry.
 * RaiseFileError goes from a C-runtime number to an exception class, and RuntimeErrorOf goes from
 * a system code to a C-runtime number. Code that starts with a system code chains them,
 * RuntimeErrorOf first.
 */
#include "common/services/FileException.h"

#include "platform/base/FileError.h"
#include "platform/base/HResult.h"

#include <cerrno>
#include <cstring>

namespace client {

namespace {

constexpr std::size_t kMaxDisplayPath = 260;

std::string Describe(const std::filesystem::path& path, int runtimeError)
{
    std::string message = "file error";
    // Zero stands for no known runtime error, and its strerror text would only mislead, so the
    // message then has just the path, as in "file error (a.txt)".
    if (runtimeError != 0)
        message += std::string(": ") + std::strerror(runtimeError);
    if (!path.empty())
        message += " (" + path.string() + ")";
    return message;
}

} // namespace

// The base class is initialised before the members, so Describe still sees the path before it is
// moved into path_.
FileException::FileException(std::filesystem::path path, int runtimeError, DWORD systemError)
    : std::runtime_error(Describe(path, runtimeError)),
      path_(std::move(path)),
      runtimeError_(runtimeError),
      systemError_(systemError)
{
}

std::u16string FileException::DisplayPath() const
{
    std::u16string text = path_.u16string();
    // A path of exactly 260 UTF-16 units stays whole; one of 261 becomes 257 units and three dots.
    if (text.size() > kMaxDisplayPath)
        text = text.substr(0, kMaxDisplayPath - 3) + u"...";
    return text;
}

FileAccessDenied::FileAccessDenied(std::filesystem::path path, DWORD systemError)
    : FileException(std::move(path), kRuntimeAccessDenied, systemError)
{
}

TooManyFilesOpened::TooManyFilesOpened(std::filesystem::path path, DWORD systemError)
    : FileException(std::move(path), kRuntimeTooManyOpenFiles, systemError)
{
}

FileNoSpaceError::FileNoSpaceError(std::filesystem::path path, DWORD systemError)
    : FileException(std::move(path), kRuntimeNoSpace, systemError)
{
}

CorruptFile::CorruptFile(std::filesystem::path path) : FileException(std::move(path)) {}

FileWriteError::FileWriteError(std::filesystem::path path, int runtimeError)
    : FileException(std::move(path), runtimeError)
{
}

// Carries no error numbers, and is also caught by handlers for FileWriteError.
FileFlushError::FileFlushError(std::filesystem::path path) : FileWriteError(std::move(path), 0) {}

void RaiseFileError(const std::filesystem::path& path, int runtimeError)
{
    const DWORD systemError = base::Win32ErrorFromErrno(runtimeError);
    switch (runtimeError) {
    case kRuntimeAccessDenied: throw FileAccessDenied(path, systemError);
    case kRuntimeTooManyOpenFiles: throw TooManyFilesOpened(path, systemError);
    case kRuntimeNoSpace: throw FileNoSpaceError(path, systemError);
    default: throw FileException(path, runtimeError, systemError);
    }
}

int RuntimeErrorOf(DWORD systemError)
{
    // Several codes share one number: a sharing violation becomes EACCES, which RaiseFileError
    // throws as FileAccessDenied. The exception's system code is then derived from EACCES, so the
    // original code is not kept.
    switch (systemError) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND: return ENOENT;
    case ERROR_PATH_NOT_FOUND: return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_DISK_FULL: return ENOSPC;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_INVALID_NAME: return ENAMETOOLONG;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    // Unlisted codes must not become 0, which would read as success.
    default: return EIO;
    }
}

} // namespace client
