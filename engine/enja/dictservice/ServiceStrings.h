// The text conversions the dictionary browsing service shares: narrow text is code page
// 932, this system's ANSI code page, so each conversion is one pass with no fixed-size
// buffer; lists of texts cross object boundaries as arrays of BSTR.
#pragma once

#include "platform/base/Types.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <span>
#include <string>
#include <string_view>

namespace enja {

// The characters of a BSTR argument; a null BSTR is the empty string.
inline std::u16string_view TextOf(BSTR text)
{
    return {text == nullptr ? u"" : text, SysStringLen(text)};
}

// Code page 932 text of a wide text; a null text gives the empty string.
std::string NarrowFromWide(const char16_t* text);
std::string NarrowFromWide(std::u16string_view text);
// The wide text of code page 932 text; a null text gives the empty string.
std::u16string WideFromNarrow(const char* text);
std::u16string WideFromNarrow(std::string_view text);
// The text in a code page; 0 is the ANSI code page. An unknown code page throws E_INVALIDARG.
std::string ToNarrowString(std::u16string_view text, UINT codePage = 0);
// "builtin://" followed by the name: how preferences name a built-in dictionary.
std::string ToBuiltinURL(std::string_view name);
// Sets `value` to an array of BSTR with lower bound 0, one element per text; throws the
// failure to build it (E_OUTOFMEMORY).
void StringsToVariantArray(std::span<const std::u16string> texts, VARIANT* value);

} // namespace enja
