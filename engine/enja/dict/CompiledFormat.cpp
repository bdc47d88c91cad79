/*
 * Defines the two format layouts and packs an entry's FinePOS count into the top bits of its two
 * words. The pack functions and FinePOSCount must change together, as the writer and the reader
 * share them.
 */
#include "engine/enja/dict/CompiledFormat.h"

#include <cstring>

namespace enja::compiled {

// 4.0 adds 127 (not 128) for bit 25 of word 0; 5.0 keeps units of 128 in bits 25-27.
const Layout kLayout40{
    .version = "4.0",
    .magic = "Quillmark E2J 4.0 CompiledDictFormat",
    .stamp = 0x009404F9,
    .headerBytes = 118,
    .attributeBytes = 8,
    .attributeBits = 58,
    .maxFinePOSes = 254,
    .cfNextBit = 27,
    .memberBit = 28,
    .itemArrayBit = 29,
    .flagGBit = -1,
    .longSubPOS = true,
};

const Layout kLayout50{
    .version = "5.0",
    .magic = "Quillmark E2J 5.0 CompiledDictFormat",
    .stamp = 0x05D82A5D,
    .headerBytes = 126,
    .attributeBytes = 12,
    .attributeBits = 80,
    .maxFinePOSes = 1023,
    .cfNextBit = 28,
    .memberBit = 29,
    .itemArrayBit = 30,
    .flagGBit = 27,
    .longSubPOS = false,
};

namespace {

constexpr int kCountShift = 25;
constexpr DWORD kLowCountMask = 0x7F;

// A layout without flag G is taken as 4.0, so flagGBit also chooses the count arithmetic.
bool Is40(const Layout& layout) { return layout.flagGBit < 0; }

} // namespace

DWORD Layout::FinePOSCount(DWORD word0, DWORD word1) const
{
    const DWORD low = word1 >> kCountShift;
    if (Is40(*this))
        return low + 127 * ((word0 >> kCountShift) & 1);
    return low + 128 * ((word0 >> kCountShift) & 7);
}

DWORD Layout::PackCountWord0(DWORD count) const
{
    if (Is40(*this))
        return (count > kLowCountMask ? 1u : 0u) << kCountShift;
    return (count >> 7) << kCountShift;
}

// For a count of 200, 4.0 stores 73 here and sets bit 25 of word 0 (73 + 127); 5.0 stores 72 here
// and 1 in word 0 (72 + 128).
DWORD Layout::PackCountWord1(DWORD count) const
{
    if (Is40(*this))
        return (count > kLowCountMask ? count - 127 : count) << kCountShift;
    return (count & kLowCountMask) << kCountShift;
}

bool HasShortLayout(const BYTE* block)
{
    // Compares bytes 50 to 53, without looking for a NUL.
    return std::memcmp(block + 2 * kShortField, kShortLayoutMark.data(), kShortLayoutMark.size()) == 0;
}

} // namespace enja::compiled
