/*
 * Checks how the English scanner cuts text into typed tokens, first with tables of inputs and
 * expected tokens, then with hand-built upstream token streams. Text from successive upstream
 * tokens is scanned as one run, so where the upstream cuts it must not show in the result. Tokens
 * that are not text pass through at their place, and some of them also end the word before them.
 * With a compound token database attached, a lexeme can also record the upstream pieces and markup
 * it was made from.
 */
#include "engine/enja/front/test/ScannerTestSupport.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using namespace std::string_view_literals;

// The input is a view and does not own its text, so it must refer to something that outlives the
// tests, as the literals in the tables do. The expected tokens are written as kind[text],
// separated by blanks.
struct ScanCase {
    std::u16string_view input;
    const char* tokens;
};

// Shows the scanned text as UTF-8 when a case fails, in place of the bytes of the struct.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << text::ToUtf8(c.input); }

class EnglishScannerTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(EnglishScannerTable, GivesTheTokensOfTheRules)
{
    // Comparing one joined string checks kinds, texts, order and number of tokens at once, so an
    // extra or missing token fails as well.
    EXPECT_EQ(Tokenize(GetParam().input), GetParam().tokens);
}

// A period followed by more letters stays inside the word, while the last one is split off:
// "U.S.A." gives "U.S.A" and a period. For the same reason "Mr.Smith" without a blank is one word.
INSTANTIATE_TEST_SUITE_P(
    Abbreviations, EnglishScannerTable,
    ::testing::Values(ScanCase{u"Mr.", "Word[Mr] Period[.]"}, ScanCase{u"U.S.A.", "Word[U.S.A] Period[.]"},
                      ScanCase{u"Mr.Smith", "Word[Mr.Smith]"}, ScanCase{u"e.g. this", "Word[e.g] Period[.] Space[ ] Word[this]"},
                      ScanCase{u"my_name version2.0", "Word[my_name] Space[ ] Word[version2.0]"}));

// The apostrophe is not joined to the word. It comes out as a single opening quote between two
// words, whichever of the two characters is used for it.
INSTANTIATE_TEST_SUITE_P(
    Contractions, EnglishScannerTable,
    ::testing::Values(ScanCase{u"don't", "Word[don] SingleOpenQuote['] Word[t]"},
                      ScanCase{u"I'm", "Word[I] SingleOpenQuote['] Word[m]"},
                      ScanCase{u"rock\u02BCn", "Word[rock] SingleOpenQuote[\u02BC] Word[n]"}));

// A plain number written against its unit is one word ("5kg"), but with a comma and a decimal part
// the number and unit come apart ("1,234.5" and "kg"). Ordinals stay whole even with a comma, as
// in "1,000th". A hyphen before a decimal number makes no sequence, so "1-2.5" gives three tokens.
INSTANTIATE_TEST_SUITE_P(
    Numbers, EnglishScannerTable,
    ::testing::Values(ScanCase{u"1,234.5kg", "Number[1,234.5] Word[kg]"}, ScanCase{u"5kg 3D 30am", "Word[5kg] Space[ ] Word[3D] Space[ ] Word[30am]"},
                      ScanCase{u"1.2.3 .5", "Number[1.2.3] Space[ ] Number[.5]"},
                      ScanCase{u"1,000th 21st 2nd 3rd 4TH", "Word[1,000th] Space[ ] Word[21st] Space[ ] Word[2nd] Space[ ] Word[3rd] Space[ ] Word[4TH]"},
                      ScanCase{u"$US5", "Word[$US] Number[5]"}, ScanCase{u"$a1", "Word[$a] Number[1]"},
                      ScanCase{u"1-2.5", "Number[1] Dash[-] Number[2.5]"}));

