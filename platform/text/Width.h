// Half-width and full-width forms of Japanese text, as LCMapString's LCMAP_FULLWIDTH and
// LCMAP_HALFWIDTH map them: katakana (with voiced sound marks) and ASCII.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

enum class WidthClasses : unsigned {
    // Half-width katakana U+FF61–U+FF9F and full-width katakana with 。「」、・ー゛゜.
    Katakana = 1,
    // U+0021–U+007E and U+FF01–U+FF5E, space and U+3000 IDEOGRAPHIC SPACE.
    Ascii = 2,
    All = Katakana | Ascii,
};

constexpr WidthClasses operator|(WidthClasses a, WidthClasses b)
{
    return static_cast<WidthClasses>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool Includes(WidthClasses set, WidthClasses which)
{
    return (static_cast<unsigned>(set) & static_cast<unsigned>(which)) != 0;
}

// Half-width katakana become full-width with a following ﾞ or ﾟ composed into the voiced or
// semi-voiced kana (ｶﾞ → ガ, ﾊﾟ → パ, ｳﾞ → ヴ); a mark that cannot compose becomes ゛ or ゜.
std::u16string ToFullWidth(std::u16string_view s, WidthClasses which);

// Full-width characters become half-width, voiced kana decomposed (ガ → ｶﾞ). Characters
// without a half-width form, such as hiragana, stay as they are.
std::u16string ToHalfWidth(std::u16string_view s, WidthClasses which);

// One character of ToFullWidth: the full-width form of the character at index and how many
// units of s it takes (2 when a sound mark was composed).
struct WidthStep {
    char16_t character;
    std::size_t units;
};
WidthStep FullWidthAt(std::u16string_view s, std::size_t index, WidthClasses which);

} // namespace text
