// Object-layer calls that the client programs once looked up at run time, with a fallback
// where the system lacked them. The object layer always has them here.
#pragma once

#include "platform/base/HResult.h"
#include "platform/base/Types.h"

namespace client {

// CoSuspendClassObjects and its result.
HRESULT CoSuspendClassObjectsIfAvailable();
// CoInitializeEx with the apartment model in `flags` (the reserved pointer is not passed on).
HRESULT CoInitializeExIfAvailable(void* reserved, DWORD flags);

} // namespace client
