// The dictionary browser's automation object as its clients hold it: the object and its two
// application interfaces (either may be missing). Each operation uses the newer interface when
// held, else the older one where there is an older form; it throws E_NOINTERFACE when neither
// serves it and a failing call's HRESULT.
#pragma once

#include "client/engine/DictionaryBrowserInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>

namespace client {

class DictionaryBrowserApplicationRef {
public:
    DictionaryBrowserApplicationRef() = default;
    // Holds the object and asks it for both interfaces.
    explicit DictionaryBrowserApplicationRef(IUnknown* browser);

    IUnknown* Object() const { return object_.Get(); }

    // Shows and activates the browser window.
    void Show();
    // The browser uses these preferences for its dictionaries.
    void PutTranslationPreferences(IDispatch* preferences);
    // Shows the entries that match the entry object; the older browser looks up the entry's
    // one "MatchAllInflectionNames" source form (E_INVALIDARG when there is not exactly one).
    void LookupMatchingObject(IDispatch* entry);
    // Opens the entry editor on the entry (newer browser only).
    void EditOrAddEntry(IDispatch* entry, const std::u16string& sourceDictionary,
                        const std::u16string& targetDictionary);

private:
    com::ComPtr<IUnknown> object_;
    com::ComPtr<IDictionaryBrowserApplication> first_;
    com::ComPtr<IDictionaryBrowserApplication2> second_;
};

} // namespace client
