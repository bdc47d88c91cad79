/*
 * Checks the predicates that sort tokens into white space and punctuation, and two that judge
 * plain strings. A token code holds its type in the low eight bits. Some types are answered by
 * type alone, while a word is judged by the text a TokenTextTable holds under the same code, so
 * each parameterized case fills a table of its own and a separate test passes none.
 */
#include "engine/framework/TokenPredicates.h"

#include "engine/framework/TokenTextTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace framework {
namespace {

// A token of a type, with a text stored for it when it has one.
struct TokenCase {
    std::uint32_t type;
    std::optional<std::u16string> text;
    bool whiteSpace;
    bool punctuation;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TokenCase.
void PrintTo(const TokenCase& c, std::ostream* out) { *out << "type " << c.type; }

class TokenPredicates : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenPredicates, AnswerByTypeAndText)
{
    const TokenCase& c = GetParam();
    TokenTextTable table;
    const TokenCode code = (7u << 8) | c.type;
    // An empty text is still stored and differs from no text: a word with an empty text counts as
    // white space, a word without an entry does not.
    if (c.text)
        table.Add(code, *c.text);
    EXPECT_EQ(IsWhiteSpaceToken(code, &table), c.whiteSpace);
    EXPECT_EQ(IsPunctuationToken(code, &table), c.punctuation);
}

// A word made up of white space passes, but U+00A0 does not count as such. A word is punctuation
// for a single comma, not for two and not for a semicolon, which needs its own token type.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, TokenPredicates,
    ::testing::Values(TokenCase{kTokenWord, u" \t", true, false}, TokenCase{kTokenWord, u"", true, false},
                      TokenCase{kTokenWord, u" a", false, false}, TokenCase{kTokenWord, u"\u00A0", false, false},
                      TokenCase{kTokenWord, u"\u3000\u2003", true, false}, TokenCase{kTokenWord, std::nullopt, false, false},
                      TokenCase{kTokenTab, std::nullopt, true, false}, TokenCase{kTokenNewline, u"\r\n", true, false},
                      TokenCase{kTokenSpace, u"  ", true, false}, TokenCase{kTokenWord, u",", false, true},
                      TokenCase{kTokenWord, u",,", false, false}, TokenCase{kTokenWord, u";", false, false},
                      TokenCase{kTokenSemicolon, u";", false, true}, TokenCase{kTokenNumber, u"5", false, false},
                      TokenCase{kTokenColon, u":", false, true}, TokenCase{kTokenBullet, u"*", false, true},
                      TokenCase{kTokenPeriod, std::nullopt, false, true}, TokenCase{kTokenSingleCloseQuote, u"'", false, true},
                      TokenCase{kTokenIgnoredEndOfSentence, std::nullopt, false, false},
                      TokenCase{kTokenContinueSentence, u"%CONT%", false, false},
                      TokenCase{kTokenFirstMarkupTag, u"<b>", false, false}));

TEST(TokenPredicates, AWordWithoutATextTableIsNeitherWhiteSpaceNorPunctuation)
{
    EXPECT_FALSE(IsWhiteSpaceToken((1u << 8) | kTokenWord, nullptr));
    EXPECT_FALSE(IsPunctuationToken((1u << 8) | kTokenWord, nullptr));
    EXPECT_TRUE(IsWhiteSpaceToken((1u << 8) | kTokenSpace, nullptr));
    EXPECT_TRUE(IsPunctuationToken((1u << 8) | kTokenPeriod, nullptr));
}

TEST(WordPredicates, DayAndMonthNamesAreWholeAndInExactCase)
{
    // Despite the function's name the whole text has to match: "Mayday" and "Mondays" begin with a
    // name and still fail.
    const struct {
        const char* text;
        bool name;
    } cases[] = {{"May", true},      {"December", true}, {"Sunday", true}, {"Wednesday", true},
                 {"may", false},     {"Mondays", false}, {"Mon", false},   {"MAY", false},
                 {"", false},        {"Mayday", false},  {" May", false}};
    for (const auto& [text, name] : cases)
        EXPECT_EQ(StartsWithDayOrMonthName(text), name) << text;
}

TEST(WordPredicates, AllUpperCaseAsciiIsCapitalsOnly)
{
    // The empty string passes because it holds no character that fails. Bytes above 0x7F fail,
    // even after capitals.
    const struct {
        std::string text;
        bool capitals;
    } cases[] = {{"NASA", true}, {"", true},       {"NaSA", false},        {"A1", false},
                 {"A B", false}, {"\xC4", false}, {"AB\x82\x60", false}, {"Z", true}};
    for (const auto& [text, capitals] : cases)
        EXPECT_EQ(IsAllUpperCaseAscii(text), capitals) << text;
}

} // namespace
} // namespace framework
