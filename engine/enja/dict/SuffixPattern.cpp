#include "engine/enja/dict/SuffixPattern.h"

#include "platform/text/CaseFold.h"

namespace enja {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The letters that "C" and "V" have bound.
struct Bound {
    char consonant = '\0';
    char vowel = '\0';
};

// Whether the letter fits a binding class, binding it on its first use.
bool Binds(char& bound, char c)
{
    if (bound == '\0')
        bound = c;
    return text::AsciiToLower(bound) == text::AsciiToLower(c);
}

bool MatchesEnding(std::string_view ending, std::string_view pattern, Bound& bound)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = ending[i];
        if (!FitsPatternCharacter(pattern[i], c))
            return false;
        if (pattern[i] == 'C' && !Binds(bound.consonant, c))
            return false;
        if (pattern[i] == 'V' && !Binds(bound.vowel, c))
            return false;
    }
    return true;
}

} // namespace

bool IsEnglishVowel(char c)
{
    switch (text::AsciiToLower(c)) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
        return true;
    default:
        return false;
    }
}

bool IsEnglishConsonant(char c) { return IsAsciiLetter(c) && !IsEnglishVowel(c); }

bool FitsPatternCharacter(char patternCharacter, char c)
{
    switch (patternCharacter) {
    case 'C':
    case 'D':
        return IsEnglishConsonant(c);
    case 'V':
    case 'W':
        return IsEnglishVowel(c);
    default:
        return text::AsciiToLower(patternCharacter) == text::AsciiToLower(c);
    }
}

bool MatchSuffixPatternInto(std::size_t bufferSize, std::string_view word, std::string_view replacement,
                            std::string_view pattern, std::size_t minimumStem, std::string& out)
{
    if (word.size() < pattern.size())
        return false;
    const std::size_t stem = word.size() - pattern.size();
    if (stem < minimumStem || stem + replacement.size() + 1 > bufferSize)
        return false;
    const std::string_view ending = word.substr(stem);
    Bound bound;
    if (!MatchesEnding(ending, pattern, bound))
        return false;
    out.assign(word.substr(0, stem));
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        if (c == 'C' || c == 'V') {
            out += c == 'C' ? bound.consonant : bound.vowel;
        } else if (c == 'D' || c == 'W') {
            if (i >= ending.size())
                return false;
            out += ending[i];
        } else {
            out += c;
        }
    }
    return !out.empty() && out.find('\0') == std::string::npos;
}

std::optional<std::string> MatchSuffixPattern(std::size_t bufferSize, std::string_view word,
                                              std::string_view replacement, std::string_view pattern,
                                              std::size_t minimumStem)
{
    std::string out;
    if (!MatchSuffixPatternInto(bufferSize, word, replacement, pattern, minimumStem, out))
        return std::nullopt;
    return out;
}

} // namespace enja
