#include "platform/jaen-lib/EnglishRuns.h"

#include "platform/text/Conversion.h"

#include <algorithm>

namespace jaenlib {
namespace {

char16_t Narrow(char16_t c)
{
    if (c >= u'\uFF01' && c <= u'\uFF5E')
        return static_cast<char16_t>(c - 0xFEE0);
    return c == u'\u3000' ? u' ' : c;
}

bool IsLetter(char16_t c)
{
    c = Narrow(c);
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsAlphanumeric(char16_t c) { return IsLetter(c) || (Narrow(c) >= u'0' && Narrow(c) <= u'9'); }

bool IsBlank(char16_t c) { return Narrow(c) == u' ' || c == u'\t'; }

// Blanks and the punctuation English puts between its words ("Mr. Smith", "rock'n'roll").
bool IsJoiner(char16_t c) { return IsBlank(c) || std::u16string_view(u"'\u2019-.,&/:!?").find(Narrow(c)) != std::u16string_view::npos; }

// The end of the run of letters and digits at `start`, with joiners that stand between them.
std::size_t RunEnd(std::u16string_view s, std::size_t start)
{
    std::size_t end = start;
    while (end < s.size()) {
        if (IsAlphanumeric(s[end])) {
            ++end;
            continue;
        }
        std::size_t next = end;
        while (next < s.size() && IsJoiner(s[next]))
            ++next;
        if (next == end || next == s.size() || !IsAlphanumeric(s[next]))
            break;
        end = next;
    }
    return end;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Whether the text is well-formed UTF-8, which the platform's conversions give back as it is.
bool IsWellFormed(std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (length == 0 || at + length > utf8.size())
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            if (!IsContinuation(static_cast<unsigned char>(utf8[at + i])))
                return false;
        }
        const auto b1 = length > 1 ? static_cast<unsigned char>(utf8[at + 1]) : 0;
        if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 > 0x9F) || (b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 > 0x8F))
            return false; // overlong, a surrogate, or beyond U+10FFFF
        at += length;
    }
    return true;
}

// Whether the text has a Latin letter, ASCII or full-width (U+FF21 to U+FF3A, EF BC A1 to BA;
// U+FF41 to U+FF5A, EF BD 81 to 9A), read in its bytes.
bool HasLetter(std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto b = static_cast<unsigned char>(utf8[at]);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
            return true;
        if (b == 0xEF && at + 2 < utf8.size()) {
            const auto b1 = static_cast<unsigned char>(utf8[at + 1]), b2 = static_cast<unsigned char>(utf8[at + 2]);
            if ((b1 == 0xBC && b2 >= 0xA1 && b2 <= 0xBA) || (b1 == 0xBD && b2 >= 0x81 && b2 <= 0x9A))
                return true;
        }
    }
    return false;
}

} // namespace

// Only a letter starts an English run: well-formed text without one is one Japanese run.
std::vector<TextRun> SplitEnglishRuns(std::string_view utf8)
{
    if (!HasLetter(utf8) && IsWellFormed(utf8)) {
        if (utf8.empty())
            return {};
        return {TextRun{std::string(utf8), std::string(utf8), false}};
    }
    const std::u16string s = text::FromUtf8(utf8);
    std::vector<TextRun> runs;
    std::size_t japanese = 0; // start of the Japanese not yet given out
    for (std::size_t i = 0; i < s.size();) {
        if (!IsAlphanumeric(s[i])) {
            ++i;
            continue;
        }
        const std::size_t end = RunEnd(s, i);
        if (std::none_of(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(end), IsLetter)) {
            i = end;
            continue;
        }
        std::size_t before = i;
        while (before > japanese && IsBlank(s[before - 1]))
            --before;
        std::size_t after = end;
        while (after < s.size() && IsBlank(s[after]))
            ++after;
        if (before > japanese)
            runs.push_back({text::ToUtf8(s.substr(japanese, before - japanese)), text::ToUtf8(s.substr(japanese, before - japanese)), false});
        runs.push_back({text::ToUtf8(s.substr(i, end - i)), text::ToUtf8(s.substr(before, after - before)), true});
        japanese = i = after;
    }
    if (japanese < s.size())
        runs.push_back({text::ToUtf8(s.substr(japanese)), text::ToUtf8(s.substr(japanese)), false});
    return runs;
}

std::string AllEnglish(std::string_view utf8)
{
    if (!HasLetter(utf8))
        return {};
    std::u16string s = text::FromUtf8(utf8);
    for (char16_t& c : s)
        c = Narrow(c);
    const bool ascii = std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x80; });
    return ascii && std::any_of(s.begin(), s.end(), IsLetter) ? text::ToUtf8(s) : std::string();
}

} // namespace jaenlib
