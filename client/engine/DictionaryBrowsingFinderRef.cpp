#include "client/engine/DictionaryBrowsingFinderRef.h"

namespace client {

DictionaryBrowsingFinderRef::DictionaryBrowsingFinderRef(IUnknown* engine)
{
    if (engine != nullptr &&
        FAILED(engine->QueryInterface(IID_IDictionaryBrowsingFinder, finder_.ReleaseAndGetVoidAddress())))
        finder_.Reset();
}

com::ComPtr<IDispatch> DictionaryBrowsingFinderRef::GetDictionaryBrowsingInterface(IDispatch* preferences) const
{
    if (!finder_)
        throw E_NOINTERFACE;
    com::ComPtr<IDispatch> browsing;
    const HRESULT hr = finder_->GetDictionaryBrowsingInterface(preferences, browsing.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    return browsing;
}

} // namespace client
