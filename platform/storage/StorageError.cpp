/*
 * Translates failed file operations into storage errors, choosing the result code from the Win32
 * code and keeping the message text.
 */
#include "platform/storage/StorageError.h"

namespace storage {

namespace {

// Several Win32 codes may share one storage code: an invalid name is reported as a path not found.
// Codes not listed yield `otherwise`, which is STG_E_READFAULT when the reader loads a file.
HRESULT StorageCode(DWORD win32Code, HRESULT otherwise)
{
    switch (win32Code) {
    case ERROR_FILE_NOT_FOUND: return STG_E_FILENOTFOUND;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return STG_E_PATHNOTFOUND;
    case ERROR_ACCESS_DENIED: return STG_E_ACCESSDENIED;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return STG_E_FILEALREADYEXISTS;
    case ERROR_SHARING_VIOLATION: return STG_E_SHAREVIOLATION;
    case ERROR_LOCK_VIOLATION: return STG_E_LOCKVIOLATION;
    case ERROR_TOO_MANY_OPEN_FILES: return STG_E_TOOMANYOPENFILES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return STG_E_INSUFFICIENTMEMORY;
    case ERROR_DISK_FULL: return STG_E_MEDIUMFULL;
    case ERROR_READ_FAULT: return STG_E_READFAULT;
    default: return otherwise;
    }
}

} // namespace

StorageError StorageError::FromFileError(const base::FileError& error, HRESULT otherwise)
{
    return StorageError(StorageCode(error.Win32Code(), otherwise), error.what());
}

} // namespace storage
