/*
 * Folds strings one unit at a time and orders them by the folded values, without consulting the C
 * locale. A result has as many units as its input, since each unit maps to exactly one. The narrow
 * and UTF-16 overloads share the same templates.
 */
#include "platform/text/CaseFold.h"

#include <algorithm>

namespace text {

namespace {

template <typename Char>
std::basic_string<Char> Mapped(std::basic_string_view<Char> s, Char (*map)(Char))
{
    std::basic_string<Char> result(s);
    std::transform(result.begin(), result.end(), result.begin(), map);
    return result;
}

// Folded value of a unit as an unsigned number, so bytes 0x80–0xFF sort after ASCII.
unsigned FoldedValue(char c) { return static_cast<unsigned char>(AsciiToLower(c)); }
unsigned FoldedValue(char16_t c) { return AsciiToLower(c); }

template <typename Char>
int CompareNoCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b)
{
    // Only the shared prefix is compared by value; if it matches, the shorter string sorts first.
    // Because letters fold to lower case, "a_" sorts before "aB": '_' is 95 and 'b' is 98,
    // although 'B' is 66.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned x = FoldedValue(a[i]);
        const unsigned y = FoldedValue(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

// The parameter type of Mapped selects the single-character overload of AsciiToLower here.
std::string AsciiToLower(std::string_view s) { return Mapped<char>(s, AsciiToLower); }
std::string AsciiToUpper(std::string_view s) { return Mapped<char>(s, AsciiToUpper); }
std::u16string AsciiToLower(std::u16string_view s) { return Mapped<char16_t>(s, AsciiToLower); }
std::u16string AsciiToUpper(std::u16string_view s) { return Mapped<char16_t>(s, AsciiToUpper); }

int AsciiCompareNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b); }
int AsciiCompareNoCase(std::u16string_view a, std::u16string_view b) { return CompareNoCase(a, b); }

} // namespace text
