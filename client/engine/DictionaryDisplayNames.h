// The names under which dictionaries are shown to the user: the engine's own name for each
// kind of dictionary through its preferences' IDictionaryNameInfo, and, when the engine
// offers none, a name made from the stored one (a bare file name for a built-in system
// dictionary, "The User Dictionary" or "The TMA" in the interface language for the built-in
// user dictionary and translation-memory archive).
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>

namespace client {

// The preferences object's IDictionaryNameInfo. Each look-up gives the engine's name for a
// dictionary in the named interface language, or "" when it fails in any way.
class DictionaryNameInfoRef {
public:
    explicit DictionaryNameInfoRef(IUnknown* preferences);

    explicit operator bool() const { return static_cast<bool>(info_); }

    std::u16string GetPrettySystemDictName(std::u16string_view name, std::u16string_view language) const;
    std::u16string GetPrettyUserDictName(std::u16string_view name, std::u16string_view language) const;
    std::u16string GetPrettyUserTMAName(std::u16string_view name, std::u16string_view language) const;
    std::u16string GetPrettyTechDictName(std::u16string_view name, std::u16string_view language) const;
    std::u16string GetPrettySEFDictName(std::u16string_view name, std::u16string_view language) const;
    std::u16string GetPrettyPreDictName(std::u16string_view name, std::u16string_view language) const;
    std::u16string GetPrettyPostDictName(std::u16string_view name, std::u16string_view language) const;

private:
    using LookUp = HRESULT (IDictionaryNameInfo::*)(BSTR, BSTR, BSTR*);
    std::u16string Ask(LookUp lookUp, std::u16string_view name, std::u16string_view language) const;

    com::ComPtr<IDictionaryNameInfo> info_;
};

// The display name of a stored dictionary name ("builtin://", "file:///" or a path). A
// failing kind test of the engine is thrown.
std::u16string GetDictionaryDisplayName(IUnknown* preferences, std::u16string_view name);
// The same with the name and the answer in code page 932.
std::string GetDictionaryDisplayNameNarrow(IUnknown* preferences, std::string_view name);

} // namespace client
