// VARIANT arguments of engine error reports as narrow text (code page 932): a value as
// text, a number named as an HRESULT, and the names of the HRESULTs the clients meet.
#pragma once

#include "platform/com/Variant.h"

#include <string>

namespace client {

// VT_I4 and VT_ERROR as "0x" and lower-case hexadecimal without leading zeros; any other
// value changed to a string, or the empty string when it has no text form.
std::string VariantToString(const VARIANT& value);

// VT_I4 and VT_ERROR as the name of the HRESULT they hold; anything else as VariantToString.
std::string VariantToDisplayString(const VARIANT& value);

// The name of a well-known HRESULT, or its value in the hexadecimal form above.
std::string HResultName(HRESULT hr);

} // namespace client
