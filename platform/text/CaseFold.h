// ASCII-only case folding and case-blind comparison, the same under every C locale:
// only A–Z and a–z change; other bytes and characters compare as they stand.
#pragma once

#include <string>
#include <string_view>

namespace text {

constexpr char AsciiToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
constexpr char AsciiToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }
constexpr char16_t AsciiToLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}
constexpr char16_t AsciiToUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

std::string AsciiToLower(std::string_view s);
std::string AsciiToUpper(std::string_view s);
std::u16string AsciiToLower(std::u16string_view s);
std::u16string AsciiToUpper(std::u16string_view s);

// Compares as if both were lower-cased, bytes as unsigned values; <0, 0 or >0.
int AsciiCompareNoCase(std::string_view a, std::string_view b);
int AsciiCompareNoCase(std::u16string_view a, std::u16string_view b);

} // namespace text
