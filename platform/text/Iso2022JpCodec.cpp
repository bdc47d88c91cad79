/*
 * Converts ISO-2022-JP, where the meaning of a byte depends on the escape sequences and shifts
 * before it. Both directions keep the same two pieces of state, the set designated to G0 and
 * whether SO is in force, and start in unshifted ASCII. Decode updates that state as sequences
 * arrive and hands other bytes to DecodeChar; Encode leaves it to Encoder, which writes a sequence
 * only when the set changes. Double-byte characters pass through code page 932 codes.
 */
#include "platform/text/Iso2022JpCodec.h"

#include "platform/text/Width.h"
#include "platform/text/JisCode.h"
#include "platform/text/JisX0212Table.h"

#include <algorithm>
#include <iterator>

namespace text::codecs {

namespace {

constexpr char kEscape = '\x1B';
constexpr char kShiftOut = '\x0E';
constexpr char kShiftIn = '\x0F';
constexpr char16_t kInvalid = u'\uFFFF';
constexpr char16_t kFirstHalfKana = u'\uFF61';
constexpr char16_t kLastHalfKana = u'\uFF9F';

// JisX0212 is met only in decoding; Encode does not designate it.
enum class CharSet { Ascii, Kana, JisX0208, JisX0212 };

struct Designation {
    std::string_view sequence;
    CharSet set;
};

// Escape sequences the decoder accepts; JIS X 0201 Roman (ESC ( J) is read as ASCII.
constexpr Designation kDesignations[] = {
    {"\x1B(B", CharSet::Ascii},    {"\x1B(J", CharSet::Ascii},    {"\x1B(I", CharSet::Kana},
    {"\x1B$@", CharSet::JisX0208}, {"\x1B$B", CharSet::JisX0208}, {"\x1B$(D", CharSet::JisX0212},
};

// Returns null when no sequence matches, as with one cut off by the end of input. No sequence is a
// prefix of another, so their order in the table does not matter.
const Designation* FindDesignation(std::string_view bytes)
{
    const auto found = std::find_if(std::begin(kDesignations), std::end(kDesignations),
                                    [&](const Designation& d) { return bytes.starts_with(d.sequence); });
    return found == std::end(kDesignations) ? nullptr : found;
}

bool IsHalfKana(char16_t c) { return c >= kFirstHalfKana && c <= kLastHalfKana; }

BYTE ByteAt(std::string_view bytes, std::size_t i) { return static_cast<BYTE>(bytes[i]); }

// Half-width katakana as 8-bit bytes (0xA1–0xDF) or as 7-bit bytes in the kana set (0x21–0x5F).
char16_t KanaOf(BYTE b, BYTE first) { return static_cast<char16_t>(kFirstHalfKana + (b - first)); }

// Both bytes must be 0x21–0x7E. A pair without a character gives U+FFFF, which callers see as
// kInvalid.
char16_t DecodeDoubleByte(const Cp932Table& table, CharSet set, BYTE first, BYTE second)
{
    if (set == CharSet::JisX0212)
        return JisX0212Table::Get().Decode(first, second);
    const std::uint16_t sjis = JisToSjis(static_cast<std::uint16_t>(first << 8 | second));
    return table.DoubleByte(static_cast<BYTE>(sjis >> 8), static_cast<BYTE>(sjis & 0xFF));
}

// Decodes the character at the start of bytes in the given set into c; returns the bytes it
// takes, with c left at kInvalid when they are invalid.
std::size_t DecodeChar(const Cp932Table& table, std::string_view bytes, CharSet set, char16_t& c)
{
    const BYTE b = ByteAt(bytes, 0);
    if (b < 0x21 || b == 0x7F) {
        c = b; // controls and space stand for themselves in every set
        return 1;
    }
    // Tested before the set, so 8-bit katakana is accepted whatever set is designated.
    if (b >= 0x80) {
        if (b >= 0xA1 && b <= 0xDF)
            c = KanaOf(b, 0xA1);
        return 1;
    }
    if (set == CharSet::Ascii) {
        c = b;
        return 1;
    }
    if (set == CharSet::Kana) {
        if (b <= 0x5F)
            c = KanaOf(b, 0x21);
        return 1;
    }
    // Only the first byte is given up, so an escape or line break in second place still takes
    // effect.
    if (bytes.size() < 2 || !IsJisByte(ByteAt(bytes, 1)))
        return 1;
    c = DecodeDoubleByte(table, set, b, ByteAt(bytes, 1));
    return 2;
}

// Writes bytes and the escape sequences and shifts that select the character set they are in.
class Encoder {
public:
    explicit Encoder(UnitWriter<char>& out) : out_(out) {}

    // Returns to the G0 set (SI) and designates `set` into it.
    void Designate(CharSet set)
    {
        // SI has to come before other bytes, since after SO they would be read as katakana
        // whatever G0 holds. If G0 already holds the wanted set, SI alone is enough.
        if (shifted_) {
            out_.Put(kShiftIn);
            shifted_ = false;
        }
        if (set == g0_)
            return;
        for (char b : EscapeOf(set))
            out_.Put(b);
        g0_ = set;
    }

