/*
 * Runs scripted tokens through the sentence retriever into the pre-edit stage, which rewrites
 * sentences by a rule file, and also tests the string producer and the token detection on their
 * own. The retriever stores each sentence under its end token in a database that the stage shares;
 * a rewritten sentence gets new tokens, a new entry there and the length of its unedited text.
 * Without a usable rule file the stage is inactive and tokens pass through.
 */
#include "engine/framework/PreEditProducer.h"
#include "engine/framework/SentenceRetriever.h"
#include "engine/framework/StringProducer.h"
#include "engine/framework/TokenDetector.h"

#include "ChainTestSupport.h"
#include "TestChainParts.h"
#include "common/services/test/RuleFileWriting.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

using namespace framework;
using namespace framework::testing;

namespace {

Token Word(std::u16string text) { return {kTokenWord, std::move(text)}; }
const Token kSpace{kTokenSpace, u" "};
const Token kEnd{kTokenEndOfSentence, u""};
const Token kTag{kTokenFirstMarkupTag, u"<b>"};

// A scripted upstream, the sentence retriever and the pre-edit stage on one context.
class PreEditRig {
public:
    // Members are built in the order of their declaration, so the context, the databases and the
    // retriever exist before the stage that takes their addresses, and they are destroyed after
    // it. The stage reads from the retriever, which in turn reads from the scripted source.
    explicit PreEditRig(std::vector<Token> tokens, std::u16string_view rules = u"")
        : source_(std::move(tokens)),
          stage_(&retriever_, &context.generator, &context.table, &sentences, &lengths, RunSettings(),
                 std::make_shared<TokenizingParts>())
    {
        context.Lend(source_);
        context.Lend(retriever_);
        retriever_.SetProducer(&source_);
        retriever_.SetSentenceDatabase(&sentences);
        // With no rules given, no file is written and the stage is never told of one.
        if (!rules.empty()) {
            WriteRuleFile(folder_ / "rules.PREEJ", rules);
            stage_.SetRuleFile(folder_ / "rules.PREEJ");
        }
    }

    std::vector<TokenCode> Codes() { return PullAll(stage_); }
    PreEditProducer& Stage() { return stage_; }

    TokenContext context;
    CompoundTokenDatabase sentences;
    GuardedMap lengths;

private:
    TempFolder folder_;
    ScriptedProducer source_;
    SentenceRetriever retriever_;
    PreEditProducer stage_;
};

// A rule that replaces `from` by `to`.
std::u16string Replace(std::u16string_view from, std::u16string_view to)
{
    // A rule is one line of twelve fields separated by tabs, some of them empty; the searched text
    // is the third and the replacement the last. Neither may contain a tab or a line end, as that
    // would shift the fields or split the rule.
    return u"1\t1\t" + std::u16string(from) + u"\t1\t0\t\t1\t0\t4\t\t0\t" + std::u16string(to) + u"\n";
}

} // namespace

TEST(PreEditProducer, WithoutARuleFileTokensPassStraightThrough)
{
    PreEditRig rig({Word(u"a"), kEnd, Word(u"b")});
    rig.Stage().SetRuleFile({});
    EXPECT_FALSE(rig.Stage().IsActive());
    // The "b" after the last sentence end comes through as well, unlike with an active stage,
    // which does not pass on such a rest.
    EXPECT_EQ(rig.context.Describe(rig.Codes()), (std::vector<Token>{Word(u"a"), kEnd, Word(u"b")}));
}

TEST(PreEditProducer, AMissingRuleFileLeavesItInactive)
{
    PreEditRig rig({Word(u"a")});
    rig.Stage().SetRuleFile("/nonexistent/folder/rules.PREEJ");
    EXPECT_FALSE(rig.Stage().IsActive());
}

TEST(PreEditProducer, ASentenceTheRulesDoNotChangeKeepsItsCodes)
{
    PreEditRig rig({Word(u"a"), kSpace, Word(u"b"), kEnd}, Replace(u"zzz", u"y"));
    ASSERT_TRUE(rig.Stage().IsActive());
    const auto codes = rig.Codes();
    ASSERT_EQ(codes.size(), 4u);
    // Serial 1 shows that the first token is the source's own and not a new one with the same
    // text. The recorded length reads 0 for a sentence that was not edited.
    EXPECT_EQ(SerialOf(codes[0]), 1u);
    EXPECT_EQ(rig.lengths.Get(codes[3]), 0);
}

