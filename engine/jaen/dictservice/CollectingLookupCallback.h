// The engine's own look-up callback (DictionaryBrowserLookupResultCallback): it keeps every
// entry a look-up delivers, with a reference of its own, and sets its done event at the
// ending call. Its owner waits for the event and only then reads the entries; the event
// orders the look-up thread's writes before the owner's reads.
#pragma once

#include "engine/jaen/XQJETranslationEngineLib.h"
#include "platform/base/Event.h"
#include "platform/com/ComObject.h"

#include <vector>

namespace jaen {

class DictionaryBrowserLookupResultCallback final
    : public com::ComObject<DictionaryBrowserLookupResultCallback, IDictionaryBrowsingLookupResultCallback> {
public:
    DictionaryBrowserLookupResultCallback() { entries_.reserve(10000); }

    // Keeps a non-null item (E_OUTOFMEMORY, which stops the look-up, when it cannot); a null
    // one sets the done event.
    IDictionaryBrowsingLookupResultCallback_METHODS

    base::Event& Done() { return done_; }
    // The entries in delivery order; read only after Done() is set.
    const std::vector<com::ComPtr<IDispatch>>& Entries() const { return entries_; }

private:
    base::Event done_{base::Event::ResetMode::Manual};
    std::vector<com::ComPtr<IDispatch>> entries_;
};

} // namespace jaen
