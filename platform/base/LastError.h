// The calling thread's last system error code, set by the Windows-shaped helpers
// (conversion functions, file helpers) that report failure through a return value.
#pragma once

#include "platform/base/Types.h"

DWORD GetLastError();
void SetLastError(DWORD code);
