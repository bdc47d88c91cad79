/*
 * Checks how the record of a document's tokens tells which elements are open around each one.
 * Tests feed short runs of texts through Record, which gives every text a code, stores the text in
 * the shared table and adds the code to the state; later questions are asked by code. The state
 * reads the HTML scheme to know which tags are empty, what may contain what and which elements a
 * start tag closes. Order matters throughout, since each token is placed by the tokens added
 * before it.
 */
#include "engine/framework/MarkupState.h"

#include "engine/framework/SGMLMarkupTags.h"

#include "MarkupTestSupport.h"

#include <gtest/gtest.h>

using namespace framework;
using namespace framework::testing;

namespace {

using Texts = std::vector<std::u16string>;

class MarkupStateTest : public ::testing::Test {
protected:
    // The members already exist when this body runs. The state keeps pointers to them, so it sees
    // the scheme that is loaded here.
    MarkupStateTest() { LoadHtmlScheme(tags, &context.table); }

    // Records the texts in order: those beginning with "<" or "&" as markup, "\x01" as
    // "EndOfSentence", others as words; returns their codes.
    std::vector<TokenCode> Record(std::initializer_list<std::u16string_view> texts)
    {
        std::vector<TokenCode> codes;
        for (std::u16string_view text : texts) {
            // In the tests below "</" must come before "<", as an end tag begins with both.
            std::uint32_t type = kTokenWord;
            if (text == u"\x01")
                type = kTokenEndOfSentence;
            else if (text.starts_with(u"</"))
                type = kTokenEndTag;
            else if (text.starts_with(u'<'))
                type = kTokenStartTag;
            else if (text.starts_with(u'&'))
                type = kTokenCharacterReference;
            const TokenCode code = context.generator.NewId(type);
            // The text goes into the table before AddToken, because the state needs it to tell
            // which tag the code is. The sentence end has no text.
            if (type != kTokenEndOfSentence)
                context.table.Add(code, text);
            state.AddToken(code);
            codes.push_back(code);
        }
        return codes;
    }
    std::vector<std::u16string> TextsOf(const std::vector<TokenCode>& codes)
    {
        std::vector<std::u16string> texts;
        for (TokenCode code : codes)
            texts.push_back(context.Describe(code).text);
        return texts;
    }
    // The outermost element comes first. A code that is not on record fails the calling test.
    std::vector<std::u16string> AncestorTexts(TokenCode code)
    {
        std::vector<TokenCode> ancestors;
        EXPECT_TRUE(state.AncestorsOf(code, ancestors));
        return TextsOf(ancestors);
    }