TEST(PreEditProducer, RewritesASentenceWithNewTokens)
{
    // The searched text spans three tokens, so the rule has to match the text of the sentence and
    // not single tokens. The source makes four tokens, so a serial above 4 proves a token new, the
    // space and the end of sentence included.
    PreEditRig rig({Word(u"colour"), kSpace, Word(u"TV"), kEnd}, Replace(u"colour TV", u"color television"));
    const auto codes = rig.Codes();
    EXPECT_EQ(rig.context.Describe(codes),
              (std::vector<Token>{Word(u"color"), kSpace, Word(u"television"), kEnd}));
    for (TokenCode code : codes)
        EXPECT_GT(SerialOf(code), 4u);
    std::vector<TokenCode> stored;
    // The literal codes here and below belong to tokens of this input by the order in which they
    // are made; adding or moving an input token changes them.
    EXPECT_FALSE(rig.sentences.Lookup(0x402, stored)); // the old end of sentence
    ASSERT_TRUE(rig.sentences.Lookup(codes.back(), stored));
    EXPECT_EQ(stored, codes);
    // The length is that of the old text, "colour TV" with 6 + 1 + 2 characters, not of the 16
    // characters that replace it.
    EXPECT_EQ(rig.lengths.Get(codes.back()), 9);
    EXPECT_FALSE(rig.context.table.TextOf(0x117).has_value()); // the old texts are gone
}

TEST(PreEditProducer, RewritesThePiecesBetweenMarkupTagsApart)
{
    // The tag keeps its place between the two rewritten pieces, and the one rule applies to both.
    PreEditRig rig({Word(u"colour"), kTag, Word(u"colour"), kEnd}, Replace(u"colour", u"color"));
    EXPECT_EQ(rig.context.Describe(rig.Codes()), (std::vector<Token>{Word(u"color"), kTag, Word(u"color"), kEnd}));
}

TEST(PreEditProducer, ASentenceWithPartOfSpeechSettingsIsNotRewritten)
{
    // The type after a begin marker is its end marker, so the word stands inside a noun setting.
    // Index 1 below is the word behind the begin marker; it must stay although the rule matches
    // it.
    PreEditRig rig({{kTokenPOSNoun, u""}, Word(u"colour"), {kTokenPOSNoun + 1, u""}, kEnd},
                   Replace(u"colour", u"color"));
    EXPECT_EQ(rig.context.Describe(rig.Codes())[1], Word(u"colour"));
}

// The terminal consumer turns the length into the client's count with the client's own
// line ends, which the source producer noted.
TEST(PreEditProducer, TheUneditedLengthCountsLineEndsAsTheChainReadsThem)
{
    PreEditRig rig({Word(u"a"), {kTokenNewline, u"\n"}, Word(u"colour"), kEnd}, Replace(u"colour", u"color"));
    const auto codes = rig.Codes();
    EXPECT_EQ(rig.lengths.Get(codes.back()), 8); // "a", LF and "colour"
}

TEST(PreEditProducer, TokensAfterTheLastSentenceAreNotPassedOn)
{
    // The rule matches nothing, but it makes the stage active. The stage then hands on whole
    // sentences, and "dangling" has no end token to complete one.
    PreEditRig rig({Word(u"a"), kEnd, Word(u"dangling")}, Replace(u"zzz", u"y"));
    EXPECT_EQ(rig.context.Describe(rig.Codes()), (std::vector<Token>{Word(u"a"), kEnd}));
}

TEST(StringProducer, HandsOnEachCharacterThenTheEnd)
{
    TokenContext context;
    StringProducer empty(u"");
    context.Lend(empty);
    EXPECT_EQ(TypeOf(empty.NextToken()), kTokenEOF);
    StringProducer two(u"ab");
    context.Lend(two);
    EXPECT_EQ(context.Describe(two.NextToken()), Word(u"a"));
    EXPECT_EQ(context.Describe(two.NextToken()), Word(u"b"));
    EXPECT_EQ(TypeOf(two.NextToken()), kTokenEOF);
    // The end is repeated on further calls, so a consumer may ask again after it.
    EXPECT_EQ(TypeOf(two.NextToken()), kTokenEOF);
}

TEST(DetectTokens, TokenizesAText)
{
    const auto parts = std::make_shared<TokenizingParts>();
    std::vector<std::int32_t> types;
    std::vector<std::u16string> texts;
    StringProducer empty(u"");
    // An empty text is a success with no tokens at all, not even an end of sentence.
    EXPECT_TRUE(DetectTokens(&empty, RunSettings(), types, texts, parts));
    EXPECT_TRUE(types.empty());
    StringProducer text(u"5kg of rice");
    EXPECT_TRUE(DetectTokens(&text, RunSettings(), types, texts, parts));
    // The end of sentence has an entry in both lists, with an empty text, so types and texts stay
    // in step.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"5", u"kg", u" ", u"of", u" ", u"rice", u""}));
    EXPECT_EQ(types.front(), kTokenNumber);
    EXPECT_EQ(types.back(), kTokenEndOfSentence);
}

TEST(DetectTokens, FailsWithoutATokenizer)
{
    StringProducer text(u"x");
    std::vector<std::int32_t> types;
    std::vector<std::u16string> texts;
    // The plain factory supplies no tokenizer, and this is reported by an exception rather than by
    // a false result.
    EXPECT_THROW(DetectTokens(&text, RunSettings(), types, texts, std::make_shared<ChainPartsFactory>()),
                 ChainPartMissing);
}
