/*
 * Converts text between UTF-8 and UTF-16 without failing on malformed input. Decoding puts U+FFFD
 * in place of a bad sequence and goes on, while encoding ends at the first zero unit. An unpaired
 * surrogate passes through both directions: D800 becomes ED A0 80 and decodes to D800 again.
 */
#include "engine/enja/userdict/Utf8Text.h"

namespace enja {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The trailing byte count and the smallest code point of a sequence led by the byte;
// trailing is -1 for a byte that cannot lead a sequence.
struct SequenceShape {
    int trailing = -1;
    char32_t minimum = 0;
};

// The minimum exposes overlong sequences: C0 80 decodes to 0, which is below 0x80, and is
// replaced.
SequenceShape ShapeOf(unsigned char lead)
{
    if (lead < 0x80)
        return {0, 0};
    if (lead >= 0xC0 && lead <= 0xDF)
        return {1, 0x80};
    if (lead >= 0xE0 && lead <= 0xEF)
        return {2, 0x800};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {3, 0x10000};
    return {};
}

// Expects at most 0x10FFFF. For 0x1F600 the remainder is 0xF600, which gives the pair D83D DE00.
void AppendCodePoint(std::u16string& out, char32_t value)
{
    if (value < 0x10000) {
        out += static_cast<char16_t>(value);
        return;
    }
    value -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (value >> 10));
    out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
}

void AppendUtf8(std::string& out, char32_t value)
{
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

} // namespace

std::u16string Utf8ToWide(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        SequenceShape shape = ShapeOf(lead);
        if (shape.trailing < 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // trailing bytes. C3 A9 gives 3, then 0xE9.
        char32_t value = shape.trailing == 0 ? lead : (lead & (0x3F >> shape.trailing));
        std::size_t next = i + 1;
        int taken = 0;
        while (taken < shape.trailing && next < bytes.size() &&
               IsContinuation(static_cast<unsigned char>(bytes[next]))) {
            value = (value << 6) | (static_cast<unsigned char>(bytes[next]) & 0x3F);
            ++next;
            ++taken;
        }
        bool whole = taken == shape.trailing;
        if (whole && value >= shape.minimum && value <= 0x10FFFF)
            AppendCodePoint(out, value);
        else
            out += kReplacement;
        // A byte that broke off the sequence is not consumed, so E3 81 41 gives U+FFFD and then
        // the letter A.
        i = next;
    }
    return out;
}

std::string WideToUtf8(std::u16string_view text)
{
    std::string out;
    // Three bytes per unit is the most needed, since a surrogate pair takes four bytes for two
    // units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size() && text[i] != 0; ++i) {
        char32_t unit = text[i];
        // A high surrogate counts only with a low one right after it; otherwise it is encoded
        // alone in three bytes.
        bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                    text[i + 1] <= 0xDFFF;
        if (pair) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace enja
