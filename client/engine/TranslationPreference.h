// One named preference of an engine's preferences object read as text, as the style and
// dictionary programs read single values.
#pragma once

#include "platform/com/Unknown.h"

#include <string>
#include <string_view>

namespace client {

// The value of the preference; "" when it is not set (the engine answers E_INVALIDARG).
// Throws E_NOINTERFACE when the object has no ITranslationPreferences2, and any other
// failing HRESULT of the read.
std::u16string GetTranslationPreference(IUnknown* preferences, std::u16string_view name);

} // namespace client
