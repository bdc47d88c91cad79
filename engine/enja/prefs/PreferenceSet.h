// How the engine reads and writes a preference set, its own or a client's: by name, in the
// ANSI code page, a missing name reading as the empty string; numbers as decimal integers
// ("on" when non-zero). Every other failure is thrown as its HRESULT, and a set without
// ITranslationPreferences2 as E_NOINTERFACE.
#pragma once

#include "common/services/TranslationPreferencesHelper.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace enja {

// The decimal number at the start of a value: leading blanks, an optional sign and the
// digits that follow; a value that does not start that way gives 0, and one beyond the
// range of 32 bits gives the nearest end of the range.
std::int32_t PreferenceNumber(std::string_view value);

class PreferenceSet {
public:
    explicit PreferenceSet(IUnknown* preferences) : preferences_(preferences) {}

    std::string GetString(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    void Put(std::string_view name, std::string_view value) const;

private:
    client::ITranslationPreferences2Helper preferences_;
};

} // namespace enja
