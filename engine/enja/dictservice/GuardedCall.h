// Runs the body of an object-boundary method: S_OK when it returns, the HRESULT it
// throws as it stands, E_OUTOFMEMORY when memory ran out, E_FAIL for any other exception.
#pragma once

#include "platform/base/HResult.h"

#include <new>

namespace enja {

template <class Body>
HRESULT GuardedCall(Body&& body) noexcept
{
    try {
        body();
        return S_OK;
    } catch (HRESULT hr) {
        return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace enja
