/*
 * Converts EUC-JP by way of code page 932 codes, so both directions share the table of Cp932Table.
 * Decode calls DecodeOne repeatedly, which strips the high bits, turns the row/cell code into
 * Shift-JIS and looks that up; JIS X 0212 has its own table. Encode goes the other way, from
 * CodeOf through WriteCode.
 */
#include "platform/text/EucJpCodec.h"

#include "platform/text/JisCode.h"
#include "platform/text/JisX0212Table.h"

namespace text::codecs {

namespace {

constexpr BYTE kSingleShift2 = 0x8E; // half-width katakana follows
constexpr BYTE kSingleShift3 = 0x8F; // JIS X 0212 follows
constexpr char16_t kInvalid = u'\uFFFF';

// A JIS byte 0x21–0x7E with its high bit set.
bool IsEucByte(BYTE b) { return b >= 0xA1 && b <= 0xFE; }
bool IsKanaByte(BYTE b) { return b >= 0xA1 && b <= 0xDF; }

BYTE ByteAt(std::string_view bytes, std::size_t i) { return static_cast<BYTE>(bytes[i]); }

// Number of leading bytes of `bytes` (at most `wanted`) that are EUC code bytes.
std::size_t EucBytes(std::string_view bytes, std::size_t wanted)
{
    std::size_t n = 0;
    while (n < wanted && n < bytes.size() && IsEucByte(ByteAt(bytes, n)))
        ++n;
    return n;
}

} // namespace

// Needs at least one byte, and takes at least one even when invalid, so that Decode always
// advances.
std::size_t EucJpCodec::DecodeOne(std::string_view bytes, char16_t& c) const
{
    c = kInvalid;
    const BYTE b = ByteAt(bytes, 0);
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if (b == kSingleShift2) {
        // Only the shift byte is consumed on failure; the byte after it is read afresh.
        if (bytes.size() < 2 || !IsKanaByte(ByteAt(bytes, 1)))
            return 1;
        // 0xB1 gives 0xFF61 + 0x10 = U+FF71.
        c = static_cast<char16_t>(0xFF61 + ByteAt(bytes, 1) - 0xA1);
        return 2;
    }
    if (b == kSingleShift3) {
        const std::size_t codeBytes = EucBytes(bytes.substr(1), 2);
        if (codeBytes == 2)
            c = JisX0212Table::Get().Decode(ByteAt(bytes, 1) & 0x7F, ByteAt(bytes, 2) & 0x7F);
        // Code bytes found are consumed even if one is missing: 0x8F 0xB0 0x41 takes two bytes and
        // leaves 0x41 to be read as a letter.
        return 1 + codeBytes;
    }
    const std::size_t codeBytes = EucBytes(bytes, 2);
    if (codeBytes == 2) {
        // 0xB0 0xA1 gives 0x3021, which is 0x889F in Shift-JIS. An unmapped pair yields U+FFFF,
        // the same value as kInvalid.
        const auto jis = static_cast<std::uint16_t>((b & 0x7F) << 8 | (ByteAt(bytes, 1) & 0x7F));
        const std::uint16_t sjis = JisToSjis(jis);
        c = table_.DoubleByte(static_cast<BYTE>(sjis >> 8), static_cast<BYTE>(sjis & 0xFF));
    }
    return codeBytes == 0 ? 1 : codeBytes;
}

Outcome EucJpCodec::Decode(std::string_view src, UnitWriter<char16_t>& out, bool strict) const
{
    Outcome outcome;
    std::size_t i = 0;
    while (i < src.size()) {
        char16_t c;
        const std::size_t length = DecodeOne(src.substr(i), c);
        if (c != kInvalid)
            out.Put(c);
        else if (!ReplaceInvalid(outcome, out, strict, i, kJapaneseDefaultUnicode))
            break;
        i += length;
    }
    return outcome;
}

bool EucJpCodec::WriteCode(std::uint16_t code, UnitWriter<char>& out) const
{
    if (code < 0x80) {
        out.Put(static_cast<char>(code));
        return true;
    }
    if (code < 0x100) {
        if (!IsKanaByte(static_cast<BYTE>(code)))
            return false;
        out.Put(static_cast<char>(kSingleShift2));
        out.Put(static_cast<char>(code));
        return true;
    }
    // A character without a code arrives as kNoCode, for which this is 0. Failure is reported
    // before anything is written.
    const std::uint16_t jis = table_.JisCodeOf(code);
    if (jis == 0)
        return false;
    out.Put(static_cast<char>((jis >> 8) | 0x80));
    out.Put(static_cast<char>((jis & 0xFF) | 0x80));
    return true;
}

Outcome EucJpCodec::Encode(std::u16string_view src, UnitWriter<char>& out,
                           const EncodeOptions& options) const
{
    return EncodeUnits(src, out, options, [&](char16_t c) { return WriteCode(table_.CodeOf(c, options.bestFit), out); });
}

std::string_view EucJpCodec::DefaultCharFrom(const char* given) const
{
    if (!given)
        return "?";
    const BYTE first = static_cast<BYTE>(given[0]);
    const BYTE second = static_cast<BYTE>(given[1]);
    const bool pair = (IsEucByte(first) && IsEucByte(second))
                      || (first == kSingleShift2 && IsKanaByte(second));
    // The view refers to the caller's string, which must outlive it.
    return std::string_view(given, pair ? 2 : 1);
}

} // namespace text::codecs
