// Key and value names as the registry compares and checks them: Windows' upcasing, the
// splitting of key paths at backslashes and the limits on names. Internal to the registry.
#pragma once

#include "platform/base/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace registry {

// The name upcased as Windows compares registry names: each UTF-16 unit outside the
// surrogates mapped to its simple uppercase when that is one unit too (full-width letters
// included); surrogates and characters without such an uppercase stay.
std::u16string UpcaseName(std::u16string_view name);

// Splits a key path at its backslashes into `segments`. An empty path gives no segment.
// ERROR_INVALID_PARAMETER for an empty segment, a segment over 255 units or a NUL.
LONG SplitKeyPath(std::u16string_view path, std::vector<std::u16string_view>& segments);

// ERROR_INVALID_PARAMETER for a value name over 16,383 units or holding a NUL.
LONG CheckValueName(std::u16string_view name);

// A zero-terminated UTF-16 string as a view; null gives the empty view.
std::u16string_view ViewOf(const char16_t* s);

} // namespace registry
