/*
 * Tells whether a text is one ASCII letter or a small roman numeral in a single case. The wide
 * overload narrows its text for the narrow one, which folds capitals so that the numeral check
 * meets small letters only.
 */
#include "engine/enja/front/ListLabels.h"

#include <algorithm>
#include <string>

namespace enja {
namespace {

bool IsSmallLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// Tens (up to three x), then one of the units: ix, iv, or an optional v and up to three i.
bool IsSmallRomanNumeral(std::string_view text)
{
    std::size_t at = 0;
    for (int tens = 0; tens < 3 && at < text.size() && text[at] == 'x'; ++tens)
        ++at;
    // "xxxix" leaves "ix" here and passes; "xxxx" leaves "x", which fails below.
    std::string_view units = text.substr(at);
    if (units == "ix" || units == "iv")
        return true;
    if (units.starts_with('v'))
        units.remove_prefix(1);
    // An empty rest passes, as for "xx"; the caller has already turned away empty text.
    return units.size() <= 3 && std::all_of(units.begin(), units.end(), [](char c) { return c == 'i'; });
}

} // namespace

bool IsListLabelLetter(std::string_view text)
{
    if (text.size() == 1)
        return IsSmallLetter(text.front()) || IsCapital(text.front());
    // The longest numeral accepted, "xxxviii", has seven letters.
    if (text.empty() || text.size() > 7)
        return false;
    const bool small = std::all_of(text.begin(), text.end(), IsSmallLetter);
    if (!small && !std::all_of(text.begin(), text.end(), IsCapital))
        return false;
    std::string folded(text);
    if (!small)
        std::transform(folded.begin(), folded.end(), folded.begin(), [](char c) { return static_cast<char>(c - 'A' + 'a'); });
    return IsSmallRomanNumeral(folded);
}

bool IsListLabelLetter(std::u16string_view text)
{
    // Narrowing keeps only the low byte, so without this test U+0161 would pass as "a".
    if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x80; }))
        return false;
    return IsListLabelLetter(std::string(text.begin(), text.end()));
}

} // namespace enja
