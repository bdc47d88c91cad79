// The class object of `TranslationEngineLocator`: an ordinary (not singleton) class factory,
// so every creation request gets a new locator object with its own list and watcher.
// LockServer counts on the server's lock count.
#pragma once

#include "platform/com/ClassObject.h"
#include "platform/com/ComObject.h"

namespace locator {

class LocatorClassFactory final : public com::ComObject<LocatorClassFactory, IClassFactory> {
public:
    // A new locator object; inside an aggregate only when IID_IUnknown is asked for
    // (CLASS_E_NOAGGREGATION otherwise); E_OUTOFMEMORY; the failure of the interface query.
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT LockServer(BOOL lock) override;
};

} // namespace locator
