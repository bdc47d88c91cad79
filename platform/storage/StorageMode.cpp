/*
 * Validates STGM mode words and answers questions about them by masking out the field concerned.
 */
#include "platform/storage/StorageMode.h"

#include "platform/com/Storage.h"
#include "platform/storage/StorageError.h"

namespace storage {

namespace {

constexpr DWORD kAccessMask = 0x3;
constexpr DWORD kShareMask = 0x70;
constexpr DWORD kUnderstood = kAccessMask | kShareMask | STGM_CREATE | STGM_TRANSACTED | STGM_NOSCRATCH | STGM_NOSNAPSHOT;

} // namespace

void CheckMode(DWORD mode)
{
    // Access and sharing are numbers within their masks, not separate flags: 0x12 passes, but 0x13
    // has access 3, above STGM_READWRITE, and is refused.
    if ((mode & ~kUnderstood) != 0 || (mode & kAccessMask) > STGM_READWRITE || (mode & kShareMask) > STGM_SHARE_DENY_NONE)
        throw StorageError(STG_E_INVALIDFLAG, "unsupported storage mode " + std::to_string(mode));
}

bool CanRead(DWORD mode)
{
    // STGM_READ is 0 and cannot be tested as a bit, so reading is allowed unless the access is
    // write-only.
    return (mode & kAccessMask) != STGM_WRITE;
}

bool CanWrite(DWORD mode)
{
    return (mode & kAccessMask) != STGM_READ;
}

bool IsTransacted(DWORD mode)
{
    return (mode & STGM_TRANSACTED) != 0;
}

bool Creates(DWORD mode)
{
    return (mode & STGM_CREATE) != 0;
}

} // namespace storage
