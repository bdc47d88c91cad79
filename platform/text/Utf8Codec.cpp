/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Decoding passes ASCII bytes straight
 * through and gives the rest to DecodeSequence, which checks them against the ranges from ShapeOf
 * and tells how far to advance even when it fails. PutUtf16 then splits code points above U+FFFF
 * into surrogate pairs. Encoding joins such pairs again and writes them with PutUtf8; a lone
 * surrogate stops it in strict mode and is substituted otherwise.
 */
#include "platform/text/Utf8Codec.h"

namespace text::codecs {

namespace {

// The shape of a sequence by its first byte: how many bytes follow and the range of the
// first of them, which excludes overlong forms, surrogates and values above U+10FFFF.
struct SequenceShape {
    unsigned following;
    BYTE low;
    BYTE high;
};

SequenceShape ShapeOf(BYTE first)
{
    if (first >= 0xC2 && first <= 0xDF)
        return {1, 0x80, 0xBF};
    if (first == 0xE0)
        return {2, 0xA0, 0xBF};
    // Must come before the general range below, which also contains 0xED and would let encoded
    // surrogates such as ED A0 80 through.
    if (first == 0xED)
        return {2, 0x80, 0x9F};
    if (first >= 0xE1 && first <= 0xEF)
        return {2, 0x80, 0xBF};
    if (first == 0xF0)
        return {3, 0x90, 0xBF};
    if (first >= 0xF1 && first <= 0xF3)
        return {3, 0x80, 0xBF};
    if (first == 0xF4)
        return {3, 0x80, 0x8F};
    // Stray continuation bytes, 0xC0, 0xC1 and everything from 0xF5 up cannot start a sequence.
    return {0, 0, 0};
}

// Masks for the payload bits of the first byte, indexed by how many bytes follow it.
constexpr unsigned kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};

// Decodes the sequence starting at bytes[0] (not ASCII) into cp; returns the bytes it takes,
// which for an invalid sequence is its maximal subpart, with cp left at 0xFFFFFFFF.
std::size_t DecodeSequence(std::string_view bytes, char32_t& cp)
{
    cp = 0xFFFFFFFF;
    const auto first = static_cast<BYTE>(bytes[0]);
    const SequenceShape shape = ShapeOf(first);
    if (shape.following == 0)
        return 1;
    char32_t value = first & kLeadBits[shape.following];
    for (std::size_t k = 1; k <= shape.following; ++k) {
        // k is also the number of bytes accepted so far: E3 81 at the end of the text returns 2
        // and becomes one replacement.
        if (k >= bytes.size())
            return k;
        const auto b = static_cast<BYTE>(bytes[k]);
        const BYTE low = k == 1 ? shape.low : 0x80;
        const BYTE high = k == 1 ? shape.high : 0xBF;
        // The byte that does not fit is left unconsumed, as it may start the next character: for
        // C3 41 the result is 1, and 'A' is decoded on its own.
        if (b < low || b > high)
            return k;
        value = value << 6 | (b & 0x3F);
    }
    cp = value;
    return shape.following + 1;
}

void PutUtf16(UnitWriter<char16_t>& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.Put(static_cast<char16_t>(cp));
        return;
    }
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    cp -= 0x10000;
    out.Put(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.Put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

void PutUtf8(UnitWriter<char>& out, char32_t cp)
{
    if (cp < 0x80) {
        out.Put(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.Put(static_cast<char>(0xC0 | cp >> 6));
        out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.Put(static_cast<char>(0xE0 | cp >> 12));
        out.Put(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.Put(static_cast<char>(0xF0 | cp >> 18));
        out.Put(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
        out.Put(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

Outcome Utf8Codec::Decode(std::string_view src, UnitWriter<char16_t>& out, bool strict) const
{
    Outcome outcome;
    std::size_t i = 0;
    while (i < src.size()) {
        const auto b = static_cast<BYTE>(src[i]);
        if (b < 0x80) {
            out.Put(b);
            ++i;
            continue;
        }
        char32_t cp;
        const std::size_t length = DecodeSequence(src.substr(i), cp);
        if (cp != 0xFFFFFFFF)
            PutUtf16(out, cp);
        else if (!ReplaceInvalid(outcome, out, strict, i, kReplacementCharacter))
            break;
        i += length;
    }
    return outcome;
}

Outcome Utf8Codec::Encode(std::u16string_view src, UnitWriter<char>& out,
                          const EncodeOptions& options) const
{
    Outcome outcome;
    std::size_t i = 0;
    while (i < src.size()) {
        const char16_t c = src[i];
        if (!IsSurrogate(c)) {
            PutUtf8(out, c);
            ++i;
        } else if (Utf16CharUnits(src, i) == 2) {
            // The reverse of PutUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            PutUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (src[i + 1] - 0xDC00));
            i += 2;
        } else {
            if (options.strict) {
                outcome.invalidAt = i;
                break;
            }
            outcome.replaced = true;
            PutUtf8(out, kReplacementCharacter);
            // Only the surrogate itself is skipped, so the unit after it is still encoded.
            ++i;
        }
    }
    return outcome;
}

} // namespace text::codecs
