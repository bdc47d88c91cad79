/*
 * Checks the string scanner by writing the tokens of a text as one line of Kind[text] parts and
 * comparing it with the expected line. The table cases each scan one short text; the tests after
 * them drive the lexer directly for what a short text cannot show, such as long input, repeated
 * end of input and several scanners on one thread. A few cases pin down where this scanner differs
 * from the English one.
 */
#include "engine/enja/front/test/ScannerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace enja::test {
namespace {

using namespace std::string_view_literals;

// The expected line has one Kind[text] part for each token, with a blank between parts. Characters
// such as line feeds, zeros and surrogate halves appear as \x{....}; the end of input is not
// written.
struct ScanCase {
    std::u16string_view input;
    const char* tokens;
};

// GoogleTest finds this overload by the argument's type, so a failing case is shown by its input
// text and not as raw bytes.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << text::ToUtf8(c.input); }

class StringScannerTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(StringScannerTable, GivesTheTokensOfItsRules)
{
    EXPECT_EQ(ScanString(std::u16string(GetParam().input)), GetParam().tokens);
}

// A sentence end takes in the closing bracket and the blanks or line feeds after it: the first
// three characters of "！」 次" make one token. Full-width parentheses stay words.
INSTANTIATE_TEST_SUITE_P(
    JapaneseSentenceEnds, StringScannerTable,
    ::testing::Values(ScanCase{u"日本語です。次", "Word[日] Word[本] Word[語] Word[で] Word[す] EndOfSentence[。] Word[次]"},
                      ScanCase{u"！」 次", "EndOfSentence[！」 ] Word[次]"},
                      ScanCase{u"」\n\n 次", "EndOfSentence[」\\x{000A}\\x{000A} ] Word[次]"},
                      ScanCase{u"」\u3000次", "EndOfSentence[」\u3000] Word[次]"},
                      ScanCase{u"（x）", "Word[（] Word[x] Word[）]"}, ScanCase{u"？", "EndOfSentence[？]"},
                      ScanCase{u"■項目", "EndOfSentence[■] Word[項] Word[目]"}));

// In "1/2-3/4" the number sequence stops after 1/2-3, so the slash becomes a word and 4 a number
// of its own. The character U+1D49C takes two UTF-16 units, D835 and DC9C, which must stay
// together in one word.
INSTANTIATE_TEST_SUITE_P(
    DifferencesFromTheEnglishScanner, StringScannerTable,
    ::testing::Values(ScanCase{u"** x", "Bullet[**] Space[ ] Word[x]"}, ScanCase{u"*x", "Bullet[*] Word[x]"},
                      ScanCase{u"***", "Separator[***]"}, ScanCase{u"$US5", "Word[$] Word[US5]"},
                      ScanCase{u"1/2-3/4", "NumberSequence[1/2-3] Word[/] Number[4]"},
                      ScanCase{u"a,b", "Word[a] Word[,] Word[b]"},
                      ScanCase{u"．：；", "Word[．] Word[：] Word[；]"},
                      ScanCase{u"\uFF02x\uFF07", "Word[\uFF02] Word[x] Word[\uFF07]"},
                      ScanCase{u"\U0001D49Cx", "Word[\\x{D835}\\x{DC9C}] Word[x]"}));

// An opening quote is drawn into the name while the closing one stays a token, and a period at the
// end of an address is left out of it.
INSTANTIATE_TEST_SUITE_P(
    InternetNames, StringScannerTable,
    ::testing::Values(ScanCase{u"a|b.c", "InternetName[a|b.c]"},
                      ScanCase{u"\"a.b/c\"", "InternetName[\"a.b/c] OpenQuote[\"]"},
                      ScanCase{u".a@b", "InternetName[.a@b]"},
                      ScanCase{u"http://x.com/a.", "InternetName[http://x.com/a] Period[.]"}));

// The case with a zero character needs the sv suffix: without it the view would be measured up to
// the first zero and hold only "a".
INSTANTIATE_TEST_SUITE_P(
    SharedRules, StringScannerTable,
    ::testing::Values(ScanCase{u"Mr. Smith", "Word[Mr] Period[.] Space[ ] Word[Smith]"},
                      ScanCase{u"(555) 555-1234", "PhoneNumber[(555) 555-1234]"},
                      ScanCase{u"1-2.", "NumberSequence[1-2] Period[.]"},
                      ScanCase{u"a\u0000b"sv, "Word[a] Word[\\x{0000}] Word[b]"}, ScanCase{u"", ""}));

// The words "ab" with a blank after each, as text and as the scan describes them.
std::pair<std::u16string, std::string> Words(std::size_t count)
{
    // Words(2) gives the text "ab ab " and the line "Word[ab] Space[ ] Word[ab] Space[ ]".
    std::u16string text;
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < count; ++i) {
        text += u"ab ";
        tokens.push_back("Word[ab]");
        tokens.push_back("Space[ ]");
    }
    return {text, Join(tokens)};
}

