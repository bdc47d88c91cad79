/*
 * Checks how the words of a sentence are tested against split elements: which class a bracket text
 * falls into, which texts an element string accepts, and which words count as nouns. The first two
 * tests depend on text alone. The third builds senses in a dictionary of its own, because the noun
 * test looks at a reading's part of speech and headword.
 */
#include "engine/enja/core/parse/SplitElements.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace enja::test {
namespace {

// Words with a reading of either code count as nouns even in lower case, as "the" and "it" show
// below.
constexpr WORD kArticle = 8;
constexpr WORD kPronoun = 33;

SentenceWord Word(std::string_view text, std::vector<Reading> readings = {})
{
    SentenceWord word;
    word.text = std::string(text);
    word.readings = std::move(readings);
    return word;
}

TEST(SplitElements, BracketClassesPairOpeningsWithTheirPartners)
{
    struct Case {
        const char* text;
        bool opening;
        char bracketClass;
    };
    // The class is the closing partner itself, so "(" as an opening and ")" as a closing both give
    // ')' and can be compared. Any other text here, the empty one included, gives 'a' as an
    // opening and 'b' as a closing, so two ordinary words never seem to pair.
    const std::vector<Case> cases = {
        {"(", true, ')'},         {")", false, ')'},        {"[", true, ']'},  {"]", false, ']'},
        {"{", true, '}'},         {"}", false, '}'},        {"zxjOPENQ", true, 'C'}, {"zxjCLOSEQ", false, 'C'},
        {"zxjDASH", true, 'D'},   {"zxjDASH", false, 'D'},  {"word", true, 'a'}, {"word", false, 'b'},
        {"", false, 'b'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BracketClass(c.text, c.opening), c.bracketClass) << c.text;
}

TEST(SplitElements, ElementsTestTheWordsText)
{
    struct Case {
        const char* element;
        const char* text;
        bool matches;
    };
    // Upper or lower case makes no difference. Ending in "ing" is not enough for "*ING": "making"
    // passes and "going" does not. MONTH wants the whole word, so "Mayday" fails, and an element
    // such as "which" stands for that very word.
    const std::vector<Case> cases = {
        {"*", "anything", true},      {"HASDIGIT", "a1b", true},    {"HASDIGIT", "abc", false},
        {"*ING", "making", true},     {"*ING", "MAKING", true},     {"*ING", "going", false},
        {"*ING", "makinx", false},    {"MONTH", "may", true},       {"MONTH", "Mayday", false},
        {"DAYOFWEEK", "Sunday", true}, {"DAYOFWEEK", "June", false}, {"which", "Which", true},
        {"which", "whic", false},     {"NN", "The", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitElementMatches(Word(c.text), c.element), c.matches) << c.element << " " << c.text;
}

TEST(SplitElements, NounElementsAreArticlesPronounsAndCapitalisedNounsOfOneWordHeadwords)
{
    Dictionary_EX dictionary = DictionaryNumbered(1);
    const Reading article = AddSense(dictionary, "the", {kArticle, {}, 0, {"x"}});
    const Reading pronoun = AddSense(dictionary, "it", {kPronoun, {}, 0, {"x"}});
    const Reading noun = AddSense(dictionary, "paris", {kNoun, NounTexts(), 0, {"x"}});
    const Reading phrase = AddSense(dictionary, "the one", {kArticle, {}, 0, {"x"}});
    const Reading verb = AddSense(dictionary, "go", {kIntransitive, VerbTexts(), 0, {"x"}});
    struct Case {
        const char* text;
        std::vector<Reading> readings;
        bool noun;
    };
    // The capital matters only for the noun: "Paris" passes and "paris" fails on the same reading.
    // "the" fails when its reading belongs to the headword "the one", which has two words. One
    // fitting reading is enough, so "go" passes once a pronoun stands beside its verb.
    const std::vector<Case> cases = {
        {"the", {article}, true},       {"it", {pronoun}, true},         {"Paris", {noun}, true},
        {"paris", {noun}, false},       {"the", {phrase}, false},        {"go", {verb, pronoun}, true},
        {"go", {verb}, false},          {"x", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SentenceWord word = Word(c.text, c.readings);
        EXPECT_EQ(IsNounElement(word), c.noun);
        EXPECT_EQ(SplitElementMatches(word, "NN"), c.noun);
    }
}

} // namespace
} // namespace enja::test
