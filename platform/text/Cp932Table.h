// Shift-JIS (code page 932) as Windows maps it, built once per process from ICU's
// Windows-31J table with Windows' own single-byte additions. Internal to platform_text.
#pragma once

#include "platform/base/Types.h"
#include "platform/text/PagedCodeTable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace text::codecs {

// The tables whole, as they are read before alike pages are folded.
struct Cp932WholeTables;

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
    char16_t DoubleByte(BYTE lead, BYTE trail) const
    {
        return static_cast<char16_t>(double_[static_cast<std::uint16_t>(lead << 8 | trail)]);
    }

    // The code of a BMP character: below 0x100 a single byte, else lead << 8 | trail,
    // kNoCode when there is none. With bestFit, characters that have only a one-way
    // best-fit mapping have their best fit; otherwise they have kNoCode.
    std::uint16_t CodeOf(char16_t c, bool bestFit) const
    {
        return bestFit ? bestFitCodes_[c] : exactCodes_[c];
    }

    // The JIS X 0208 row/cell code of a double-byte code, IBM extensions (0xFA40–0xFCFC)
    // taken in their NEC-selected form (rows 89–92); 0 when there is none.
    std::uint16_t JisCodeOf(std::uint16_t code) const;

private:
    Cp932Table();
    explicit Cp932Table(const Cp932WholeTables& whole);
    void LinkNecSelectedForms();

    std::array<char16_t, 256> single_{};
    PagedCodeTable double_;
    PagedCodeTable exactCodes_;
    PagedCodeTable bestFitCodes_;
    std::vector<std::uint16_t> necForms_;
};

} // namespace text::codecs