// What follows the last digit decides whether a sequence stands. "1-2" followed by a period or by
// the end is one token, but a letter or a comma with a digit after it breaks it up, as in "1-2x"
// and "1-2,5". A comma followed by a blank does no harm, as after "2024-01-15". Blanks around the
// slashes are kept in the token's text.
INSTANTIATE_TEST_SUITE_P(
    NumberSequencesAndPhoneNumbers, EnglishScannerTable,
    ::testing::Values(ScanCase{u"(555) 555-1234, ok", "PhoneNumber[(555) 555-1234] Word[,] Space[ ] Word[ok]"},
                      ScanCase{u"(555) 555-1234", "PhoneNumber[(555) 555-1234]"},
                      ScanCase{u"12 / 25 / 99 ok", "NumberSequence[12 / 25 / 99] Space[ ] Word[ok]"},
                      ScanCase{u"2024-01-15, then", "NumberSequence[2024-01-15] Word[,] Space[ ] Word[then]"},
                      ScanCase{u"1/2-3/4 x", "NumberSequence[1/2-3/4] Space[ ] Word[x]"},
                      ScanCase{u"12/25/99.", "NumberSequence[12/25/99] Period[.]"},
                      ScanCase{u"1-2.", "NumberSequence[1-2] Period[.]"}, ScanCase{u"1-2", "NumberSequence[1-2]"},
                      ScanCase{u"1-2x", "Number[1] Dash[-] Word[2x]"},
                      ScanCase{u"1-2,5", "Number[1] Dash[-] Number[2,5]"}));

// The shapes whose readings follow their token types: only the parenthesised three-digit
// area code makes a telephone number; other runs of digits and hyphens are number
// sequences, and a period alone or after a number is punctuation.
INSTANTIATE_TEST_SUITE_P(
    ShapesOfNumbers, EnglishScannerTable,
    ::testing::Values(ScanCase{u"555-1234", "NumberSequence[555-1234]"},
                      ScanCase{u"(03) 1234-5678", "OpenParen[(] Number[03] CloseParen[)] Space[ ] NumberSequence[1234-5678]"},
                      ScanCase{u"03-1234-5678", "NumberSequence[03-1234-5678]"},
                      ScanCase{u"1.5", "Number[1.5]"}, ScanCase{u".5", "Number[.5]"}, ScanCase{u".", "Period[.]"},
                      ScanCase{u"3.", "Number[3] Period[.]"}, ScanCase{u"1.2.3", "Number[1.2.3]"}));

// A period that ends the sentence is left out of the address, while those inside it are kept. A
// tag that holds an address is one token from "<" to ">". A file name with no path stays an
// ordinary word.
INSTANTIATE_TEST_SUITE_P(
    InternetNames, EnglishScannerTable,
    ::testing::Values(ScanCase{u"bob@example.com.", "InternetName[bob@example.com] Period[.]"},
                      ScanCase{u"see http://www.example.com/a?b=c ok",
                               "Word[see] Space[ ] InternetName[http://www.example.com/a?b=c] Space[ ] Word[ok]"},
                      ScanCase{u"www.example.com/index.html", "InternetName[www.example.com/index.html]"},
                      ScanCase{u"C:\\dir\\file.txt", "InternetName[C:\\dir\\file.txt]"},
                      ScanCase{u"<a href=\"http://x.com\">", "InternetName[<a href=\"http://x.com\">]"},
                      ScanCase{u"readme.txt", "Word[readme.txt]"}));

// The number of repeated marks decides the kind. Two hyphens are a dash and three a separator. Two
// equals signs are already a separator, while asterisks need four, and three give three separate
// words. A separator also takes the blank after it, so "=== title" has no space token.
INSTANTIATE_TEST_SUITE_P(
    HyphensStretchesAndMarks, EnglishScannerTable,
    ::testing::Values(ScanCase{u"well-known", "Word[well] Dash[-] Word[known]"}, ScanCase{u"sooooo", "Word[sooooo]"},
                      ScanCase{u"--", "Dash[--]"}, ScanCase{u"---", "Separator[---]"}, ScanCase{u"==", "Separator[==]"},
                      ScanCase{u"****", "Separator[****]"}, ScanCase{u"***", "Word[*] Word[*] Word[*]"},
                      ScanCase{u"=== title", "Separator[=== ] Word[title]"},
                      ScanCase{u"x++", "Word[x] Word[++]"}, ScanCase{u"a+b", "Word[a] Plus[+] Word[b]"},
                      ScanCase{u"a\u2014b", "Word[a] Dash[\u2014] Word[b]"}));

