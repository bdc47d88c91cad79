// Romanisation of kana (Hepburn, in plain ASCII) for words no dictionary knows.
#pragma once

#include <string>
#include <string_view>

namespace jaenlib {

// Hiragana and katakana become Hepburn syllables ("シンブン" → "shinbun"); the long-vowel
// mark is dropped, a small "ッ" doubles the next consonant; other characters stay as they are.
std::string Romanise(std::u16string_view kana);

} // namespace jaenlib
