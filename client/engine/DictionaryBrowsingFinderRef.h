// An engine object asked for its dictionary browsing service: the object that browses, and
// edits the user dictionaries of, the dictionaries a preferences object names.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"

#include "platform/com/ComPtr.h"

namespace client {

class DictionaryBrowsingFinderRef {
public:
    DictionaryBrowsingFinderRef() = default;
    // Holds the engine and queries it for IDictionaryBrowsingFinder.
    explicit DictionaryBrowsingFinderRef(IUnknown* engine);

    explicit operator bool() const { return static_cast<bool>(finder_); }

    // The browsing object over the dictionaries of `preferences`. Throws E_NOINTERFACE when
    // the engine lacks the interface, and the engine's failing HRESULT.
    com::ComPtr<IDispatch> GetDictionaryBrowsingInterface(IDispatch* preferences) const;

private:
    com::ComPtr<IDictionaryBrowsingFinder> finder_;
};

} // namespace client