// Straight quotes do not show their side, so the closing one is reported as an opening quote too,
// and so are two apostrophes. Only the curly characters give a closing kind.
INSTANTIATE_TEST_SUITE_P(
    Quotes, EnglishScannerTable,
    ::testing::Values(ScanCase{u"\"hi\"", "OpenQuote[\"] Word[hi] OpenQuote[\"]"},
                      ScanCase{u"``hi''", "OpenQuote[``] Word[hi] OpenQuote['']"},
                      ScanCase{u"\u201Chi\u201D", "OpenQuote[\u201C] Word[hi] CloseQuote[\u201D]"},
                      ScanCase{u"\u2018hi\u2019", "SingleOpenQuote[\u2018] Word[hi] SingleCloseQuote[\u2019]"},
                      ScanCase{u"`hi", "SingleOpenQuote[`] Word[hi]"}));

// One or two blanks are a space, and three or more count as a tab, just as a real tab character
// does. A carriage return with its line feed is a single newline. The percent-sign markers are
// recognised in either case and keep their spelling.
INSTANTIATE_TEST_SUITE_P(
    BulletsBlanksAndLines, EnglishScannerTable,
    ::testing::Values(ScanCase{u"* item", "Bullet[*] Space[ ] Word[item]"},
                      ScanCase{u"\u2022 item", "Dash[\u2022] Space[ ] Word[item]"},
                      ScanCase{u"a  b", "Word[a] Space[  ] Word[b]"}, ScanCase{u"a   b", "Word[a] Tab[   ] Word[b]"},
                      ScanCase{u"a\tb", "Word[a] Tab[\\x{0009}] Word[b]"},
                      ScanCase{u"a\r\nb\nc", "Word[a] Newline[\\x{000D}\\x{000A}] Word[b] Newline[\\x{000A}] Word[c]"},
                      ScanCase{u"%end% %END% %Cont%", "EndOfSentence[%end%] Space[ ] EndOfSentence[%END%] Space[ ] ContinueSentence[%Cont%]"}));

// Full-width letters between Japanese characters stay in the same word, but a change from Greek to
// Cyrillic or from Latin to katakana starts a new one. Full-width brackets and question marks get
// the same kinds as their narrow forms.
INSTANTIATE_TEST_SUITE_P(
    ScriptsAndFullWidth, EnglishScannerTable,
    ::testing::Values(ScanCase{u"日本語ＡＢＣです。", "Word[日本語ＡＢＣです] Word[。]"},
                      ScanCase{u"αβγабв", "Word[αβγ] Word[абв]"},
                      ScanCase{u"Englishテスト", "Word[English] Word[テスト]"},
                      ScanCase{u"（x）？", "OpenParen[（] Word[x] CloseParen[）] QuestionMark[？]"},
                      ScanCase{u"caf\u00E9 \u00BF", "Word[caf\u00E9] Space[ ] Word[\u00BF]"}));

