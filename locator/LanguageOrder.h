// The orders in which the locator hands out texts. Code-unit order compares UTF-16 code
// units as unsigned numbers, a text that begins a longer one coming first. Language order
// ranks "English" first, "Japanese" second and every other name after them, in code-unit
// order within a rank; language pairs ("English to Japanese") order by their source language
// and then by their target language, each in language order, and a pair text without " to "
// comes after every pair that has one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace locator {

bool LanguageLess(std::u16string_view a, std::u16string_view b);
bool LanguagePairLess(std::u16string_view a, std::u16string_view b);

// The distinct texts in code-unit order.
std::vector<std::u16string> DistinctTexts(std::vector<std::u16string> texts);
// The distinct texts in language order, or in language-pair order.
std::vector<std::u16string> DistinctLanguages(std::vector<std::u16string> languages);
std::vector<std::u16string> DistinctLanguagePairs(std::vector<std::u16string> pairs);

} // namespace locator