    // Shifts to half-width katakana (SO), keeping the G0 designation.
    void ShiftOut()
    {
        // A run of katakana gets a single SO.
        if (!shifted_)
            out_.Put(kShiftOut);
        shifted_ = true;
    }

    void Put(unsigned b) { out_.Put(static_cast<char>(b)); }

    // Writes half-width katakana as JIS X 0201 after SO or after ESC ( I.
    void PutHalfWidthKana(char16_t c, bool shiftOut)
    {
        if (shiftOut)
            ShiftOut();
        else
            Designate(CharSet::Kana);
        // U+FF71 is written as 0x10 + 0x21 = 0x31 in either form.
        Put(c - kFirstHalfKana + 0x21);
    }

private:
    static std::string_view EscapeOf(CharSet set)
    {
        switch (set) {
        case CharSet::Kana:
            return "\x1B(I";
        case CharSet::JisX0208:
            return "\x1B$B";
        default:
            return "\x1B(B";
        }
    }

    UnitWriter<char>& out_;
    CharSet g0_ = CharSet::Ascii;
    bool shifted_ = false;
};

} // namespace

Outcome Iso2022JpCodec::Decode(std::string_view src, UnitWriter<char16_t>& out, bool strict) const
{
    Outcome outcome;
    CharSet g0 = CharSet::Ascii;
    bool shifted = false;
    std::size_t i = 0;
    while (i < src.size()) {
        const std::string_view rest = src.substr(i);
        // A shift leaves g0 as it is, so SI brings back the set designated before, or one
        // designated while shifted.
        if (rest[0] == kShiftOut || rest[0] == kShiftIn) {
            shifted = rest[0] == kShiftOut;
            ++i;
        } else if (const Designation* designation = FindDesignation(rest)) {
            g0 = designation->set;
            i += designation->sequence.size();
        } else {
            char16_t c = kInvalid;
            const CharSet set = shifted ? CharSet::Kana : g0;
            // An escape that starts no known sequence is invalid by itself. DecodeChar would let
            // it through as a control character, so it is kept away from there.
            const std::size_t length = rest[0] == kEscape ? 1 : DecodeChar(table_, rest, set, c);
            if (c != kInvalid)
                out.Put(c);
            else if (!ReplaceInvalid(outcome, out, strict, i, kJapaneseDefaultUnicode))
                break;
            i += length;
        }
    }
    return outcome;
}

Outcome Iso2022JpCodec::Encode(std::u16string_view src, UnitWriter<char>& out,
                               const EncodeOptions& options) const
{
    Outcome outcome;
    Encoder encoder(out);
    std::size_t i = 0;
    while (i < src.size()) {
        char16_t c = src[i];
        std::size_t units = 1;
        // Half-width katakana bypasses the table in the forms that keep it half-width.
        if (IsHalfKana(c) && kanaForm_ != KanaForm::FullWidth) {
            encoder.PutHalfWidthKana(c, kanaForm_ == KanaForm::ShiftOut);
            ++i;
            continue;
        }
        if (IsHalfKana(c)) {
            // The step tells how many source units its full-width character stands for, and the
            // loop advances by that number.
            const WidthStep step = FullWidthAt(src, i, WidthClasses::Katakana);
            c = step.character;
            units = step.units;
        }
        const std::uint16_t code = table_.CodeOf(c, options.bestFit);
        // Zero for single-byte codes and for kNoCode, so whatever is neither ASCII nor in JIS X
        // 0208 falls to the default character.
        const std::uint16_t jis = table_.JisCodeOf(code);
        if (code < 0x80) {
            encoder.Designate(CharSet::Ascii);
            encoder.Put(code);
        } else if (jis != 0) {
            encoder.Designate(CharSet::JisX0208);
            encoder.Put(jis >> 8);
            encoder.Put(jis & 0xFF);
        } else {
            // The default character goes straight to out, past the encoder, so ASCII must be in
            // force beforehand. This also means the early return leaves no set open.
            encoder.Designate(CharSet::Ascii);
            if (!WriteDefaultChar(outcome, out, options, i))
                return outcome;
            units = Utf16CharUnits(src, i);
        }
        i += units;
    }
    // Text ends in unshifted ASCII. This adds at most SI and ESC ( B, the 4 in EncodedBound:
    // U+4E9C alone becomes ESC $ B, 0x30 0x21, ESC ( B, 8 bytes within a bound of 9.
    encoder.Designate(CharSet::Ascii);
    return outcome;
}

std::string_view Iso2022JpCodec::DefaultCharFrom(const char* given) const
{
    // Only a single ASCII byte will do, because Encode returns to ASCII before writing the
    // default.
    if (!given || static_cast<BYTE>(given[0]) >= 0x80)
        return "?";
    return std::string_view(given, 1);
}

} // namespace text::codecs