// Texts with a null character are written as views, since a plain literal would end at the first
// null. A null counts as a blank, so two nulls and two blanks in turn make four and thus a tab. A
// surrogate without its partner is a space token of its own and does not merge with a blank beside
// it, while a proper pair is a word.
INSTANTIATE_TEST_SUITE_P(
    BadInput, EnglishScannerTable,
    ::testing::Values(ScanCase{u"a\u0000b c"sv, "Word[a] Space[\\x{0000}] Word[b] Space[ ] Word[c]"},
                      ScanCase{u"a.\u0000 \u0000 B"sv, "Word[a] Period[.] Tab[\\x{0000} \\x{0000} ] Word[B]"},
                      ScanCase{u"a\xD800 b", "Word[a] Space[\\x{D800}] Space[ ] Word[b]"},
                      ScanCase{u"a\xDC00\xD800", "Word[a] Space[\\x{DC00}] Space[\\x{D800}]"},
                      ScanCase{u"a\xD800\xD835\xDC9C", "Word[a] Space[\\x{D800}] Word[\\x{D835}\\x{DC9C}]"},
                      ScanCase{u"x\U0001D49C!", "Word[x] Word[\\x{D835}\\x{DC9C}] ExclamationMark[!]"}));

TEST(LexTokenizer, KeepsReturningEndOfInput)
{
    TokenizerRig rig(Characters(u"a"));
    EXPECT_EQ(rig.Describe(rig.Tokenizer().NextToken()), "Word[a]");
    // Reading past the end must stay harmless however often it happens, because a caller may ask
    // again after the first end of input.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(framework::TypeOf(rig.Tokenizer().NextToken()), framework::kTokenEOF);
}

TEST(LexTokenizer, EmptyInputGivesEndOfInput)
{
    TokenizerRig rig({});
    EXPECT_EQ(framework::TypeOf(rig.Tokenizer().NextToken()), framework::kTokenEOF);
}

TEST(LexTokenizer, TokenBreakKeepsWordsApartAndIsNotEmitted)
{
    // Without the break the two texts would run together into one word, "abcd", since the boundary
    // between two text tokens does not separate anything.
    TokenizerRig rig({{framework::kTokenWord, u"ab"}, {framework::kTokenTokenBreak, u""}, {framework::kTokenWord, u"cd"}});
    EXPECT_EQ(Join(rig.All()), "Word[ab] Word[cd]");
}

TEST(LexTokenizer, PassThroughTokenComesAtItsPlaceInTheText)
{
    auto upstream = Characters(u"Hi");
    // Put between the text tokens, it must come out after "Hi" and before the blank. It has no
    // text, so it is described by its kind alone, without brackets.
    upstream.push_back({framework::kTokenEndOfSentence, u""});
    for (const auto& c : Characters(u" there"))
        upstream.push_back(c);
    TokenizerRig rig(std::move(upstream));
    EXPECT_EQ(Join(rig.All()), "Word[Hi] EndOfSentence Space[ ] Word[there]");
}

TEST(LexTokenizer, PassThroughAfterATokenBreakKeepsItsPlace)
{
    // The break and the end of sentence stand at the same place in the text. The first vanishes
    // and the second must still come out between the two words.
    TokenizerRig rig({{framework::kTokenWord, u"ab"},
                      {framework::kTokenTokenBreak, u""},
                      {framework::kTokenEndOfSentence, u""},
                      {framework::kTokenWord, u"cd"}});
    EXPECT_EQ(Join(rig.All()), "Word[ab] EndOfSentence Word[cd]");
}

TEST(LexTokenizer, NoWordRunsAcrossAnEndOfSentenceFromUpstream)
{
    // The end of sentence has to act as a border here. If the text were scanned straight across
    // it, "sits.a" would be one word, as "Mr.Smith" is.
    auto upstream = Characters(u"sits.");
    upstream.push_back({framework::kTokenEndOfSentence, u""});
    for (const auto& c : Characters(u"a cat"))
        upstream.push_back(c);
    TokenizerRig rig(std::move(upstream));
    EXPECT_EQ(Join(rig.All()), "Word[sits] Period[.] EndOfSentence Word[a] Space[ ] Word[cat]");
}

TEST(LexTokenizer, PassThroughAtTheEndComesBeforeEndOfInput)
{
    // No lexeme follows that could push the waiting token out, so it has to be delivered when the
    // input ends, before the end of input itself.
    TokenizerRig rig({{framework::kTokenWord, u"ab"},
                      {framework::kTokenTokenBreak, u""},
                      {framework::kTokenStopTranslating, u""}});
    EXPECT_EQ(Join(rig.All()), "Word[ab] StopTranslating");
}

