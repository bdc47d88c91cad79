/*
 * Stores each delivered entry and signals on the null one.
 */
#include "engine/jaen/dictservice/CollectingLookupCallback.h"

#include <new>

namespace jaen {

HRESULT DictionaryBrowserLookupResultCallback::LookupResult(IDispatch* nextItem)
{
    if (nextItem == nullptr) {
        done_.Set();
        return S_OK;
    }
    // Growing the vector can throw, and a C++ exception must not cross a COM call.
    try {
        entries_.emplace_back(nextItem);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

} // namespace jaen
