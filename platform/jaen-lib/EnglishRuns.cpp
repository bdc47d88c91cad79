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

} // namespace

std::vector<TextRun> SplitEnglishRuns(std::string_view utf8)
{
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
    std::u16string s = text::FromUtf8(utf8);
    for (char16_t& c : s)
        c = Narrow(c);
    const bool ascii = std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x80; });
    return ascii && std::any_of(s.begin(), s.end(), IsLetter) ? text::ToUtf8(s) : std::string();
}

} // namespace jaenlib
