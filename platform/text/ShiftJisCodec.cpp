/*
 * Converts between code page 932 bytes and UTF-16 by looking each character up in the table the
 * codec refers to. Decoding walks the bytes, takes one or two per step and hands whatever has no
 * mapping to ReplaceInvalid. Encoding leaves the walk over the text to EncodeUnits and supplies
 * only the lookup for one character.
 */
#include "platform/text/ShiftJisCodec.h"

#include "platform/text/ShiftJis.h"

namespace text::codecs {

Outcome ShiftJisCodec::Decode(std::string_view src, UnitWriter<char16_t>& out, bool strict) const
{
    Outcome outcome;
    const auto* bytes = reinterpret_cast<const BYTE*>(src.data());
    const std::size_t size = src.size();
    std::size_t i = 0;
    while (i < size) {
        const BYTE b = bytes[i];
        const char16_t single = table_.SingleByte(b);
        if (single != Cp932Table::kLeadByte && single != Cp932Table::kUnmapped) {
            out.Put(single);
            ++i;
            continue;
        }
        // A lead byte without a trail byte is invalid on its own; the next byte starts over.
        std::size_t length = 1;
        // The bounds test comes before the next byte is read, so a lead byte at the very end is
        // invalid with length 1.
        if (single == Cp932Table::kLeadByte && i + 1 < size && IsSjisTrailByte(bytes[i + 1])) {
            const char16_t c = table_.DoubleByte(b, bytes[i + 1]);
            if (c != Cp932Table::kUnmapped) {
                out.Put(c);
                i += 2;
                continue;
            }
            // A well-formed pair without a character is replaced as a whole, so its trail byte
            // does not reappear as a character of its own.
            length = 2;
        }
        if (!ReplaceInvalid(outcome, out, strict, i, kJapaneseDefaultUnicode))
            break;
        i += length;
    }
    return outcome;
}

Outcome ShiftJisCodec::Encode(std::u16string_view src, UnitWriter<char>& out,
                              const EncodeOptions& options) const
{
    return EncodeUnits(src, out, options, [&](char16_t c) {
        const std::uint16_t code = table_.CodeOf(c, options.bestFit);
        if (code == Cp932Table::kNoCode)
            return false;
        // Double-byte codes go out lead byte first: 0x82A0 becomes 0x82 0xA0.
        if (code >= 0x100)
            out.Put(static_cast<char>(code >> 8));
        out.Put(static_cast<char>(code & 0xFF));
        return true;
    });
}

std::string_view ShiftJisCodec::DefaultCharFrom(const char* given) const
{
    if (!given)
        return "?";
    const bool pair = IsSjisLeadByte(static_cast<BYTE>(given[0]))
                      && IsSjisTrailByte(static_cast<BYTE>(given[1]));
    return std::string_view(given, pair ? 2 : 1);
}

} // namespace text::codecs
