#include "platform/jaen-lib/SjisText.h"

#include "platform/jaen-lib/ErrorCode.h"
#include "platform/jaen-lib/SentenceCutter.h"
#include "platform/text/Conversion.h"
#include "platform/text/ShiftJis.h"
#include "platform/text/Width.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace jaenlib {
namespace {

// What the tables below hold for a character or code not met yet.
constexpr std::uint16_t kNotMet = 0;

// Code page 932's bytes of each BMP character met so far: one byte below 0x100, else
// lead << 8 | trail. The platform's converter works each one out the first time, so that a
// text crosses as the converter would take it whole, without its cost for every word.
std::array<std::atomic<std::uint16_t>, 0x10000> gSjisOfCharacter{};
// The character of each single byte (below 0x100) or pair (lead << 8 | trail) met so far.
std::array<std::atomic<char16_t>, 0x10000> gCharacterOfSjis{};

// A single byte that is no text: one that code page 932 leaves unassigned (80, A0, FD to
// FF), or a control byte other than tab, CR and LF.
bool IsNoText(unsigned char c)
{
    return c == 0x80 || c == 0xA0 || c >= 0xFD || c == 0x7F || (c < 0x20 && c != '\t' && c != '\r' && c != '\n');
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

struct Utf8Character {
    char16_t character = 0;
    std::size_t length = 0; // 0: no valid sequence of up to three bytes
};

// The BMP character at `at` of UTF-8 text that is not ASCII. Four-byte sequences and invalid
// bytes have length 0: the platform's converter takes the text that holds them.
inline Utf8Character DecodeUtf8(std::string_view utf8, std::size_t at)
{
    const std::size_t left = utf8.size() - at;
    const auto b0 = static_cast<unsigned char>(utf8[at]);
    const auto b1 = left > 1 ? static_cast<unsigned char>(utf8[at + 1]) : 0;
    if (b0 >= 0xC2 && b0 <= 0xDF && IsContinuation(b1))
        return {static_cast<char16_t>((b0 & 0x1F) << 6 | (b1 & 0x3F)), 2};
    const auto b2 = left > 2 ? static_cast<unsigned char>(utf8[at + 2]) : 0;
    if (b0 < 0xE0 || b0 > 0xEF || !IsContinuation(b1) || !IsContinuation(b2))
        return {};
    const auto c = static_cast<char16_t>((b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F));
    const bool overlong = c < 0x800, surrogate = c >= 0xD800 && c <= 0xDFFF;
    return overlong || surrogate ? Utf8Character{} : Utf8Character{c, 3};
}

void AppendUtf8(std::string& out, char16_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code of a BMP character that is no surrogate; kNotMet when its bytes are not one
// byte or one pair.
std::uint16_t SjisOf(char16_t c)
{
    std::uint16_t code = gSjisOfCharacter[c].load(std::memory_order_relaxed);
    if (code != kNotMet)
        return code;
    const std::string bytes = text::FromUtf16(std::u16string_view(&c, 1), 932);
    if (bytes.size() == 1)
        code = static_cast<unsigned char>(bytes[0]);
    else if (bytes.size() == 2)
        code = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]));
    gSjisOfCharacter[c].store(code, std::memory_order_relaxed);
    return code;
}

// Appends the UTF-8 of one character of code page 932 (a byte or pair that is not ASCII).
void AppendCharacterOfSjis(std::string& out, std::string_view bytes)
{
    const auto code = static_cast<std::uint16_t>(
        bytes.size() == 2 ? static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1])
                          : static_cast<unsigned char>(bytes[0]));
    char16_t c = gCharacterOfSjis[code].load(std::memory_order_relaxed);
    if (c == kNotMet) {
        std::u16string decoded;
        try {
            decoded = text::ToUtf16Strict(bytes, 932);
        } catch (const text::ConversionError&) {
            throw LibraryError(kInvalidText);
        }
        if (decoded.size() != 1 || decoded[0] == kNotMet || (decoded[0] >= 0xD800 && decoded[0] <= 0xDFFF)) {
            out += text::ToUtf8(decoded);
            return;
        }
        c = decoded[0];
        gCharacterOfSjis[code].store(c, std::memory_order_relaxed);
    }
    AppendUtf8(out, c);
}

