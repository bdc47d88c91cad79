// The suffix rewrite of English words: a pattern matched against the end of a word and a
// replacement written in its place. In patterns "C" is one consonant and "V" one vowel
// (the same letter wherever it recurs), "D" any consonant and "W" any vowel; vowels are
// A, E, I, O, U and Y in either case, consonants the other ASCII letters. The affix rules,
// the spelling-variant rules and the part-of-speech guess of the entry editor share it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace enja {

bool IsEnglishVowel(char c);
bool IsEnglishConsonant(char c);
// Whether one character of a word fits one character of a pattern, leaving aside that
// "C" and "V" must stand for the same letter wherever they recur.
bool FitsPatternCharacter(char patternCharacter, char c);

// The word's stem (all but the pattern's length) followed by the replacement, in which
// "C" and "V" are the bound letters, "D" and "W" the word's letters at the same place of
// the matched ending, and other characters themselves. None when the pattern does not end
// the word, the stem is shorter than minimumStem, the result with a terminating NUL would
// not fit bufferSize bytes, or the result is empty.
std::optional<std::string> MatchSuffixPattern(std::size_t bufferSize, std::string_view word,
                                              std::string_view replacement, std::string_view pattern,
                                              std::size_t minimumStem);
// The same result written into out, reusing its room: false when there is none, and then
// out's content is unspecified. Neither text may be out itself.
bool MatchSuffixPatternInto(std::size_t bufferSize, std::string_view word, std::string_view replacement,
                            std::string_view pattern, std::size_t minimumStem, std::string& out);

} // namespace enja
