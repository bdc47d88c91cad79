// The lists that user-dictionary entries carry as texts: a VARIANT array of strings read
// with each element checked, and the semantic atoms of a slot split from and joined into
// the one text a stored entry keeps ("automatic" for a slot with no atoms).
#pragma once

#include "platform/com/Variant.h"

#include <string>
#include <string_view>
#include <vector>

namespace enja {

// The strings of a one-dimensional array (held directly or through VT_BYREF) of VT_BSTR,
// or of VT_VARIANT elements that each hold VT_BSTR (VT_EMPTY reads as the empty string).
// Throws E_INVALIDARG for a value that is no one-dimensional array, DISP_E_BADVARTYPE for
// any other element type, and the failing HRESULT of an array call.
std::vector<std::u16string> SafeArrayToStringVector(const VARIANT& value);

// The words of a code page 932 text, split at ASCII blanks; no atoms when one word is
// "automatic".
std::vector<std::u16string> SplitSemanticAtoms(std::string_view text);
// The atoms joined by single blanks; "automatic" for none.
std::u16string JoinSemanticAtoms(const std::vector<std::u16string>& atoms);

} // namespace enja
