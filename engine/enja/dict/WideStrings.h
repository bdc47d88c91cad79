// Wide (UTF-16) string routines the dictionary code shares. White space and case follow
// ICU's Unicode properties and simple case mappings, the same under every locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace enja {

std::u16string TrimLeadingSpaceW(std::u16string_view text);
std::u16string TrimTrailingSpaceW(std::u16string_view text);
// Every run of white space becomes one U+0020.
std::u16string CollapseSpaceW(std::u16string_view text);
// The first n characters, all when the text is shorter.
std::u16string LeftW(std::u16string_view text, std::size_t n);
// From character n to the end; empty when n is past the end.
std::u16string MidW(std::u16string_view text, std::size_t n);
// Upper- or lower-case from character from on.
std::u16string MakeUpperW(std::u16string_view text, std::size_t from = 0);
std::u16string MakeLowerW(std::u16string_view text, std::size_t from = 0);
// Whether a (n characters) and b (m characters, or up to its NUL when m is -1) have the
// same length and agree character by character, as they are or lower-cased.
bool EqualsNoCaseW(const char16_t* a, int n, const char16_t* b, int m);

} // namespace enja
