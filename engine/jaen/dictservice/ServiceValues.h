// How the browsing service's methods take and give values: a null BSTR argument is the
// empty text, texts and lists of texts are new BSTRs and BSTR arrays owned by the caller.
// Each maker throws its failure (E_OUTOFMEMORY) so that the method's boundary returns it.
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <span>
#include <string>
#include <string_view>

namespace jaen {

// The characters of a BSTR argument; a null BSTR is the empty text.
inline std::u16string_view TextOf(BSTR text)
{
    return {text == nullptr ? u"" : text, SysStringLen(text)};
}

// Sets `*result` to a new BSTR of the text; E_POINTER for a null result.
void PutText(std::u16string_view text, BSTR* result);
// Sets `*result` to an array of BSTR, lower bound 0, one element per text; the VARIANT is
// left empty on failure. E_POINTER for a null result.
void PutTexts(std::span<const std::u16string> texts, VARIANT* result);

} // namespace jaen
