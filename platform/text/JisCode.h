// Arithmetic between Shift-JIS double-byte codes (lead 0x81–0x9F, 0xE0–0xEF) and JIS X 0208
// row/cell codes (0x2121–0x7E7E), on which the EUC-JP and ISO-2022-JP converters are built.
// Internal to platform_text.
#pragma once

#include <cstdint>

namespace text::codecs {

// Highest Shift-JIS lead byte that has a JIS X 0208 row.
inline constexpr std::uint8_t kLastJisLeadByte = 0xEF;

constexpr std::uint16_t SjisToJis(std::uint16_t sjis)
{
    const unsigned lead = sjis >> 8;
    unsigned trail = sjis & 0xFF;
    unsigned row = (lead <= 0x9F ? lead - 0x71 : lead - 0xB1) * 2 + 1;
    if (trail > 0x7F)
        --trail;
    unsigned cell;
    if (trail >= 0x9E) {
        ++row;
        cell = trail - 0x7D;
    } else {
        cell = trail - 0x1F;
    }
    return static_cast<std::uint16_t>(row << 8 | cell);
}

constexpr std::uint16_t JisToSjis(std::uint16_t jis)
{
    const unsigned row = jis >> 8;
    const unsigned cell = jis & 0xFF;
    const unsigned lead = ((row + 1) >> 1) + (row <= 0x5E ? 0x70 : 0xB0);
    unsigned trail;
    if (row & 1)
        trail = cell + (cell <= 0x5F ? 0x1F : 0x20);
    else
        trail = cell + 0x7E;
    return static_cast<std::uint16_t>(lead << 8 | trail);
}

constexpr bool IsJisByte(std::uint8_t b) { return b >= 0x21 && b <= 0x7E; }

} // namespace text::codecs
