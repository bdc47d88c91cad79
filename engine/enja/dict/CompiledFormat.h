// The byte layout of compiled system dictionaries in formats 4.0 and 5.0, as the reader
// and the dictionary writer share it: header fields, record bits, the places of optional
// words, and little-endian loads and stores of words and half-words.
#pragma once

#include "platform/base/Types.h"

#include <cstddef>
#include <string_view>

namespace enja::compiled {

// Where the header's fields lie; the attribute set is 8 bytes in 4.0 and 12 in 5.0.
inline constexpr std::size_t kMagicBytes = 64;
inline constexpr std::size_t kStampAt = 64;
inline constexpr std::size_t kIdAt = 68;
inline constexpr std::size_t kEntryTableAt = 70;
inline constexpr std::size_t kEntryCountAt = 74;
inline constexpr std::size_t kIndexEntriesAt = 78;
inline constexpr std::size_t kIndexRowCountAt = 82;
inline constexpr std::size_t kIdiomTableAt = 86;
inline constexpr std::size_t kIndexKeysAt = 90;
inline constexpr std::size_t kFormsListAt = 102;
inline constexpr std::size_t kFormsCountAt = 106;
inline constexpr std::size_t kAttributesAt = 110;
inline constexpr std::size_t kExtraWordAt = 122; // 5.0 only; read by nothing

// A 25-bit offset field and the largest offset it can hold.
inline constexpr DWORD kOffsetMask = 0x1FFFFFF;
inline constexpr DWORD kOffsetLimit = kOffsetMask + 1; // 32 MiB

// Records and blocks.
inline constexpr std::size_t kEntryRecordBytes = 8;
inline constexpr std::size_t kFinePOSFixedBytes = 20;
inline constexpr std::size_t kParaphraseFixedBytes = 16;
inline constexpr std::size_t kItemBytes = 6;
inline constexpr std::size_t kFeatureSetBytes = 46;
inline constexpr std::size_t kSlotsBlockBytes = 3 * kFeatureSetBytes;
inline constexpr int kIdiomClasses = 8;
inline constexpr std::size_t kIdiomRowBytes = 8;
inline constexpr std::size_t kIdiomItemBytes = 8;

// FinePOS word 0.
inline constexpr int kFinePOSClassShift = 25; // 3 bits
inline constexpr int kFlagABit = 28;
inline constexpr int kFlagBBit = 29;
inline constexpr int kFlagDBit = 30;
inline constexpr int kFlagCBit = 31;
// FinePOS word 2 (offset 8); the CF and item-array bits differ by format (below).
inline constexpr int kFlagEBit = 25;
inline constexpr int kFlagFBit = 26;
// FinePOS word 3 (offset 12).
inline constexpr DWORD kSourcePOSMask = 0x7FFF;
inline constexpr int kParaphraseCountShift = 15; // 6 bits
inline constexpr int kReadingGradeShift = 21;    // 2 bits
inline constexpr DWORD kMaxParaphrases = 63;
inline constexpr DWORD kMaxItems = 255;

// Paraphrase word 2 (offset 8): which optional words follow the fixed part, in this order.
inline constexpr int kSlotsWordBit = 25;
inline constexpr int kNoteWordBit = 26;
inline constexpr int kAttributesWordBit = 27;
// Paraphrase word 3 (offset 12).
inline constexpr int kPatternShift = 16; // 9 bits
inline constexpr int kParaphraseClassShift = 25; // 2 bits
inline constexpr int kParaphraseFlagABit = 27;
inline constexpr int kMaxPattern = 511;

// Sub-POS blocks: the short layout of three 25-byte fields, the 4.0 long layout of three
// 49-byte fields, and the 5.0 layout of three texts after a 0xFF byte.
inline constexpr std::size_t kShortField = 25;
inline constexpr std::size_t kLongField = 49;
inline constexpr std::size_t kMaxSubPOSText = 100;
inline constexpr BYTE kPackedSubPOSMark = 0xFF;
inline constexpr std::string_view kShortLayoutMark = "____";

// What tells the two formats apart.
struct Layout {
    std::string_view version;
    std::string_view magic; // followed by zero bytes up to 64
    DWORD stamp;
    std::size_t headerBytes;
    std::size_t attributeBytes;
    int attributeBits;
    DWORD maxFinePOSes;
    int cfNextBit;    // FinePOS word 2
    int memberBit;    // FinePOS word 2
    int itemArrayBit; // FinePOS word 2
    int flagGBit;     // FinePOS word 2; -1 when the format has no flag G
    bool longSubPOS;  // blocks are told apart by the "____" test

    // The FinePOS count packed into an entry's two words.
    DWORD FinePOSCount(DWORD word0, DWORD word1) const;
    // The bits of word 0 and word 1 that hold a count (which must fit).
    DWORD PackCountWord0(DWORD count) const;
    DWORD PackCountWord1(DWORD count) const;
};

extern const Layout kLayout40;
extern const Layout kLayout50;

constexpr bool Bit(DWORD word, int bit) { return bit >= 0 && ((word >> bit) & 1) != 0; }
constexpr DWORD Offset25(DWORD word) { return word & kOffsetMask; }

inline DWORD LoadWord(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
           static_cast<DWORD>(p[3]) << 24;
}
inline WORD LoadHalf(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

inline void StoreWord(BYTE* p, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(value >> (8 * i));
}
inline void StoreHalf(BYTE* p, WORD value)
{
    p[0] = static_cast<BYTE>(value);
    p[1] = static_cast<BYTE>(value >> 8);
}

// Where a FinePOS's optional words lie: the item-array word first, then the CF-next word.
inline std::size_t FinePOSRecordBytes(const Layout& layout, DWORD word2)
{
    return kFinePOSFixedBytes + (Bit(word2, layout.itemArrayBit) ? 4 : 0) + (Bit(word2, layout.cfNextBit) ? 4 : 0);
}
inline std::size_t CFNextWordAt(const Layout& layout, DWORD word2) { return Bit(word2, layout.itemArrayBit) ? 24 : 20; }
// Where a paraphrase's optional word of the given bit lies: after those of lower bits.
// Inline, with the record's size: the structure check at open reads them for every
// paraphrase of the file.
inline std::size_t ParaphraseOptionalAt(DWORD word2, int bit)
{
    if (bit <= kSlotsWordBit)
        return kParaphraseFixedBytes;
    const DWORD below = bit >= 32 ? ~DWORD{0} : (DWORD{1} << bit) - 1;
    const DWORD optional = below & ~((DWORD{1} << kSlotsWordBit) - 1);
    // The bits set counted in place (std::popcount is a library call on the baseline
    // instruction set).
    DWORD bits = word2 & optional;
    bits = bits - ((bits >> 1) & 0x55555555u);
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    bits = (((bits + (bits >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
    return kParaphraseFixedBytes + 4 * static_cast<std::size_t>(bits);
}
inline std::size_t ParaphraseRecordBytes(DWORD word2) { return ParaphraseOptionalAt(word2, kAttributesWordBit + 1); }

// Whether a 4.0 sub-POS block (of at least 75 bytes) has the short layout: its third
// short field begins "____".
bool HasShortLayout(const BYTE* block);

} // namespace enja::compiled
