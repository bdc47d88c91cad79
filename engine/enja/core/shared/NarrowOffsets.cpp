/*
 * Steps through a text one character at a time, by the rules its conversion uses, and notes at
 * each offset how much of the other form has gone by. Both tables hold one entry more than the
 * text has units, so the end offset can be looked up as well.
 */
#include "engine/enja/core/shared/NarrowOffsets.h"

#include "platform/text/ShiftJis.h"

namespace enja {
namespace {

// Units of the character at position, as the encoder steps: two for a surrogate pair,
// which has no code and becomes one default character, else one.
std::size_t EncodedCharacterUnits(std::u16string_view text, std::size_t position)
{
    const char16_t c = text[position];
    return c >= 0xD800 && c <= 0xDBFF && position + 1 < text.size() && text[position + 1] >= 0xDC00
                   && text[position + 1] <= 0xDFFF
               ? 2
               : 1;
}

} // namespace

std::size_t DecodedCharacterBytes(std::string_view narrow, std::size_t position)
{
    return text::IsSjisLeadByte(static_cast<BYTE>(narrow[position])) && position + 1 < narrow.size()
                   && text::IsSjisTrailByte(static_cast<BYTE>(narrow[position + 1]))
               ? 2
               : 1;
}

std::vector<std::uint32_t> Utf16UnitsBefore(std::string_view narrow)
{
    std::vector<std::uint32_t> units(narrow.size() + 1);
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < narrow.size();) {
        const std::size_t bytes = DecodedCharacterBytes(narrow, i);
        units[i] = count++;
        // An offset that cuts a double-byte character gets the count after it. A one-byte letter
        // followed by a double-byte character gives 0, 1, 2, 2.
        if (bytes == 2)
            units[i + 1] = count;
        i += bytes;
    }
    units[narrow.size()] = count;
    return units;
}

std::vector<std::uint32_t> NarrowBytesBefore(std::u16string_view wide, std::string_view narrow)
{
    std::vector<std::uint32_t> bytes(wide.size() + 1);
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < wide.size();) {
        const std::size_t units = EncodedCharacterUnits(wide, i);
        bytes[i] = count;
        // DecodedCharacterBytes reads the byte at the position without a check, so the end of the
        // narrow text must stop it; later offsets then keep its full size.
        if (count < narrow.size())
            count += static_cast<std::uint32_t>(DecodedCharacterBytes(narrow, count));
        if (units == 2)
            bytes[i + 1] = count;
        i += units;
    }
    bytes[wide.size()] = count;
    return bytes;
}

} // namespace enja
