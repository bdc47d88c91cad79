// How an engine's object methods turn what their bodies throw into their result: a user
// cancellation gives E_ABORT, exhausted memory E_OUTOFMEMORY, a thrown HRESULT itself except
// the one that marks a failure already reported (E_FAIL), anything else E_FAIL.
#pragma once

#include "engine/framework/UserCanceledException.h"
#include "engine/server/TranslationErrorHelper.h"

#include <new>

namespace server {

// The result of the exception being handled, mapped as above.
inline HRESULT HResultOfCurrentException() noexcept
{
    try {
        throw;
    } catch (const framework::UserCanceledException&) {
        return E_ABORT;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (HRESULT hr) {
        return hr == kAlreadyReported ? E_FAIL : hr;
    } catch (...) {
        return E_FAIL;
    }
}

// Runs a method's body: S_OK when it returns, the mapped failure when it throws.
template <class Body>
HRESULT EngineMethod(Body&& body) noexcept
{
    try {
        body();
        return S_OK;
    } catch (...) {
        return HResultOfCurrentException();
    }
}

} // namespace server
