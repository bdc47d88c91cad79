/*
 * Converts text between UTF-16 and narrow code pages and packs text lists into VARIANT arrays,
 * turning failures of the array building into thrown HRESULTs.
 */
#include "engine/enja/dictservice/ServiceStrings.h"

#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

#include <stdexcept>

namespace enja {

std::string NarrowFromWide(const char16_t* text)
{
    // The null test must come first: building a string view from a null pointer is undefined.
    return text == nullptr ? std::string() : NarrowFromWide(std::u16string_view(text));
}

std::string NarrowFromWide(std::u16string_view text)
{
    return text::FromUtf16(text, CP_SHIFT_JIS);
}

std::u16string WideFromNarrow(const char* text)
{
    return text == nullptr ? std::u16string() : WideFromNarrow(std::string_view(text));
}

std::u16string WideFromNarrow(std::string_view text)
{
    return text::ToUtf16(text, CP_SHIFT_JIS);
}

std::string ToNarrowString(std::u16string_view text, UINT codePage)
{
    try {
        return text::FromUtf16(text, codePage);
    } catch (const std::invalid_argument&) {
        // Only invalid_argument is translated to an HRESULT; other exceptions pass through
        // unchanged.
        throw E_INVALIDARG;
    }
}

std::string ToBuiltinURL(std::string_view name)
{
    return "builtin://" + std::string(name);
}

void StringsToVariantArray(std::span<const std::u16string> texts, VARIANT* value)
{
    // MakeVariantArray reports by return value, while callers here expect an exception.
    const HRESULT hr = com::MakeVariantArray(texts, VT_BSTR, value);
    if (FAILED(hr))
        throw hr;
}

} // namespace enja
