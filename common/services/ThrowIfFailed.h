// The client programs' convention for a failed COM call: its HRESULT is thrown as a signed
// 32-bit value.
#pragma once

#include "platform/base/HResult.h"

namespace client {

inline void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

} // namespace client
