/*
 * Has the preferences object clone itself through the interface pointer the base constructor
 * queried, and returns the copy in an owning pointer.
 */
#include "common/services/TranslationPreferencesRef.h"

namespace client {

com::ComPtr<IDispatch> TranslationPreferencesRef::Clone() const
{
    if (!Interface())
        throw HRESULT(E_NOINTERFACE);
    com::ComPtr<IDispatch> copy;
    const HRESULT hr = Interface()->Clone(copy.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    return copy;
}

} // namespace client
