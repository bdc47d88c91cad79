// The client's hold on an engine's preferences object: named string preferences read and
// written through ITranslationPreferences2, and the numbered lists among them ("Dictionary_0",
// "Dictionary_1", ...), which end at the first empty value.
#pragma once

#include "engine/enja/TranslationInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>
#include <vector>

namespace client {

class ITranslationPreferences2Helper {
public:
    // Holds the object and, when it offers one, its ITranslationPreferences2.
    explicit ITranslationPreferences2Helper(IUnknown* preferences);

    // The value, or "" when the preference is not set (the engine's E_INVALIDARG). Throws
    // E_NOINTERFACE without ITranslationPreferences2 and any other failing HRESULT.
    std::u16string GetPreference(std::u16string_view name) const;
    // The same in code page 932; every failure gives "".
    std::string GetPreference(std::string_view name) const;

    // Throws E_NOINTERFACE without ITranslationPreferences2 and a failing HRESULT.
    void SetPreference(std::u16string_view name, std::u16string_view value) const;
    void SetPreference(std::string_view name, std::string_view value) const;

    // The values named prefix0, prefix1, ... up to the first empty one; a failing read ends
    // the list too.
    std::vector<std::u16string> ReadNumberedList(std::string_view prefix) const;
    // The dictionary list, "Dictionary_" numbered.
    std::vector<std::u16string> GetDictionaries() const;

protected:
    // The held interface; null when the object does not offer it.
    ITranslationPreferences2* Interface() const { return preferences_.Get(); }

private:
    com::ComPtr<IUnknown> object_;
    com::ComPtr<ITranslationPreferences2> preferences_;
};

// The preferences' dictionary list in code page 932.
std::vector<std::string> GetDictionaryNames(IUnknown* preferences);

} // namespace client