    // context and tags are declared before state, which points to both and is destroyed first.
    TokenContext context;
    SGMLMarkupTags tags;
    MarkupState state{&tags, &context.table, &context.generator};
};


TEST_F(MarkupStateTest, WordsKnowTheirEnclosingElements)
{
    const auto codes = Record({u"<html>", u"<body>", u"<p>", u"a", u"<b>", u"b", u"</b>", u"c", u"</p>", u"d"});
    EXPECT_EQ(AncestorTexts(codes[3]), (Texts{u"<html>", u"<body>", u"<p>"}));
    EXPECT_EQ(AncestorTexts(codes[5]), (Texts{u"<html>", u"<body>", u"<p>", u"<b>"}));
    EXPECT_EQ(AncestorTexts(codes[7]), (Texts{u"<html>", u"<body>", u"<p>"}));
    // "d" follows </p>, so it is in <body> again, not in the paragraph.
    EXPECT_EQ(AncestorTexts(codes[9]), (Texts{u"<html>", u"<body>"}));
    TokenCode end;
    ASSERT_TRUE(state.FindEndTag(codes[4], end));
    EXPECT_EQ(end, codes[6]);
    // <body> is still open, so there is no end tag to find.
    EXPECT_FALSE(state.FindEndTag(codes[1], end));
    std::vector<TokenCode> unknown;
    // A code that was made but never added has no ancestors to report, which differs from a known
    // token with none.
    EXPECT_FALSE(state.AncestorsOf(context.generator.NewId(kTokenWord), unknown));
}

// Empty elements, self-closing tags and references hold nothing, so text after them stays
// in the element around them, however many of them stand in a row.
TEST_F(MarkupStateTest, EmptyMarkupNeverHoldsWhatFollows)
{
    const auto codes = Record({u"<p>", u"a", u"<br>", u"<br>", u"<wbr>", u"<path d=x/>", u"&bogus;", u"b"});
    EXPECT_EQ(AncestorTexts(codes[7]), (Texts{u"<p>"}));
    // The second <br> lies in the paragraph, not in the first <br>.
    EXPECT_EQ(AncestorTexts(codes[3]), (Texts{u"<p>"}));
}

// A start tag that implies the end of open elements moves out of them, as HTML reads it.
TEST_F(MarkupStateTest, StartTagsCloseWhatTheyImply)
{
    struct Case {
        std::initializer_list<std::u16string_view> texts;
        Texts ancestorsOfLast;
    };
    // A start tag closes elements only up to the nearest list or table: in the second case the
    // inner <li> leaves the outer one open, and </ul> then takes "b" back to it. <div> ends <p>
    // together with the <b> inside it. A <b> closes no other <b>, so both stay open.
    const Case cases[] = {
        {{u"<ul>", u"<li>", u"a", u"<li>", u"b"}, {u"<ul>", u"<li>"}},
        {{u"<ul>", u"<li>", u"<ul>", u"<li>", u"a", u"</ul>", u"<li>", u"b"}, {u"<ul>", u"<li>"}},
        {{u"<p>", u"a", u"<b>", u"<div>", u"b"}, {u"<div>"}},
        {{u"<div>", u"<p>", u"a", u"<p>", u"b"}, {u"<div>", u"<p>"}},
        {{u"<table>", u"<tr>", u"<td>", u"a", u"<td>", u"b"}, {u"<table>", u"<tr>", u"<td>"}},
        {{u"<table>", u"<tr>", u"<td>", u"a", u"<tr>", u"<td>", u"b"}, {u"<table>", u"<tr>", u"<td>"}},
        {{u"<table>", u"<tr>", u"<td>", u"<table>", u"<tr>", u"<td>", u"a", u"<td>", u"b"},
         {u"<table>", u"<tr>", u"<td>", u"<table>", u"<tr>", u"<td>"}},
        {{u"<dl>", u"<dt>", u"a", u"<dd>", u"b"}, {u"<dl>", u"<dd>"}},
        {{u"<select>", u"<option>", u"a", u"<option>", u"b"}, {u"<select>", u"<option>"}},
        {{u"<li>", u"<b>", u"a", u"<b>", u"b"}, {u"<li>", u"<b>", u"<b>"}},
    };
    for (const Case& c : cases) {
        const auto codes = Record(c.texts);
        EXPECT_EQ(AncestorTexts(codes.back()), c.ancestorsOfLast);
        // Ends the sentence, and the empty list then drops all open elements. Without this the
        // next case would start inside the tags of the last one.
        Record({u"\x01"});
        state.LoadTagNames({});
    }
}

TEST_F(MarkupStateTest, KnowsWhichElementsEncloseContent)
{
    const auto codes = Record({u"<p>", u"<a name=x>", u"</a>", u"<b>", u"<i>", u"</i>", u" ", u"</b>", u"\x01"});
    EXPECT_TRUE(state.EnclosesContent(codes[0]));
    EXPECT_FALSE(state.EnclosesContent(codes[1]));
    // An end tag gives the answer of its start tag: </a> false, and </b> below true.
    EXPECT_FALSE(state.EnclosesContent(codes[2]));
    // The only text in <b> is a space, and that counts as content. An empty <i> alone would not.
    EXPECT_TRUE(state.EnclosesContent(codes[3]));
    EXPECT_FALSE(state.EnclosesContent(codes[4]));
    EXPECT_TRUE(state.EnclosesContent(codes[7]));
    EXPECT_EQ(state.RecordedAsMarkup(codes[1]), true);
    EXPECT_EQ(state.RecordedAsMarkup(codes[6]), false);
    // Three answers are possible: markup, text, or nothing for a code that was not recorded.
    EXPECT_EQ(state.RecordedAsMarkup(context.generator.NewId(kTokenWord)), std::nullopt);
}

TEST_F(MarkupStateTest, UnmatchedEndTagChangesNothing)
{
    const auto codes = Record({u"<p>", u"</b>", u"x"});
    EXPECT_EQ(AncestorTexts(codes[2]), (Texts{u"<p>"}));
    // The end tag itself is placed too, in the element open around it.
    EXPECT_EQ(AncestorTexts(codes[1]), (Texts{u"<p>"}));
}

TEST_F(MarkupStateTest, CellEndTagStaysInsideItsRow)
{
    // The inner row has no cell open. The search for one must stop there, or </td> would close the
    // outer cell and the whole inner table with it.
    const auto codes = Record({u"<table>", u"<tr>", u"<td>", u"<table>", u"<tr>", u"</td>", u"x"});
    EXPECT_EQ(AncestorTexts(codes[6]), (Texts{u"<table>", u"<tr>", u"<td>", u"<table>", u"<tr>"}));
}

TEST_F(MarkupStateTest, ClosingAnElementClosesWhatMayNotContainIt)
{
    const auto codes = Record({u"<ul>", u"<li>", u"<p>", u"a", u"</li>", u"b"});
    // <p> has no end tag of its own; </li> closes it along with the item.
    EXPECT_EQ(AncestorTexts(codes[5]), (Texts{u"<ul>"}));
}

TEST_F(MarkupStateTest, EmptyTagsAreLinkedToTheTextThatFollows)
{
    const auto codes = Record({u"<b>", u"<img>", u" ", u"word", u"\x01", u"next"});
    TokenCode tag;
    // The space between <img> and the word does not break the link.
    ASSERT_TRUE(state.FindContextTag(codes[3], tag));
    EXPECT_EQ(tag, codes[1]);
    std::vector<TokenCode> chain;
    EXPECT_TRUE(state.CollectContext(codes[3], chain));
    EXPECT_EQ(chain, (std::vector<TokenCode>{codes[0], codes[1]}));
    chain.clear();
    // The sentence end cuts the link: "next" has no context although <b> is still open.
    EXPECT_FALSE(state.CollectContext(codes[5], chain));
    // The newest comes first, and the list stops at the sentence end, so neither that token nor
    // "next" is in it.
    EXPECT_EQ(state.TokensAfter(codes[0]), (std::vector<TokenCode>{codes[3], codes[2], codes[1]}));
}

TEST_F(MarkupStateTest, RemovesClosedPairs)
{
    const auto codes = Record({u"<b>", u"x", u"</b>", u"<i>"});
    std::vector<TokenCode> tokens{codes[0], codes[1], codes[2], codes[3]};
    // Works on the list in place. <b> and </b> go as a pair, while the word and the unclosed <i>
    // stay in their order.
    state.RemoveClosedPairs(tokens);
    EXPECT_EQ(tokens, (std::vector<TokenCode>{codes[1], codes[3]}));
}

TEST_F(MarkupStateTest, OpenTagTextsLoadBack)
{
    Record({u"<html>", u"<body>", u"<p>"});
    const Texts open = state.OpenTagTexts();
    // No text has been recorded yet, so the list holds just the open tags, outermost first.
    EXPECT_EQ(open, (Texts{u"<html>", u"<body>", u"<p>"}));

    state.LoadTagNames(open);
    const auto codes = Record({u"x"});
    EXPECT_EQ(AncestorTexts(codes[0]), open);
    // Text has begun inside P: the list ends with an empty string.
    EXPECT_EQ(state.OpenTagTexts(), (Texts{u"<html>", u"<body>", u"<p>", u""}));
}

TEST_F(MarkupStateTest, LoadTagNamesTakesAnyText)
{
    // Only the start tags are taken, each inside the one before; plain text, end tags and empty
    // strings are skipped.
    state.LoadTagNames({u"<b>", u"plain text", u"</i>", u"", u"<i>"});
    const auto codes = Record({u"x"});
    EXPECT_EQ(AncestorTexts(codes[0]), (Texts{u"<b>", u"<i>"}));
    state.LoadTagNames({u"plain", u"</p>", u"<"});
    // Loading replaces the open elements: <b> and <i> are gone, and as nothing in the new list is
    // a start tag, "y" has no ancestors.
    EXPECT_EQ(AncestorTexts(Record({u"y"})[0]), Texts{});
}

} // namespace
