#include "platform/ui/Exceptions.h"

namespace ui {

FileException::FileException(Cause cause, DWORD osError, std::filesystem::path fileName,
                             std::optional<QString> message)
    : cause(cause), osError(osError), fileName(std::move(fileName)), message_(std::move(message))
{
}

FileException FileException::FromFileError(const base::FileError& error)
{
    return FileException(CauseFromOsError(error.Win32Code()), error.Win32Code(), error.Path());
}

FileException::Cause FileException::CauseFromOsError(DWORD osError)
{
    switch (osError) {
    case ERROR_SUCCESS:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return genericException;
    }
}

} // namespace ui
