// FILETIME's definition for code below the object layer, which defines the same structure
// (platform/com/Descriptions.h); a file includes one of the two.
#pragma once

#include "platform/base/Types.h"

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
