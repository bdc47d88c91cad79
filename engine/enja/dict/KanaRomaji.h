// Conversion between Shift-JIS kana and the engine's romanised Japanese (Kunrei-style
// syllables, "N" for the syllabic nasal, "Q" for the small tsu, capital vowels for small
// vowels, brace groups for literal text), and the small tests on brace literals that the
// Japanese output uses.
#pragma once

#include "platform/base/Types.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

// A romanised text with, for each of its bytes, the byte offset in the kana text of the
// character that the byte begins (0 for the other bytes).
struct RomanisedText {
    std::string text;
    std::vector<WORD> map;
};

// The romanised form of a kana text; characters without a romanisation are copied. With
// two-character syllables, a kana pair such as "きゃ" becomes one syllable ("kya").
RomanisedText KanaToRomaji(std::string_view kana, bool twoCharacterSyllables);
// The same without two-character syllables, every output byte holding the offset of the
// character it comes from.
RomanisedText KanaToRomajiOffsets(std::string_view kana);

// Turns romanised text into kana, emitting text through the output rules.
class RomajiToKana {
public:
    explicit RomajiToKana(bool trimLeadingSpace = false) : trimLeadingSpace_(trimLeadingSpace) {}

    // Converts a text and appends the result; letters that wait for more stay pending.
    std::size_t Convert(std::string_view text);
    // Appends a text by the output rules: leading blanks dropped at the start and after
    // an opening bracket, blanks before a closing bracket dropped, "zxj" placeholders and
    // a repeated "∥" left out.
    std::size_t Emit(std::string_view text);

    const std::string& Output() const { return output_; }
    const std::string& Pending() const { return pending_; }

private:
    void ConvertLetter(char letter);
    void Flush();
    std::size_t ConvertBraceGroup(std::string_view text, std::size_t open);

    std::string output_;
    std::string pending_;
    bool trimLeadingSpace_;
    bool afterHyphen_ = false;
    bool lastEndsWithOpeningBracket_ = false;
    bool lastWasParallelMark_ = false;
};

// The kana of a romanised text; with keepTrailingLetter, a single letter still pending at
// the end is appended as it is.
std::string RomajiToKanaText(std::string_view romaji, bool keepTrailingLetter);

// The dictionaries' names for the two directions.
inline std::string KanaFromRomaji(std::string_view romaji, bool withEnding = false)
{
    return RomajiToKanaText(romaji, withEnding);
}
inline RomanisedText RomajiFromKana(std::string_view kana) { return KanaToRomaji(kana, true); }

// Whether the text is a brace literal: "{", then not "zxj" (after blanks), a "}" somewhere,
// and a first character that is an ASCII letter, digit or punctuation other than "}".
bool IsBraceLiteral(std::string_view text);
// Whether the text ends with a brace group whose last character is an ASCII letter, digit
// or punctuation.
bool EndsWithBraceLiteral(std::string_view text);
// The start of the character that ends just before position.
const char* PreviousCharacterStart(const char* start, const char* position);
// ASCII digits as full-width digits and "-" as "{-}"; a text of 100 bytes or more becomes
// its first 100 bytes followed by "...".
std::string ToFullWidthDigits(std::string_view text);

} // namespace enja
