#include "engine/enja/dict/SuffixPattern.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace enja::test {
namespace {

TEST(SuffixPattern, LettersAreVowelsOrConsonantsInEitherCase)
{
    struct Case {
        char c;
        bool vowel;
        bool consonant;
    };
    for (const Case& c : {Case{'a', true, false}, Case{'Y', true, false}, Case{'u', true, false},
                          Case{'b', false, true}, Case{'Z', false, true}, Case{'w', false, true},
                          Case{'1', false, false}, Case{'-', false, false}, Case{'\0', false, false},
                          Case{'\xe0', false, false}, Case{'\xc1', false, false}}) {
        EXPECT_EQ(IsEnglishVowel(c.c), c.vowel) << int(c.c);
        EXPECT_EQ(IsEnglishConsonant(c.c), c.consonant) << int(c.c);
    }
}

TEST(SuffixPattern, PatternCharactersFitTheirClassesOrThemselvesInEitherCase)
{
    struct Case {
        char pattern;
        char c;
        bool fits;
    };
    for (const Case& c : {Case{'C', 'b', true}, Case{'D', 'B', true}, Case{'C', 'e', false}, Case{'D', '1', false},
                          Case{'V', 'E', true}, Case{'W', 'y', true}, Case{'V', 't', false}, Case{'W', '\xe1', false},
                          Case{'s', 'S', true}, Case{'S', 's', true}, Case{'s', 't', false}, Case{'-', '-', true}}) {
        EXPECT_EQ(FitsPatternCharacter(c.pattern, c.c), c.fits) << c.pattern << " " << c.c;
    }
}

TEST(SuffixPattern, RewritesTheEndingWithBoundAndCopiedLetters)
{
    struct Case {
        const char* word;
        const char* pattern;
        const char* replacement;
        std::size_t minimumStem;
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {"travelling", "Vlling", "Vling", 0, "traveling"},
        {"TRAVELLING", "Vlling", "Vling", 0, "TRAVEling"}, // the replacement is written as it stands
        {"stopped", "CCed", "C", 0, "stop"},      // C binds one letter wherever it recurs
        {"started", "CCed", "C", 0, std::nullopt}, // "rt" are two letters
        {"cacti", "Ci", "Cuses", 2, "cactuses"},
        {"cacti", "Ci", "Cuses", 4, std::nullopt}, // the stem "cac" is too short
        {"boxes", "Wxes", "Wx", 0, "box"},         // W copies the word's letter at its place
        {"cats", "s", "DWs", 0, std::nullopt},     // W beyond the ending has no letter
        {"cat", "Vt", "Vt", 0, "cat"},
        {"cat", "Ct", "Vt", 0, std::nullopt},      // V is unbound: no letter to write
        {"at", "at", "", 0, std::nullopt},         // nothing is left
        {"dog", "cat", "x", 0, std::nullopt},
        {"a", "ba", "x", 0, std::nullopt},         // the word is shorter than the pattern
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchSuffixPattern(64, c.word, c.replacement, c.pattern, c.minimumStem), c.result) << c.word;
}

TEST(SuffixPattern, ResultMustFitTheBufferWithItsTerminator)
{
    EXPECT_EQ(MatchSuffixPattern(10, "travelling", "Vling", "Vlling", 0), "traveling");
    EXPECT_EQ(MatchSuffixPattern(9, "travelling", "Vling", "Vlling", 0), std::nullopt);
    // A NUL in the word's stem is refused, not cut at.
    EXPECT_EQ(MatchSuffixPattern(64, std::string_view("tr\0velling", 10), "Vling", "Vlling", 0), std::nullopt);
}

} // namespace
} // namespace enja::test
