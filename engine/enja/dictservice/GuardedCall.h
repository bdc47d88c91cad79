// Runs the body of an object-boundary method: S_OK when it returns, the HRESULT it
// throws as it stands, E_FAIL for any other exception.
#pragma once

#include "platform/base/HResult.h"

namespace enja {

template <class Body>
HRESULT GuardedCall(Body&& body) noexcept
{
    try {
        body();
        return S_OK;
    } catch (HRESULT hr) {
        return hr;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace enja
