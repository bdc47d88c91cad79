#include "engine/enja/dict/SuffixPattern.h"

#include "platform/text/CaseFold.h"

#include <array>
#include <cstdint>

namespace enja {

namespace {

// The class of every byte, looked up instead of worked out since a pattern's characters
// are fitted to word letters many times for each looked-up text.
enum LetterClass : std::uint8_t { kNotALetter, kVowel, kConsonant };

constexpr std::array<LetterClass, 256> kLetterClasses = [] {
    std::array<LetterClass, 256> classes{};
    for (int byte = 0; byte < 256; ++byte) {
        const char lower = text::AsciiToLower(static_cast<char>(byte));
        if (lower >= 'a' && lower <= 'z')
            classes[byte] = std::string_view("aeiouy").find(lower) == std::string_view::npos ? kConsonant : kVowel;
    }
    return classes;
}();

LetterClass ClassOf(char c) { return kLetterClasses[static_cast<unsigned char>(c)]; }

// FitsPatternCharacter, kept inline for the matching loop.
inline bool Fits(char patternCharacter, char c)
{
    switch (patternCharacter) {
    case 'C':
    case 'D':
        return ClassOf(c) == kConsonant;
    case 'V':
    case 'W':
        return ClassOf(c) == kVowel;
    default:
        return text::AsciiToLower(patternCharacter) == text::AsciiToLower(c);
    }
}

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

// The letters the pattern binds in the ending; none when the ending does not fit it.
std::optional<Bound> BindEnding(std::string_view ending, std::string_view pattern)
{
    Bound bound;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = ending[i];
        if (!Fits(pattern[i], c))
            return std::nullopt;
        if (pattern[i] == 'C' && !Binds(bound.consonant, c))
            return std::nullopt;
        if (pattern[i] == 'V' && !Binds(bound.vowel, c))
            return std::nullopt;
    }
    return bound;
}

} // namespace

bool IsEnglishVowel(char c) { return ClassOf(c) == kVowel; }

bool IsEnglishConsonant(char c) { return ClassOf(c) == kConsonant; }

bool FitsPatternCharacter(char patternCharacter, char c) { return Fits(patternCharacter, c); }

bool MatchSuffixPatternInto(std::size_t bufferSize, std::string_view word, std::string_view replacement,
                            std::string_view pattern, std::size_t minimumStem, std::string& out)
{
    if (word.size() < pattern.size())
        return false;
    const std::size_t stem = word.size() - pattern.size();
    if (stem < minimumStem || stem + replacement.size() + 1 > bufferSize)
        return false;
    const std::string_view ending = word.substr(stem);
    const std::optional<Bound> bound = BindEnding(ending, pattern);
    if (!bound)
        return false;
    out.assign(word.substr(0, stem));
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        if (c == 'C' || c == 'V') {
            out += c == 'C' ? bound->consonant : bound->vowel;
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
