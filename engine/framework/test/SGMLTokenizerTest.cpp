/*
 * Feeds single characters through the SGML tokenizer and checks that it gathers them into tags,
 * comments and character references, passing everything else on as it came. With a scheme loaded,
 * some tags are followed by a token break and a script element's content is kept in its start tag;
 * without one neither happens. The source and the tokenizer use one token context, so the texts of
 * both can be read back for comparison.
 */
#include "engine/framework/SGMLTokenizer.h"

#include "engine/framework/SGMLMarkupTags.h"

#include "MarkupTestSupport.h"

#include <gtest/gtest.h>

using namespace framework;
using namespace framework::testing;

namespace {

constexpr std::uint32_t S = kTokenStartTag;
constexpr std::uint32_t E = kTokenEndTag;
constexpr std::uint32_t R = kTokenCharacterReference;
constexpr std::uint32_t W = kTokenWord;
const Token kBreak{kTokenTokenBreak, u""};
const Token kEnd{kTokenEndOfSentence, u""};

// Runs a text through the tokenizer, with the HTML scheme or none.
std::vector<Token> Tokenize(std::u16string_view text, bool withScheme = true)
{
    TokenContext context;
    ScriptedProducer source(CharacterWords(text));
    context.Lend(source);
    SGMLMarkupTags tags;
    if (withScheme)
        LoadHtmlScheme(tags);
    // The tokenizer is handed the same generator and table that the context reads from, as
    // Describe must find the texts of the joined tokens as well as those of the passed characters.
    SGMLTokenizer tokenizer(&source, withScheme ? &tags : nullptr, &context.generator, &context.table);
    return context.Describe(PullAll(tokenizer));
}

// The expected output for plain text. Unlike CharacterWords it gives "\x01" no special meaning, so
// inputs with that character list their tokens by hand.
std::vector<Token> Words(std::u16string_view text)
{
    std::vector<Token> words;
    for (char16_t c : text)
        words.push_back({W, std::u16string(1, c)});
    return words;
}

std::vector<Token> Join(std::initializer_list<std::vector<Token>> parts)
{
    std::vector<Token> joined;
    for (const auto& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

struct TokenizeCase {
    std::u16string text;
    std::vector<Token> tokens;
};

// GoogleTest calls this to print a parameter, so a failing case shows its text in a readable form.
void PrintTo(const TokenizeCase& c, std::ostream* out) { *out << text::ToUtf8(c.text); }

class TokenizeTest : public ::testing::TestWithParam<TokenizeCase> {};

// References depend on what follows them. In "&amp x" the space ends the reference and stays a
// character; in "&amp\nx" the line end becomes part of it; before ".", "<" or the end of the text
// the same characters are no reference and come out singly.
TEST_P(TokenizeTest, GivesMarkupAndCharacters)
{
    EXPECT_EQ(Tokenize(GetParam().text), GetParam().tokens);
}

// The element cases show nesting and case: in "<SCRIPT><script>1</script>2</Script>" the inner
// pair is counted, so only the last end tag closes the element, and everything before it belongs
// to the start tag. An unclosed comment or script takes the rest of the text, whereas an unclosed
// "a<b" falls back to single characters. A sentence end met inside a tag is not lost: "<b\x01>"
// gives the whole tag first and then the end.
INSTANTIATE_TEST_SUITE_P(
    Fragments, TokenizeTest,
    ::testing::Values(
        TokenizeCase{u"<p>Hi</p>", Join({{{S, u"<p>"}, kBreak}, Words(u"Hi"), {{E, u"</p>"}, kBreak}})},
        TokenizeCase{u"<br>\nx</b>\n", Join({{{S, u"<br>\n"}, kBreak, {W, u"x"}, {E, u"</b>"}, {W, u"\n"}}})},
        TokenizeCase{u"&amp;&#x41;", {{R, u"&amp;"}, {R, u"&#x41;"}}},
        TokenizeCase{u"&amp x", Join({{{R, u"&amp"}}, Words(u" x")})},
        TokenizeCase{u"&amp\nx", {{R, u"&amp\n"}, {W, u"x"}}},
        TokenizeCase{u"&amp.&amp<&amp", Words(u"&amp.&amp<&amp")},
        TokenizeCase{u"a<!-- x -- y -->b", {{W, u"a"}, {S, u"<!-- x -- y -->"}, {W, u"b"}}},
        TokenizeCase{u"<!---->x<!-->", {{S, u"<!---->"}, {W, u"x"}, {S, u"<!-->"}}},
        TokenizeCase{u"a<!-- never ends <b>", {{W, u"a"}, {S, u"<!-- never ends <b>"}}},
        TokenizeCase{u"<script>if (a<b) x();</script>y",
                     {{S, u"<script>if (a<b) x();"}, kBreak, {E, u"</script>"}, kBreak, {W, u"y"}}},
        TokenizeCase{u"<SCRIPT><script>1</script>2</Script>y",
                     {{S, u"<SCRIPT><script>1</script>2"}, kBreak, {E, u"</Script>"}, kBreak, {W, u"y"}}},
        TokenizeCase{u"<script>never ends", {{S, u"<script>never ends"}, kBreak}},
        TokenizeCase{u"<!-- <script>x</script> -->z", {{S, u"<!-- <script>x</script> -->"}, {W, u"z"}}},
        TokenizeCase{u"<a href=\"x\ny\">t</a>", Join({{{S, u"<a href=\"x\ny\">"}, {W, u"t"}, {E, u"</a>"}}})},
        TokenizeCase{u"<a title='it''s\n'>", {{S, u"<a title='it''s\n'>"}}},
        TokenizeCase{u"<a\ttitle=x\r>", {{S, u"<a\ttitle=x\r>"}}},
        // The scanner does not take it as a tag; the stray-tag assembly does.
        TokenizeCase{u"<a->", {{S, u"<a->"}}},
        TokenizeCase{u"a < b", Words(u"a < b")},
        TokenizeCase{u"x < y ] < z >", Join({Words(u"x < y ] "), {{S, u"< z >"}}})},
        TokenizeCase{u"<a title='x' < b' c>", {{S, u"<a title='x' < b' c>"}}},
        TokenizeCase{u"x<>y", {{W, u"x"}, {S, u"<>"}, {W, u"y"}}},
        TokenizeCase{u"<!ENTITY x [ a > b ]>", {{S, u"<!ENTITY x [ a > b ]>"}}},
        TokenizeCase{u"</b >", {{E, u"</b >"}}},
        TokenizeCase{u"a<b", Words(u"a<b")},
        TokenizeCase{u"<\"x", Words(u"<\"x")},
        TokenizeCase{u"a\x01<b>c", {{W, u"a"}, kEnd, {S, u"<b>"}, {W, u"c"}}},
        TokenizeCase{u"<b\x01>c", {{S, u"<b>"}, kEnd, {W, u"c"}}}));

TEST(SGMLTokenizer, WithoutSchemeNoBreaksAndNoAtomicElements)
{
    // With no scheme "<p>" has no break after it, and the content of the script is tokenized like
    // other text, so "<b>" is a tag here.
    EXPECT_EQ(Tokenize(u"<p><script>a<b>", false), (std::vector<Token>{{S, u"<p>"}, {S, u"<script>"}, {W, u"a"}, {S, u"<b>"}}));
}

// A start tag longer than any fixed buffer (an image with a long data address) comes out
// whole, and the text after it is kept.
TEST(SGMLTokenizer, LongTagComesOutWhole)
{
    const std::u16string tag = u"<img src=\"data:" + std::u16string(100000, u'A') + u"\">";
    const std::vector<Token> tokens = Tokenize(tag + u"after");
    // One tag and the five characters of "after"; this tag gets no break.
    ASSERT_EQ(tokens.size(), 6u);
    // EXPECT_TRUE keeps a failure from printing the more than 100000 characters of the tag.
    EXPECT_TRUE(tokens[0] == (Token{S, tag}));
    EXPECT_EQ(std::vector<Token>(tokens.begin() + 1, tokens.end()), Words(u"after"));
}

TEST(SGMLTokenizer, UnclosedQuoteInLongTextLosesNothing)
{
    // The quote never closes, so the ">" behind it does not clearly end the tag, and each of the
    // 2000 "<" that follow may start another attempt.
    std::u16string text = u"<a title='x>";
    for (int i = 0; i < 2000; ++i)
        text += u"a < b ";
    std::u16string rebuilt;
    for (const Token& token : Tokenize(text)) {
        // Breaks are added by the tokenizer and stand for no input. All other texts joined must
        // equal the input, which shows a lost, doubled or moved character without fixing where the
        // tokens are cut.
        if (token.type != kTokenTokenBreak)
            rebuilt += token.text;
    }
    EXPECT_EQ(rebuilt, text);
}

} // namespace
