/*
 * Trims, collapses, slices, recases and compares UTF-16 text, leaving its input untouched and
 * returning new strings. White space is judged unit by unit, while case mapping in MapCase goes by
 * whole code points, so a surrogate pair is mapped as one character.
 */
#include "engine/enja/dict/WideStrings.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace enja {

namespace {

// Testing single units is enough, because every Unicode white space character lies in the BMP; the
// ideographic space U+3000 counts too.
bool IsSpace(char16_t c) { return u_isUWhiteSpace(c); }

// The text with the case of every code point from unit from on mapped by map.
std::u16string MapCase(std::u16string_view text, std::size_t from, UChar32 (*map)(UChar32))
{
    std::u16string result(text.substr(0, std::min(from, text.size())));
    std::size_t i = result.size();
    while (i < text.size()) {
        UChar32 c;
        // Moves i past one unit or a surrogate pair. An unpaired surrogate comes out as itself,
        // has no case mapping and is copied unchanged.
        U16_NEXT(text.data(), i, text.size(), c);
        const UChar32 mapped = map(c);
        if (U_IS_BMP(mapped)) {
            result += static_cast<char16_t>(mapped);
        } else {
            result += static_cast<char16_t>(U16_LEAD(mapped));
            result += static_cast<char16_t>(U16_TRAIL(mapped));
        }
    }
    return result;
}

} // namespace

std::u16string TrimLeadingSpaceW(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return std::u16string(text.substr(i));
}

std::u16string TrimTrailingSpaceW(std::u16string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    return std::u16string(text.substr(0, end));
}

std::u16string CollapseSpaceW(std::u16string_view text)
{
    std::u16string result;
    for (std::size_t i = 0; i < text.size();) {
        if (IsSpace(text[i])) {
            // A run at either end is also kept as one blank, not dropped: two blanks, "a", a tab
            // and "b" give " a b".
            result += u' ';
            while (i < text.size() && IsSpace(text[i]))
                ++i;
        } else {
            result += text[i++];
        }
    }
    return result;
}

std::u16string LeftW(std::u16string_view text, std::size_t n) { return std::u16string(text.substr(0, n)); }

std::u16string MidW(std::u16string_view text, std::size_t n)
{
    // substr throws when its start is past the end, so that case is answered first.
    return n >= text.size() ? std::u16string() : std::u16string(text.substr(n));
}

std::u16string MakeUpperW(std::u16string_view text, std::size_t from) { return MapCase(text, from, u_toupper); }

std::u16string MakeLowerW(std::u16string_view text, std::size_t from) { return MapCase(text, from, u_tolower); }

bool EqualsNoCaseW(const char16_t* a, int n, const char16_t* b, int m)
{
    const std::u16string_view left(a, n < 0 ? 0 : static_cast<std::size_t>(n));
    // With a negative m, b must be NUL-terminated, since its length is found by scanning.
    const std::u16string_view right = m < 0 ? std::u16string_view(b) : std::u16string_view(b, m);
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (left[i] != right[i] && u_tolower(left[i]) != u_tolower(right[i]))
            return false;
    }
    return true;
}

} // namespace enja
