/*
 * Makes a new locator object for each creation request and turns an allocation failure into an
 * HRESULT, since no C++ exception may cross the COM boundary.
 */
#include "locator/LocatorClassFactory.h"

#include "engine/server/ServerLock.h"
#include "locator/TranslationEngineLocator.h"

namespace locator {

HRESULT LocatorClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object)
{
    try {
        return TranslationEngineLocator::Instantiate(outer, riid, object);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT LocatorClassFactory::LockServer(BOOL lock)
{
    if (lock != FALSE)
        server::LockServer();
    else
        server::UnlockServer();
    return S_OK;
}

} // namespace locator
