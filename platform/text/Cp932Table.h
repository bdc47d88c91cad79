// Shift-JIS (code page 932) as Windows maps it, built once per process from ICU's
// Windows-31J table with Windows' own single-byte additions. Internal to platform_text.
#pragma once

#include "platform/base/Types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace text::codecs {

class IcuConverter;

class Cp932Table {
public:
    // Value of SingleByte for a lead byte.
    static constexpr char16_t kLeadByte = u'\uFFFE';
    // Value of DoubleByte for a pair without a character.
    static constexpr char16_t kUnmapped = u'\uFFFF';
    // Value of a code table for a character without bytes.
    static constexpr std::uint16_t kNoCode = 0xFFFF;

    static const Cp932Table& Get();

    char16_t SingleByte(BYTE b) const { return single_[b]; }
    char16_t DoubleByte(BYTE lead, BYTE trail) const { return double_[lead << 8 | trail]; }

    // The code of every BMP character, indexed by the character: below 0x100 a single byte,
    // else lead << 8 | trail, kNoCode when there is none. With bestFit, characters that have
    // only a one-way best-fit mapping have their best fit; otherwise they have kNoCode.
    const std::uint16_t* Codes(bool bestFit) const
    {
        return bestFit ? bestFitCodes_.data() : exactCodes_.data();
    }

    // The JIS X 0208 row/cell code of a double-byte code, IBM extensions (0xFA40–0xFCFC)
    // taken in their NEC-selected form (rows 89–92); 0 when there is none.
    std::uint16_t JisCodeOf(std::uint16_t code) const;

private:
    Cp932Table();
    void ReadIcuTable();
    void ReadBytes(const IcuConverter& icu);
    void ReadCodes(const IcuConverter& icu);
    void AddWindowsSingleBytes();
    void LinkNecSelectedForms();

    std::array<char16_t, 256> single_{};
    std::vector<char16_t> double_;
    std::vector<std::uint16_t> exactCodes_;
    std::vector<std::uint16_t> bestFitCodes_;
    std::vector<std::uint16_t> necForms_;
};

} // namespace text::codecs
