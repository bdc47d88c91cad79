/*
 * Builds the exception for failed file operations from errno, pairing a readable message with the
 * matching Windows code.
 */
#include "platform/base/FileError.h"

#include <cerrno>
#include <cstring>

namespace base {

FileError::FileError(DWORD win32Code, std::filesystem::path path, const std::string& what)
    : std::runtime_error(what), win32Code_(win32Code), path_(std::move(path))
{
}

FileError FileError::FromErrno(const std::filesystem::path& path, const std::string& operation)
{
    // Copied first, because building the strings below may change errno.
    const int error = errno;
    // Operation "cannot open" on path "a.txt" with ENOENT gives ERROR_FILE_NOT_FOUND and a message
    // starting "cannot open a.txt: ".
    return FileError(Win32ErrorFromErrno(error), path,
                     operation + " " + path.string() + ": " + std::strerror(error));
}

DWORD Win32ErrorFromErrno(int error)
{
    // Several errno values share one code, so the original cannot be recovered from it; unlisted
    // values become ERROR_GEN_FAILURE.
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EAGAIN: return ERROR_LOCK_VIOLATION;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    default: return ERROR_GEN_FAILURE;
    }
}

} // namespace base