TEST(LexTokenizer, BreakCharacterInsideATextIsABlank)
{
    // The literal is in two pieces because "b" is a hexadecimal digit and would otherwise be read
    // as part of the escape. The character inside a text becomes a visible blank, unlike a token
    // break from upstream, which leaves no token behind.
    TokenizerRig rig({{framework::kTokenWord, u"a\x0001" u"b"}});
    EXPECT_EQ(Join(rig.All()), "Word[a] Space[ ] Word[b]");
    // Alone in its text, as a source that gives one character at a time has it.
    TokenizerRig alone(Characters(u"a\x0001" u"b"));
    EXPECT_EQ(Join(alone.All()), "Word[a] Space[ ] Word[b]");
}

TEST(LexTokenizer, TextTokenWithoutTextIsDropped)
{
    // The empty text neither appears nor separates, so "a" and "b" still join. This is the
    // difference from a token break, which is empty as well but keeps words apart.
    TokenizerRig rig({{framework::kTokenWord, u"a"}, {framework::kTokenWord, u""}, {framework::kTokenWord, u"b"}});
    EXPECT_EQ(Join(rig.All()), "Word[ab]");
}

TEST(LexTokenizer, LongTextTokenScansAsIfInOnePiece)
{
    const std::u16string text = std::u16string(9000, u'a') + u" x";
    TokenizerRig whole({{framework::kTokenWord, text}});
    // Compares whole descriptions from both ways of feeding the text, one token of 9002 characters
    // against one token for each character.
    EXPECT_EQ(whole.All(), TokenizerRig(Characters(text)).All());
}

// A match longer than the scanner's buffer is cut into tokens of at most 0xFFFF
// characters that together keep the text.
TEST(LexTokenizer, OverlongMatchIsSplitKeepingItsText)
{
    // The lengths are listed in order and add up to the length of the text: 65535 and 34465 make
    // 100000, and 65535 and 4465 make 70000.
    struct Overlong {
        std::u16string text;
        std::uint32_t kind;
        std::vector<std::size_t> lengths;
    };
    const Overlong cases[] = {
        {std::u16string(100000, u'a'), framework::kTokenWord, {65535, 34465}},
        {std::u16string(70000, u' '), framework::kTokenTab, {65535, 4465}},
    };
    for (const auto& c : cases) {
        TokenizerRig rig({{framework::kTokenWord, c.text}});
        std::u16string joined;
        std::vector<std::size_t> lengths;
        for (auto code = rig.Tokenizer().NextToken(); framework::TypeOf(code) != framework::kTokenEOF;
             code = rig.Tokenizer().NextToken()) {
            // Each piece keeps the kind of the whole match, so the rest of a long run of blanks is
            // still a tab.
            EXPECT_EQ(framework::TypeOf(code), c.kind);
            // A token without text would count as length 0 and so show up in the comparison of
            // lengths.
            const auto text = rig.Texts().TextOf(code).value_or(std::u16string_view());
            lengths.push_back(text.size());
            joined += text;
        }
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(joined, c.text);
    }
}

TEST(LexTokenizer, OverlongRunNeverPartsASurrogatePair)
{
    std::u16string text;
    // Each character takes two units, so the text has 80000. The limit of 65535 is odd and would
    // fall in the middle of a pair, so the cut has to come earlier.
    for (int i = 0; i < 40000; ++i)
        text += u"\U0001D49C";
    TokenizerRig rig({{framework::kTokenWord, text}});
    std::u16string joined;
    for (auto code = rig.Tokenizer().NextToken(); framework::TypeOf(code) != framework::kTokenEOF;
         code = rig.Tokenizer().NextToken()) {
        const auto part = rig.Texts().TextOf(code).value_or(std::u16string_view());
        // The text consists of nothing but pairs, so an even length for every piece proves that no
        // cut fell inside one.
        EXPECT_EQ(part.size() % 2, 0u);
        joined += part;
    }
    EXPECT_EQ(joined, text);
}

