// The STGM_* flags of an open or create call as this layer reads them.
#pragma once

#include "platform/base/Types.h"

namespace storage {

// Throws StorageError(STG_E_INVALIDFLAG) for an access or sharing value that does not
// exist, and for flags this layer does not carry out (conversion, delete-on-release,
// simple and single-writer modes).
void CheckMode(DWORD mode);

bool CanRead(DWORD mode);
bool CanWrite(DWORD mode);
bool IsTransacted(DWORD mode);
bool Creates(DWORD mode);

} // namespace storage