// Appends a run of UTF-8 in code page 932, which takes no more bytes than UTF-8 for any
// character. ASCII stands for itself in both, and most of the English the library hands
// out is ASCII.
void AppendSjis(std::string& out, std::string_view utf8)
{
    const std::size_t start = out.size();
    out.resize(start + utf8.size());
    char* const begin = out.data() + start;
    char* to = begin;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[at]);
        if (b < 0x80) {
            *to++ = static_cast<char>(b);
            ++at;
            continue;
        }
        const Utf8Character c = DecodeUtf8(utf8, at);
        const std::uint16_t code = c.length ? SjisOf(c.character) : kNotMet;
        if (code == kNotMet) {
            out.resize(start);
            out += text::FromUtf16(text::FromUtf8(utf8), 932);
            return;
        }
        if (code >= 0x100)
            *to++ = static_cast<char>(code >> 8);
        *to++ = static_cast<char>(code & 0xFF);
        at += c.length;
    }
    out.resize(start + static_cast<std::size_t>(to - begin));
}

bool IsHalfWidthKatakana(char16_t c) { return c >= u'\uFF61' && c <= u'\uFF9F'; }

} // namespace

std::string SjisToUtf8(std::string_view sjis)
{
    std::string out;
    out.reserve(sjis.size() + sjis.size() / 2);
    for (std::size_t at = 0; at < sjis.size();) {
        const std::size_t length = text::SjisCharLength(sjis, at);
        const auto b = static_cast<unsigned char>(sjis[at]);
        if (length == 1 && IsNoText(b))
            throw LibraryError(kInvalidText);
        if (length == 1 && b < 0x80)
            out += static_cast<char>(b);
        else if (length == 2 && b == 0x81 && (sjis[at + 1] == '\xB2' || sjis[at + 1] == '\xB3'))
            out += sjis[at + 1] == '\xB2' ? kProtectOpen : kProtectClose;
        else
            AppendCharacterOfSjis(out, sjis.substr(at, length));
        at += length;
    }
    return out;
}

// Both markers start with the byte EF, which no other byte of a character can be.
std::string Utf8ToSjis(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t runStart = 0;
    for (std::size_t at = utf8.find('\xEF'); at != std::string_view::npos; at = utf8.find('\xEF', at + 1)) {
        bool open = utf8.compare(at, kProtectOpen.size(), kProtectOpen) == 0;
        bool close = utf8.compare(at, kProtectClose.size(), kProtectClose) == 0;
        if (open || close) {
            AppendSjis(out, utf8.substr(runStart, at - runStart));
            out += open ? "\x81\xB2" : "\x81\xB3";
            at += kProtectOpen.size() - 1;
            runStart = at + 1;
        }
    }
    AppendSjis(out, utf8.substr(runStart));
    return out;
}

// ASCII letters, digits, signs and the blank have full-width forms one for one; half-width
// katakana, which may compose with a sound mark, and text that is no valid UTF-8 of the BMP
// take the platform's way.
std::string ToFullWidthText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() * 3);
    for (std::size_t at = 0; at < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[at]);
        if (b == ' ') {
            AppendUtf8(out, u'\u3000');
            ++at;
        } else if (b >= '!' && b <= '~') {
            AppendUtf8(out, static_cast<char16_t>(b - '!' + u'！'));
            ++at;
        } else if (b < 0x80) {
            out += static_cast<char>(b);
            ++at;
        } else {
            const Utf8Character c = DecodeUtf8(utf8, at);
            if (c.length == 0 || IsHalfWidthKatakana(c.character))
                return text::ToUtf8(text::ToFullWidth(text::FromUtf8(utf8), text::WidthClasses::All));
            out.append(utf8, at, c.length);
            at += c.length;
        }
    }
    return out;
}

} // namespace jaenlib