// Short lexemes past several growths of the scanner's buffer, given in one piece and a
// character at a time, each keep their text.
TEST(LexTokenizer, TextLongerThanManyReadsKeepsEveryLexeme)
{
    std::u16string text;
    std::vector<std::string> expected;
    // Each round adds 7 characters and 4 tokens, in all 49000 characters and 28000 tokens. No
    // single match is long, so splitting plays no part here: only the moving and refilling of the
    // buffer is tested.
    for (int i = 0; i < 7000; ++i) {
        text += u"abc de ";
        expected.insert(expected.end(), {"Word[abc]", "Space[ ]", "Word[de]", "Space[ ]"});
    }
    EXPECT_EQ(TokenizerRig({{framework::kTokenWord, text}}).All(), expected);
    EXPECT_EQ(TokenizerRig(Characters(text)).All(), expected);
}

struct MarkupInsideCase {
    std::vector<Upstream> upstream;
    const char* tokens; // each token, with the parts recorded for it in braces
};

void PrintTo(const MarkupInsideCase& c, std::ostream* out) { *out << c.tokens; }

class MarkupInsideALexeme : public ::testing::TestWithParam<MarkupInsideCase> {};

// Markup passes on after the lexeme it stands in, as always; in markup chains the lexeme's
// parts hold the markup at its place in the text.
TEST_P(MarkupInsideALexeme, IsRecordedAmongItsPartsInPlace)
{
    TokenizerRig rig(GetParam().upstream);
    framework::CompoundTokenDatabase compounds;
    // Has to be set before the first token is read. Without a database there is nowhere to record
    // the parts of a lexeme.
    rig.Tokenizer().SetCompoundTokenDatabase(&compounds);
    std::vector<std::string> described;
    for (auto code = rig.Tokenizer().NextToken(); framework::TypeOf(code) != framework::kTokenEOF;
         code = rig.Tokenizer().NextToken()) {
        std::vector<framework::TokenCode> parts;
        std::vector<std::string> partsDescribed;
        // A lexeme with nothing recorded leaves the list empty and is then described without
        // braces. That lets a case show that no parts were stored.
        if (compounds.Lookup(code, parts))
            for (const auto part : parts)
                partsDescribed.push_back(rig.Describe(part));
        described.push_back(rig.Describe(code) + (parts.empty() ? "" : "{" + Join(partsDescribed) + "}"));
    }
    EXPECT_EQ(Join(described), GetParam().tokens);
}

// Markup inside a lexeme appears twice, once among the parts and once as a token after it. The
// parts are cut to the lexeme: of "a " and " b" only the two blanks belong to the space token. The
// end tag after "rd" stands at the end of the word and is therefore no part of it. In the last
// case the word is made of two texts, yet without markup inside it nothing is recorded.
INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupInsideALexeme,
    ::testing::Values(
        MarkupInsideCase{{{framework::kTokenWord, u"wo"}, {framework::kTokenStartTag, u"<b>"}, {framework::kTokenWord, u"rd"},
                          {framework::kTokenEndTag, u"</b>"}, {framework::kTokenWord, u" x"}},
                         "Word[word]{Word[wo] kind69[<b>] Word[rd]} kind69[<b>] kind70[</b>] Space[ ] Word[x]"},
        MarkupInsideCase{{{framework::kTokenWord, u"a "}, {framework::kTokenStartTag, u"<i>"}, {framework::kTokenWord, u" b"}},
                         "Word[a] Space[  ]{Word[ ] kind69[<i>] Word[ ]} kind69[<i>] Word[b]"},
        MarkupInsideCase{{{framework::kTokenWord, u"x"}, {framework::kTokenCharacterReference, u"&bogus;"},
                          {framework::kTokenStartTag, u"<u>"}, {framework::kTokenWord, u"y"}},
                         "Word[xy]{Word[x] kind71[&bogus;] kind69[<u>] Word[y]} kind71[&bogus;] kind69[<u>]"},
        // Markup between lexemes belongs to neither; what passes through without being
        // markup is no part.
        MarkupInsideCase{{{framework::kTokenWord, u"ab"}, {framework::kTokenStartTag, u"<b>"}, {framework::kTokenWord, u" c"}},
                         "Word[ab] kind69[<b>] Space[ ] Word[c]"},
        MarkupInsideCase{{{framework::kTokenWord, u"ab"}, {framework::kTokenStopTranslating, u""}, {framework::kTokenWord, u"c"}},
                         "Word[abc] StopTranslating"}));