// Scanners made one after another on a thread share room for their characters: each one
// reads its own text, after a scanner that outgrew its first room, after one that filled
// it across several reads, and beside one still reading.
TEST(StringScanner, ScannersOneAfterAnotherEachReadTheirOwnText)
{
    // Each word takes three characters with its blank, so this text has 36000 characters and the
    // next one 12000.
    const auto [grown, grownTokens] = Words(12000);  // more than the first room holds
    const auto [filled, filledTokens] = Words(4000); // more than one read, within the first room
    EXPECT_EQ(ScanString(grown), grownTokens);
    // A short text right after a long one would show characters left behind in the shared room as
    // extra tokens.
    EXPECT_EQ(ScanString(u"x y"), "Word[x] Space[ ] Word[y]");
    EXPECT_EQ(ScanString(filled), filledTokens);
    EXPECT_EQ(ScanString(u"x y"), "Word[x] Space[ ] Word[y]");

    SentenceEndFromStringLexer first(filled);
    std::vector<std::string> firstTokens;
    // Reads one token and records it; at the end of input it records nothing and returns false,
    // which ends the loop below.
    const auto take = [&firstTokens](SentenceEndFromStringLexer& lexer) {
        const framework::ScannedLexeme token = lexer.NextToken();
        if (token.kind != framework::kTokenEOF)
            firstTokens.push_back(Describe(token.kind, token.text));
        return token.kind != framework::kTokenEOF;
    };
    // One token is read first, so that this lexer is already in the middle of its text when the
    // next scanner starts and finishes.
    ASSERT_TRUE(take(first));
    EXPECT_EQ(ScanString(u"x y"), "Word[x] Space[ ] Word[y]");
    while (take(first)) {
    }
    EXPECT_EQ(Join(firstTokens), filledTokens);
}

TEST(StringScanner, EnglishScannerGivesAPeriodBeforeAMailAddress)
{
    // The string scanner keeps the leading period inside the name for the same text; see the
    // InternetNames cases.
    EXPECT_EQ(Tokenize(u".a@b"), "Period[.] InternetName[a@b]");
}

TEST(StringScanner, EndOfTextKeepsGivingEndOfInput)
{
    SentenceEndFromStringLexer lexer(u"x");
    EXPECT_EQ(lexer.NextToken().kind, framework::kTokenWord);
    EXPECT_EQ(lexer.NextToken().kind, framework::kTokenEOF);
    EXPECT_EQ(lexer.NextToken().kind, framework::kTokenEOF);
}

// A single token holds at most 65535 characters. The other 70000 - 65535 = 4465 follow as a second
// token of the same kind.
TEST(StringScanner, OverlongMatchIsSplit)
{
    const std::u16string text(70000, u'z');
    SentenceEndFromStringLexer lexer(text);
    const framework::ScannedLexeme first = lexer.NextToken();
    EXPECT_EQ(first.text.size(), 65535u);
    const framework::ScannedLexeme second = lexer.NextToken();
    EXPECT_EQ(second.text.size(), 4465u);
    EXPECT_EQ(second.kind, framework::kTokenWord);
    EXPECT_EQ(lexer.NextToken().kind, framework::kTokenEOF);
}

TEST(StringScanner, TokensAcrossManyRefillsKeepTheirText)
{
    // Far more than one read and than the characters kept before the buffer is compacted,
    // with tokens lying across the edges of reads.
    std::u16string text;
    // Word lengths run from 1 to 7 while the letters run through the alphabet: i = 8 gives "ii"
    // and a blank. A stretch lost, doubled or moved at the edge of a read therefore changes the
    // joined text.
    for (int i = 0; text.size() < 100000; ++i)
        text += std::u16string(1 + i % 7, static_cast<char16_t>(u'a' + i % 26)) + u' ';
    SentenceEndFromStringLexer lexer(text);
    std::u16string joined;
    for (framework::ScannedLexeme lexeme = lexer.NextToken(); lexeme.kind != framework::kTokenEOF; lexeme = lexer.NextToken())
        joined += lexeme.text;
    EXPECT_EQ(joined, text);
}

} // namespace
} // namespace enja::test
