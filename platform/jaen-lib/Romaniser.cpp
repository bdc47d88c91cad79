/*
 * Turns kana into Latin letters in one pass, folding hiragana onto katakana so that one table
 * serves both. Each character picks its syllable by code, may merge with a small kana after it,
 * and then takes the doubled consonant a preceding ッ asked for.
 */
#include "platform/jaen-lib/Romaniser.h"

#include "platform/text/Conversion.h"

#include <array>

namespace jaenlib {
namespace {

// Syllables of the katakana block U+30A1 to U+30F6, in code order.
constexpr std::array<std::string_view, 86> kSyllables = {
    "a",  "a",  "i",  "i",  "u",  "u",  "e",   "e",  "o",  "o",  "ka", "ga", "ki", "gi", "ku", "gu", "ke",
    "ge", "ko", "go", "sa", "za", "shi", "ji", "su", "zu", "se", "ze", "so", "zo", "ta", "da", "chi", "ji",
    "",   "tsu", "zu", "te", "de", "to", "do", "na", "ni", "nu", "ne", "no", "ha", "ba", "pa", "hi", "bi",
    "pi", "fu", "bu", "pu", "he", "be", "pe", "ho", "bo", "po", "ma", "mi", "mu", "me", "mo", "ya", "ya",
    "yu", "yu", "yo", "yo", "ra", "ri", "ru", "re", "ro", "wa", "wa", "i",  "e",  "o",  "n",  "vu", "ka",
    "ke"};

// The two blocks run in parallel 0x60 apart: し U+3057 becomes シ U+30B7.
char16_t ToKatakana(char16_t c) { return c >= u'\u3041' && c <= u'\u3096' ? static_cast<char16_t>(c + 0x60) : c; }

bool IsKatakana(char16_t c) { return c >= u'\u30A1' && c <= u'\u30F6'; }

bool IsSmallY(char16_t c) { return c == u'ャ' || c == u'ュ' || c == u'ョ'; }

bool IsSmallVowel(char16_t c) { return c == u'ァ' || c == u'ィ' || c == u'ゥ' || c == u'ェ' || c == u'ォ'; }

// Requires IsKatakana(c), as the index is unchecked. シ gives U+30B7 - U+30A1 = 22, "shi".
std::string Syllable(char16_t c) { return std::string(kSyllables[c - u'\u30A1']); }

// A syllable followed by a small ya/yu/yo or small vowel ("キャ" → "kya", "ファ" → "fa").
std::string Combine(std::string syllable, char16_t small)
{
    std::string tail = Syllable(small);
    if (IsSmallY(small)) {
        std::string_view stem(syllable);
        stem.remove_suffix(1); // the i of ki, shi, chi, ni, ...
        // These stems already carry the y sound, so シャ gives "sh" + "a", not "shya".
        if (stem.ends_with("sh") || stem.ends_with("ch") || stem == "j")
            return std::string(stem) + tail.substr(1);
        return std::string(stem) + tail;
    }
    std::string_view stem(syllable);
    // Dropping the syllable's own vowel makes room for the small one: ティ goes from "te" to "ti".
    stem.remove_suffix(1);
    return std::string(stem == "ts" ? "ts" : stem) + tail;
}

} // namespace

std::string Romanise(std::u16string_view kana)
{
    std::string out;
    bool doubleNext = false;
    for (std::size_t i = 0; i < kana.size(); ++i) {
        char16_t c = ToKatakana(kana[i]);
        // Must come before the IsKatakana test, which this mark fails and which would copy it to
        // the output.
        if (c == u'ー')
            continue;
        if (c == u'ッ') {
            doubleNext = true;
            continue;
        }
        if (!IsKatakana(c)) {
            out += text::ToUtf8(kana.substr(i, 1));
            continue;
        }
        std::string syllable = Syllable(c);
        char16_t next = i + 1 < kana.size() ? ToKatakana(kana[i + 1]) : u'\0';
        // One-letter syllables such as "u" or "n" have no consonant and vowel to split, so ウィ
        // stays "ui".
        if (!syllable.empty() && syllable.size() >= 2 && (IsSmallY(next) || IsSmallVowel(next))) {
            syllable = Combine(syllable, next);
            ++i;
        }
        // Runs after merging, so ッキャ gives "kkya"; ッチ gives "tchi" rather than "cchi".
        if (doubleNext && !syllable.empty())
            out += syllable.starts_with("ch") ? 't' : syllable[0];
        doubleNext = false;
        out += syllable;
    }
    return out;
}

} // namespace jaenlib
