// The character normalisations that a rule file's conversion line switches on, each over
// the runs of its characters in a text: letter width and case, katakana width, digits
// (width, or kanji numerals), symbol width, and runs of spaces. Each returns whether the
// text changed.
#pragma once

#include <array>
#include <string>

namespace client {

// The 17 switches in their order on the conversion line.
using ConversionFlags = std::array<bool, 17>;

enum ConversionFlag : std::size_t {
    eConvertLetters = 0,
    eLettersKeepHalfWidth = 1,
    eLettersToHalfWidth = 2,
    eLettersToUpper = 3,
    eLettersToLower = 4,
    eConvertKatakana = 5,
    eKatakanaToFullWidth = 6,
    eKatakanaToHalfWidth = 7,
    eConvertDigits = 8,
    eDigitsToFullWidth = 9,
    eDigitsToAscii = 10,
    eDigitsToKanjiWithMyriads = 11,
    eDigitsToKanjiNumerals = 12,
    eConvertSymbols = 13,
    eSymbolsToFullWidth = 14,
    eSymbolsToAscii = 15,
    eCollapseSpaces = 16,
};

bool ConvertLetterRuns(std::u16string& text, const ConversionFlags& flags);
bool ConvertKatakanaRuns(std::u16string& text, const ConversionFlags& flags);
bool ConvertDigitRuns(std::u16string& text, const ConversionFlags& flags);
bool ConvertSymbolRuns(std::u16string& text, const ConversionFlags& flags);
bool CollapseSpaceRuns(std::u16string& text);

// Digits (ASCII or full-width) as kanji digits read from the right with the myriad units
// 万, 億, 兆, 京 and 垓, empty groups of four dropped: 123456789 gives 一億二三四五万六七八九.
std::u16string KanjiDigitsWithMyriads(std::u16string_view digits);
// Digits as positional kanji numerals (十, 百, 千 and the myriad units), for at most 24
// digits: 105 gives 百五, 110000 gives 十一万, and a run of zeros gives 〇.
std::u16string KanjiNumerals(std::u16string_view digits);

} // namespace client
