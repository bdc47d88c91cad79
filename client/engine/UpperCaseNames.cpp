/*
 * Upper-cases UTF-16 text unit by unit, which keeps its length; narrow text goes through the same
 * code.
 */
#include "client/engine/UpperCaseNames.h"

#include "common/services/StringConversion.h"

#include <unicode/uchar.h>

namespace client {

namespace {

// A surrogate half has no mapping, so characters beyond U+FFFF keep their case.
char16_t UpperUnit(char16_t unit)
{
    const UChar32 upper = u_toupper(unit);
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

} // namespace

std::u16string MakeUpperCase(std::u16string_view text, std::size_t start)
{
    if (start >= text.size())
        return {};
    std::u16string upper(text.substr(start));
    for (char16_t& unit : upper)
        unit = UpperUnit(unit);
    return upper;
}

std::string MakeUpperCase(std::string_view text, std::size_t start)
{
    if (start >= text.size())
        return {};
    // `start` counts bytes here and must not split a two-byte character.
    return WideToNarrow(MakeUpperCase(NarrowToWideString(text.substr(start))));
}

} // namespace client