// Yields codes made beforehand, then "EOF".
class CodeSource : public framework::Producer {
public:
    explicit CodeSource(std::vector<framework::TokenCode> codes) : codes_(std::move(codes)) {}
    framework::TokenCode NextToken() override
    {
        // Once the codes are used up, every further call gives an end of input, so the tokenizer
        // may read on past the end.
        return next_ < codes_.size() ? codes_[next_++] : MakeToken(framework::kTokenEOF);
    }

private:
    std::vector<framework::TokenCode> codes_;
    std::size_t next_ = 0;
};

TEST(LexTokenizer, CompoundTokensBecomePartsOfTheLexemeThatCoversThem)
{
    // One generator serves the codes made here, the source and the tokenizer. The tables are
    // looked up by code, so numbers from separate generators could collide and mix up texts and
    // parts.
    framework::TokenIdGenerator generator;
    framework::TokenTextTable texts;
    framework::CompoundTokenDatabase compounds;
    auto word = [&](std::u16string_view text) {
        const auto code = generator.NewId(framework::kTokenWord);
        texts.Add(code, text);
        return code;
    };
    const auto compound = word(u"wo");
    // The upstream token "wo" is already made of two parts. They should replace it in the list of
    // the lexeme that covers it, so that the list stays flat.
    compounds.StoreParts(compound, {word(u"w"), word(u"o")});
    // The first three codes have no blank between them and scan as one word, "xword". The blank
    // and "y" stand alone and test the case without parts.
    CodeSource source({word(u"x"), compound, word(u"rd"), word(u" "), word(u"y")});
    source.SetTokenIdGenerator(&generator);
    LexTokenizer tokenizer;
    tokenizer.SetProducer(&source);
    tokenizer.SetTokenIdGenerator(&generator);
    tokenizer.SetTokenTextTable(&texts);
    // The source, the generator and both tables must be attached before the first token is asked
    // for. The tokenizer gets only their addresses, so they are declared ahead of it and outlive
    // it.
    tokenizer.SetCompoundTokenDatabase(&compounds);

    auto describe = [&](framework::TokenCode code) {
        return Describe(framework::TypeOf(code), texts.TextOf(code).value_or(std::u16string_view()));
    };
    auto partsOf = [&](framework::TokenCode code) {
        std::vector<framework::TokenCode> parts;
        std::vector<std::string> described;
        if (compounds.Lookup(code, parts))
            for (const auto part : parts)
                described.push_back(describe(part));
        return Join(described);
    };
    const auto xword = tokenizer.NextToken();
    EXPECT_EQ(describe(xword), "Word[xword]");
    // The plain pieces "x" and "rd" are listed too, so the parts together give the full text of
    // the word in order.
    EXPECT_EQ(partsOf(xword), "Word[x] Word[w] Word[o] Word[rd]");
    const auto space = tokenizer.NextToken();
    EXPECT_EQ(describe(space), "Space[ ]");
    // A lexeme that comes from one simple token has no parts, so the lookup adds nothing and the
    // joined text is empty.
    EXPECT_EQ(partsOf(space), "");
    EXPECT_EQ(describe(tokenizer.NextToken()), "Word[y]");
}

} // namespace
} // namespace enja::test
