/*
 * Exercises the stages that replace character references, write characters back as references, set
 * apart text that must not be translated, end sentences at tags and record open tags. Stages form
 * a pull chain: a test scripts a source, builds one or more stages on it and pulls until the input
 * ends, then compares the tokens that come out. A token code carries its type, while its text lies
 * in the context's table, so source, stage and comparison have to share one context. Reference
 * replacement and folding can store the tokens they replace in a CompoundTokenDatabase, which a
 * later stage or the test itself looks up.
 */
#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/HTMLRefSubstituter.h"
#include "engine/framework/HTMLSentenceEnder.h"
#include "engine/framework/MarkupState.h"
#include "engine/framework/NoTranslateFilter.h"

#include "MarkupTestSupport.h"

#include <gtest/gtest.h>

using namespace framework;
using namespace framework::testing;

namespace {

// Stop and Start bracket a stretch that must stay untranslated. NoTranslateFilter consumes both
// and puts one kFolded token in place of the whole stretch.
const Token kStop{kTokenStopTranslating, u""};
const Token kStart{kTokenStartTranslating, u""};
const Token kEnd{kTokenEndOfSentence, u""};
const Token kFolded{kTokenNoTranslate, u""};

// The reference is fed in as a single markup token, and the tokens are the complete output
// expected for it, so a case also fails when something extra comes out.
struct ReferenceCase {
    std::u16string reference;
    std::vector<Token> tokens;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReferenceCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << text::ToUtf8(c.reference); }

class RefSubstituterTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(RefSubstituterTest, ReplacesReferences)
{
    MarkupRig<HTMLRefSubstituter> rig({Markup(GetParam().reference)});
    rig.Make(&rig.context.generator, &rig.context.table, nullptr, true);
    EXPECT_EQ(rig.Output(), GetParam().tokens);
}

// Numbers 145, 147 and 151 follow Windows-1252, so 147 becomes U+201C as an opening quote token,
// while 8220, the same character, stays a plain word. Zero, the surrogate D800, 110000 (one past
// the last code point, 10FFFF) and a number too big for 64 bits all give U+FFFD. Hex 10041 guards
// against cutting to 16 bits, which would leave 41, the letter A. A number needs no closing
// semicolon, but a reference without digits or with an unknown name stays markup.
INSTANTIATE_TEST_SUITE_P(
    References, RefSubstituterTest,
    ::testing::Values(
        ReferenceCase{u"&amp;", {TextWord(u"&")}},
        // A kept reference is one blank that holds its own character, written back once.
        ReferenceCase{u"&nbsp;", {{kTokenSpace, u"\u00a0"}}},
        ReferenceCase{u"&notin;", {TextWord(u"\u2209")}}, ReferenceCase{u"&sube;", {TextWord(u"\u2286")}},
        ReferenceCase{u"&supe;", {TextWord(u"\u2287")}}, ReferenceCase{u"&thetasym;", {TextWord(u"\u03d1")}},
        ReferenceCase{u"&piv;", {TextWord(u"\u03d6")}}, ReferenceCase{u"&sup1;", {TextWord(u"\u00b9")}},
        ReferenceCase{u"&#8220;", {TextWord(u"\u201c")}},
        ReferenceCase{u"&#147;", {{kTokenOpenQuote, u"\u201c"}}},
        ReferenceCase{u"&#145;", {{kTokenSingleOpenQuote, u"\u2018"}}},
        ReferenceCase{u"&#151;", {{kTokenDash, u"\u2014"}}},
        ReferenceCase{u"&#183;", {{kTokenDash, u"\u2022"}}},
        ReferenceCase{u"&#xE9;", {TextWord(u"\u00e9")}}, ReferenceCase{u"&#XE9;", {TextWord(u"\u00e9")}},
        ReferenceCase{u"&x41;", {TextWord(u"A")}}, ReferenceCase{u"&#32;", {TextWord(u" ")}},
        ReferenceCase{u"&#65", {TextWord(u"A")}},
        ReferenceCase{u"&#x1F600;", {TextWord(u"\U0001F600")}},
        ReferenceCase{u"&#0;", {TextWord(u"\ufffd")}}, ReferenceCase{u"&#xD800;", {TextWord(u"\ufffd")}},
        ReferenceCase{u"&#x110000;", {TextWord(u"\ufffd")}},
        ReferenceCase{u"&#99999999999999999999;", {TextWord(u"\ufffd")}},
        ReferenceCase{u"&#x10041;", {TextWord(u"\U00010041")}},
        ReferenceCase{u"&#;", {Markup(u"&#;")}}, ReferenceCase{u"&#x;", {Markup(u"&#x;")}},
        ReferenceCase{u"&bogus;", {Markup(u"&bogus;")}},
        ReferenceCase{u"&amp ", {TextWord(u"&"), TextWord(u"a"), TextWord(u"m"), TextWord(u"p"), TextWord(u" ")}},
        ReferenceCase{u"&amp\n", {TextWord(u"&"), TextWord(u"a"), TextWord(u"m"), TextWord(u"p"), TextWord(u"\n")}}));

// With a database passed in, each replacement token can be traced back to the reference it came
// from. Tokens that were not replaced, such as the word x, have no entry.
TEST(HTMLRefSubstituter, RecordsWhichReferenceEachTokenReplaces)
{
    MarkupRig<HTMLRefSubstituter> rig(
        {Markup(u"&amp;"), Markup(u"&nbsp;"), Markup(u"<b>"), TextWord(u"x"), Markup(u"&#x1F600;")});
    CompoundTokenDatabase database;
    rig.Make(&rig.context.generator, &rig.context.table, &database, true);
    const std::vector<TokenCode> codes = PullAll(*rig.stage);
    // Must be an ASSERT, because the lines below index up to codes[4] and would read past the end
    // of a shorter result.
    ASSERT_EQ(codes.size(), 5u);
    std::vector<TokenCode> parts;
    ASSERT_TRUE(database.Lookup(codes[0], parts));
    EXPECT_EQ(rig.context.Describe(parts), std::vector<Token>{Markup(u"&amp;")});
    ASSERT_TRUE(database.Lookup(codes[1], parts));
    EXPECT_EQ(rig.context.Describe(parts), std::vector<Token>{Markup(u"&nbsp;")});
    EXPECT_FALSE(database.Lookup(codes[3], parts));
    // A character above 0xFFFF is one token of two units, standing for the one reference.
    EXPECT_EQ(rig.context.Describe(codes[4]), TextWord(u"\U0001F600"));
    ASSERT_TRUE(database.Lookup(codes[4], parts));
    EXPECT_EQ(rig.context.Describe(parts), std::vector<Token>{Markup(u"&#x1F600;")});
}

TEST(HTMLRefSubstituter, WithoutSchemeOnlyNumbersAreReplaced)
{
    TokenContext context;
    ScriptedProducer source({Markup(u"&amp;"), Markup(u"&#38;")});
    context.Lend(source);
    // Nothing is parsed into this scheme, so it knows no reference names. The named reference
    // therefore stays markup, whereas 38 is the code of the ampersand itself and needs no lookup.
    SGMLMarkupTags empty;
    empty.SetTextTable(&context.table);
    HTMLRefSubstituter stage(&source, &empty, &context.generator, &context.table, nullptr, true);
    EXPECT_EQ(context.Describe(PullAll(stage)), (std::vector<Token>{Markup(u"&amp;"), TextWord(u"&")}));
}

TEST(HTMLCharSetFilter, WritesNamedCharactersAsReferences)
{
    // Three ways a token can go: characters the scheme has a name for are replaced inside the
    // word, the Japanese characters have no name and stay as they are, and the markup token is not
    // escaped although it contains the same "<".
    MarkupRig<HTMLCharSetFilter> rig({TextWord(u"a<b & \u00e9"), TextWord(u"\u65e5\u672c"), Markup(u"<p>")});
    rig.Make(&rig.context.generator, &rig.context.table);
    const std::vector<TokenCode> codes = PullAll(*rig.stage);
    EXPECT_EQ(rig.context.Describe(codes),
              (std::vector<Token>{TextWord(u"a&lt;b &amp; &eacute;"), TextWord(u"\u65e5\u672c"), Markup(u"<p>")}));
}

// A scheme without names for "<" and "&" still never lets text become markup.
TEST(HTMLCharSetFilter, TextNeverBecomesMarkup)
{
    TokenContext context;
    ScriptedProducer source({TextWord(u"<script>&x")});
    context.Lend(source);
    SGMLMarkupTags scheme;
    // Only é gets a name here, which forces the filter to fall back to numbers for the characters
    // that could open a tag or a reference.
    MarkupSchemeReader::Parse(scheme, "<CHARREF name=\"eacute\" unicodehex=\"E9\">", u"sgml", nullptr);
    scheme.SetTextTable(&context.table);
    HTMLCharSetFilter stage(&source, &scheme, &context.generator, &context.table);
    // "<" is character 60 and "&" is 38. The ">" stays as it is, since it cannot start markup by
    // itself.
    EXPECT_EQ(context.Describe(PullAll(stage)), std::vector<Token>{TextWord(u"&#60;script>&#38;x")});
}

TEST(NoTranslateFilters, CodeElementComesOutAsItCameIn)
{
    const std::vector<Token> input{TextWord(u"a"), Markup(u"<code>"), TextWord(u"x<y"), Markup(u"</code>"),
                                   TextWord(u"b")};
    MarkupRig<HTMLNoTranslateFilter> rig(input);
    auto& bracketing = rig.Make(&rig.context.generator, &rig.context.table);
    CompoundTokenDatabase database;
    // Folding and expanding must be given the same database: the first stores the parts of a
    // folded token there, and the second finds them by that token's code.
    NoTranslateFilter folding(&bracketing, &rig.context.generator, &database);
    // No tag scheme is passed, so "x<y" comes back exactly as it went in.
    // ExpandedTextIsWrittenWithReferences covers the call with a scheme.
    NoTranslateExpander expanding(&folding, &rig.context.generator, &database);

    EXPECT_EQ(rig.context.Describe(PullAll(expanding)), input);
}

TEST(NoTranslateFilters, BracketsAndExpands)
{
    // Only the bracketing stage runs here. Stop comes before the start tag and Start after the end
    // tag, so the two tags belong to the protected region themselves.
    MarkupRig<HTMLNoTranslateFilter> rig({Markup(u"<code>"), TextWord(u"x"), Markup(u"</code>"), TextWord(u"y")});
    rig.Make(&rig.context.generator, &rig.context.table);
    EXPECT_EQ(rig.Output(), (std::vector<Token>{kStop, Markup(u"<code>"), TextWord(u"x"), Markup(u"</code>"), kStart,
                                                TextWord(u"y")}));
}

TEST(NoTranslateFilters, MarkupTheElementMayNotContainEndsTheRegion)
{
    // The paragraph tag closes the region but still lies inside it, as Start follows the tag. The
    // late end tag then finds no open region and passes through without a second Start.
    MarkupRig<HTMLNoTranslateFilter> rig({Markup(u"<code>"), TextWord(u"x"), Markup(u"<p>"), TextWord(u"y"),
                                          Markup(u"</code>")});
    rig.Make(&rig.context.generator, &rig.context.table);
    EXPECT_EQ(rig.Output(), (std::vector<Token>{kStop, Markup(u"<code>"), TextWord(u"x"), Markup(u"<p>"), kStart,
                                                TextWord(u"y"), Markup(u"</code>")}));
}

// An element of the region's kind nested in it does not end the region with its own end
// tag.
TEST(NoTranslateFilters, NestedElementsOfTheSameKindStayInTheRegion)
{
    // Element names match whatever their case or attributes, so the first end tag pairs with the
    // inner CODE tag. Only the second one brings the nesting back to zero and lets Start out.
    MarkupRig<HTMLNoTranslateFilter> rig({Markup(u"<code>"), TextWord(u"a"), Markup(u"<CODE class=x>"), TextWord(u"x"),
                                          Markup(u"</code>"), TextWord(u"b"), Markup(u"</code>"), TextWord(u"c")});
    rig.Make(&rig.context.generator, &rig.context.table);
    EXPECT_EQ(rig.Output(), (std::vector<Token>{kStop, Markup(u"<code>"), TextWord(u"a"), Markup(u"<CODE class=x>"),
                                                TextWord(u"x"), Markup(u"</code>"), TextWord(u"b"),
                                                Markup(u"</code>"), kStart, TextWord(u"c")}));
}

// With the tag table, text that comes back out of a region is written as the rest of the
// page is: a "<" that was a reference does not become markup.
TEST(NoTranslateFilters, ExpandedTextIsWrittenWithReferences)
{
    MarkupRig<HTMLNoTranslateFilter> rig({Markup(u"<code>"), TextWord(u"<b>"), TextWord(u"\u00e9"),
                                          Markup(u"&bogus;"), Markup(u"</code>")});
    auto& bracketing = rig.Make(&rig.context.generator, &rig.context.table);
    CompoundTokenDatabase database;
    NoTranslateFilter folding(&bracketing, &rig.context.generator, &database);
    // The scheme as last argument makes the expander escape text parts. Markup parts are left
    // alone, which is why the unknown reference keeps its "&".
    NoTranslateExpander expanding(&folding, &rig.context.generator, &database, &rig.tags);
    EXPECT_EQ(rig.context.Describe(PullAll(expanding)),
              (std::vector<Token>{Markup(u"<code>"), TextWord(u"&lt;b&gt;"), TextWord(u"&eacute;"),
                                  Markup(u"&bogus;"), Markup(u"</code>")}));
}

// A folded token is written as "NoTranslate" followed by its parts.
TEST(NoTranslateFilter, FoldsBracketedStretches)
{
    const Token x = TextWord(u"x");
    const Token y = TextWord(u"y");
    // In order: nested brackets fold into one token that closes with the outermost Start; an empty
    // stretch leaves nothing behind; the end of input closes an open stretch; and a stray Start
    // cancels the Stop after it, as if a count went to -1 and back to 0, so x passes unfolded.
    const std::pair<std::vector<Token>, std::vector<Token>> cases[] = {
        {{kStop, kStop, x, kStart, y, kStart}, {kFolded, x, y}},
        {{kStop, kStart}, {}},
        {{kStop, x}, {kFolded, x}},
        {{kStart, kStop, x}, {x}},
    };
    for (const auto& [input, expected] : cases) {
        // Context and database are made anew for each case, so no parts stored for one case can be
        // found in the next.
        TokenContext context;
        ScriptedProducer source(input);
        context.Lend(source);
        CompoundTokenDatabase database;
        NoTranslateFilter folding(&source, &context.generator, &database);
        std::vector<Token> output;
        for (TokenCode code : PullAll(folding)) {
            output.push_back(context.Describe(code));
            std::vector<TokenCode> parts;
            if (TypeOf(code) == kTokenNoTranslate && database.Lookup(code, parts)) {
                const std::vector<Token> described = context.Describe(parts);
                // The parts are put right after their folded token, so a single comparison checks
                // both the fold and what was stored for it.
                output.insert(output.end(), described.begin(), described.end());
            }
        }
        EXPECT_EQ(output, expected);
    }
}

TEST(NoTranslateExpander, ReplacesFoldedTokensByTheirParts)
{
    TokenContext context;
    CompoundTokenDatabase database;
    const TokenCode folded = context.generator.NewId(kTokenNoTranslate);
    // No parts are stored for this code, and the expander is expected to drop such a token rather
    // than pass it on.
    const TokenCode empty = context.generator.NewId(kTokenNoTranslate);
    const TokenCode part = context.generator.NewId(kTokenWord);
    context.table.Add(part, u"p");
    database.StoreParts(folded, {part, part});
    // Replays ready-made codes, because the test has to feed in the very ids under which the parts
    // were stored. Once the list is used up, every further call returns end of file.
    struct Replay : Producer {
        std::vector<TokenCode> codes;
        std::size_t next = 0;
        TokenCode NextToken() override { return next < codes.size() ? codes[next++] : MakeToken(kTokenEOF); }
    } source;
    source.codes = {empty, folded};
    context.Lend(source);
    NoTranslateExpander expanding(&source, &context.generator, &database);
    // Codes are compared instead of descriptions: the expander has to hand out the stored tokens
    // themselves, repeats included, and not copies with the same text.
    EXPECT_EQ(PullAll(expanding), (std::vector<TokenCode>{part, part}));
}

TEST(HTMLSentenceEnder, BreakingTagsAreSentencesOfTheirOwn)
{
    // The input covers neighbours that could yield doubled or absent sentence ends. Two breaking
    // tags in a row share one end between them, and the end already present after b is not
    // repeated before the closing tag. The b tag does not break, yet its sentence is closed before
    // the folded token, which stands alone like a breaking tag.
    MarkupRig<HTMLSentenceEnder> rig({TextWord(u"a"), Markup(u"<p>"), Markup(u"<td>"), TextWord(u"b"), kEnd,
                                      Markup(u"</p>"), Markup(u"<b>"), kFolded});
    rig.Make(&rig.context.generator);
    EXPECT_EQ(rig.Output(), (std::vector<Token>{TextWord(u"a"), kEnd, Markup(u"<p>"), kEnd, Markup(u"<td>"), kEnd,
                                                TextWord(u"b"), kEnd, Markup(u"</p>"), kEnd, Markup(u"<b>"), kEnd,
                                                kFolded, kEnd}));
}

TEST(HTMLStateRecorder, RecordsAllButDontCopyTags)
{
    TokenContext context;
    ScriptedProducer source({Markup(u"<p>"), Markup(u"<secret>"), TextWord(u"x")});
    context.Lend(source);
    SGMLMarkupTags tags;
    MarkupSchemeReader::Parse(tags, "<TAG name=P BREAKING><TAG name=SECRET DONTCOPY>", u"sgml", nullptr);
    tags.SetTextTable(&context.table);
    // The recorder writes into this state while tokens are pulled, so it can be asked for
    // ancestors only after PullAll has run.
    MarkupState state(&tags, &context.table, &context.generator);
    HTMLStateRecorder recorder(&source, &tags, &context.generator, &context.table, &state);
    const std::vector<TokenCode> codes = PullAll(recorder);
    ASSERT_EQ(codes.size(), 3u);
    std::vector<TokenCode> ancestors;
    EXPECT_TRUE(state.AncestorsOf(codes[2], ancestors));
    // The paragraph is still open when x arrives and is its one ancestor. The SECRET tag, also
    // never closed, is absent because DONTCOPY keeps it out of the record.
    EXPECT_EQ(ancestors, std::vector<TokenCode>{codes[0]});
    // The tag itself still reaches the output as codes[1]; it is just unknown to the state.
    EXPECT_FALSE(state.AncestorsOf(codes[1], ancestors));
}

} // namespace
