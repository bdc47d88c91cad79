/*
 * Tests three filters that sit between a producer and a consumer: one splits numbers from units
 * and currencies, one records sentences under their end tokens, and one decides what quotes,
 * hyphens, periods and similar signs are from their neighbours. Most tests script the input as
 * tokens, pull the filter until its end and compare types and texts. Tests of recorded parts or
 * sentences also look up the pulled codes in a compound token database, so the codes themselves
 * have to match there.
 */
#include "engine/framework/EnglishQuoteCloser.h"
#include "engine/framework/MeasureUnitSplitter.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/SentenceRetriever.h"

#include "ChainTestSupport.h"

#include <gtest/gtest.h>

using namespace framework;
using namespace framework::testing;

namespace {

// A filter fed by a scripted producer, both on one token context.
template <class Stage>
class FilterRig {
public:
    // The source and the stage are lent the same context before anything is pulled, so tokens made
    // by either can be described. The stage keeps a pointer to the source, so a rig must stay
    // where it was built.
    explicit FilterRig(std::vector<Token> tokens) : source(std::move(tokens))
    {
        context.Lend(source);
        context.Lend(stage);
        stage.SetProducer(&source);
    }
    std::vector<Token> Output() { return context.Describe(PullAll(stage)); }

    TokenContext context;
    ScriptedProducer source;
    Stage stage;
};

Token Word(std::u16string text) { return {kTokenWord, std::move(text)}; }
Token Space() { return {kTokenSpace, u" "}; }
Token Number(std::u16string text) { return {kTokenNumber, std::move(text)}; }

} // namespace

TEST(MeasureUnitSplitter, SplitsNumbersFromUnitsAndCurrencies)
{
    struct Case {
        std::u16string word;
        std::vector<Token> tokens;
    };
    // A split needs a real number and a known unit or currency: "1.5ins" gives "1.5" and "ins",
    // but "5kgs" stays whole because "kgs" is not accepted, and "...cm" because dots alone are no
    // number. Currencies stand before the number and also match in lower case, as "eur1.5" shows.
    const Case cases[] = {
        {u"5kg", {Number(u"5"), Word(u"kg")}},
        {u"1in", {Number(u"1"), Word(u"in")}},
        {u"2am", {Number(u"2"), Word(u"am")}},
        {u"1.5ins", {Number(u"1.5"), Word(u"ins")}},
        {u"12pm", {Number(u"12"), Word(u"pm")}},
        {u"5kgs", {Word(u"5kgs")}},
        {u"EURO100", {Word(u"EURO"), Number(u"100")}},
        {u"EUROS100", {Word(u"EUROS100")}},
        {u"eur1.5", {Word(u"eur"), Number(u"1.5")}},
        {u".5cm", {Number(u".5"), Word(u"cm")}},
        {u"...cm", {Word(u"...cm")}},
        {u"5KG", {Word(u"5KG")}}, // units are matched with case
        {u"kg", {Word(u"kg")}},
    };
    for (const Case& c : cases) {
        // A fresh rig for each word, so no case sees tokens left over from another.
        FilterRig<MeasureUnitSplitter> rig({Word(c.word)});
        EXPECT_EQ(rig.Output(), c.tokens) << std::string(c.word.begin(), c.word.end());
    }
}

TEST(MeasureUnitSplitter, PassesOtherTokensAndTheEndOfStream)
{
    FilterRig<MeasureUnitSplitter> rig({Number(u"5"), Space(), {kTokenEndOfSentence, u""}});
    EXPECT_EQ(rig.Output(), (std::vector<Token>{Number(u"5"), Space(), {kTokenEndOfSentence, u""}}));
    // Output has already read to the end, so this checks that a further call gives "EOF" again.
    EXPECT_EQ(TypeOf(rig.stage.NextToken()), kTokenEOF);
}

namespace {

// Plays one word that a tokenizer recorded in parts, as it does for a word split by inline
// markup, followed by the markup, which passes on after the word.
class RecordedWordSource : public Producer {
public:
    // The database is held by reference and has to outlive the source; the splitter must be given
    // the same one to find the parts.
    RecordedWordSource(std::u16string word, std::vector<Token> parts, CompoundTokenDatabase& compounds)
        : word_(std::move(word)), parts_(std::move(parts)), compounds_(compounds)
    {
    }
    TokenCode NextToken() override
    {
        // The first call does all the recording; later calls only hand on the markup and then
        // "EOF".
        if (!started_) {
            started_ = true;
            const TokenCode word = MakeToken(kTokenWord, word_);
            std::vector<TokenCode> codes;
            for (const Token& part : parts_) {
                codes.push_back(MakeToken(part.type, part.text));
                // The code kept for later is the very one stored among the parts, so the tag in
                // the stream and the tag in the record are the same token.
                if (IsMarkupTagTokenType(part.type))
                    after_.push_back(codes.back());
            }
            // The parts have to be stored before the word is returned, because the splitter can
            // look them up as soon as it has the word.
            compounds_.StoreParts(word, codes);
            return word;
        }
        if (after_.empty())
            return MakeToken(kTokenEOF);
        const TokenCode tag = after_.front();
        after_.erase(after_.begin());
        return tag;
    }

private:
    std::u16string word_;
    std::vector<Token> parts_;
    CompoundTokenDatabase& compounds_;
    std::vector<TokenCode> after_;
    bool started_ = false;
};

Token Tag(std::u16string text) { return {kTokenStartTag, std::move(text)}; }
Token EndTag(std::u16string text) { return {kTokenEndTag, std::move(text)}; }

} // namespace

// Each piece of a split word keeps the parts of its text, the markup in its place; a word
// whose markup stands inside the first piece, or whose parts are not its text, stays whole.
TEST(MeasureUnitSplitter, SharesTheRecordedPartsOfAWordBetweenItsPieces)
{
    struct Case {
        std::u16string word;
        std::vector<Token> parts;
        std::vector<std::vector<Token>> pieces; // each piece followed by its recorded parts
    };
    // The cut between number and unit is carried over to the parts. For "5k", "<i>", "g" it falls
    // inside the first part, so "kg" records a new part "k", then the tag, then "g". In "2.",
    // "<b>", "5kg" the tag would fall inside the number "2.5", so nothing is split. "&#53;" is not
    // the text "5", so the parts cannot be matched to the word and it stays whole too.
    const Case cases[] = {
        {u"5kg", {Word(u"5"), Tag(u"<b>"), Word(u"kg")}, {{Number(u"5")}, {Word(u"kg"), Tag(u"<b>"), Word(u"kg")}}},
        {u"5kg", {Word(u"5"), EndTag(u"</b>"), Word(u"kg")}, {{Number(u"5")}, {Word(u"kg"), EndTag(u"</b>"), Word(u"kg")}}},
        {u"5kg", {Word(u"5k"), Tag(u"<i>"), Word(u"g")}, {{Number(u"5")}, {Word(u"kg"), Word(u"k"), Tag(u"<i>"), Word(u"g")}}},
        {u"EUR100", {Word(u"EUR"), Tag(u"<b>"), Word(u"100")}, {{Word(u"EUR")}, {Number(u"100"), Tag(u"<b>"), Word(u"100")}}},
        {u"2.5kg", {Word(u"2."), Tag(u"<b>"), Word(u"5kg")}, {{Word(u"2.5kg"), Word(u"2."), Tag(u"<b>"), Word(u"5kg")}}},
        {u"5kg", {Word(u"&#53;"), Tag(u"<b>"), Word(u"kg")}, {{Word(u"5kg"), Word(u"&#53;"), Tag(u"<b>"), Word(u"kg")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word.begin(), c.word.end()));
        TokenContext context;
        CompoundTokenDatabase compounds;
        RecordedWordSource source(c.word, c.parts, compounds);
        MeasureUnitSplitter splitter;
        context.Lend(source);
        context.Lend(splitter);
        splitter.SetProducer(&source);
        splitter.SetCompoundTokenDatabase(&compounds);
        const std::vector<TokenCode> codes = PullAll(splitter);
        // Ends the test early if there are too few codes, as the loop below indexes them by piece.
        ASSERT_GE(codes.size(), c.pieces.size());
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            std::vector<TokenCode> parts;
            // The result is not checked on purpose of the comparison: a piece without recorded
            // parts leaves the list empty and is described by itself, as the Number "5" is.
            compounds.Lookup(codes[i], parts);
            std::vector<Token> described{context.Describe(codes[i])};
            for (const Token& part : context.Describe(parts))
                described.push_back(part);
            EXPECT_EQ(described, c.pieces[i]) << i;
        }
        // The markup still passes on after the pieces.
        EXPECT_EQ(codes.size() - c.pieces.size(), 1u);
    }
}

TEST(SentenceRetriever, RecordsEachSentenceUnderItsEnd)
{
    CompoundTokenDatabase sentences;
    FilterRig<SentenceRetriever> rig({Word(u"a"), {kTokenEndOfSentence, u""}, Word(u"skipped"),
                                      {kTokenSkippedSent, u""}, Word(u"b"), {kTokenEndOfSentence, u""}});
    rig.stage.SetSentenceDatabase(&sentences);
    const std::vector<TokenCode> codes = PullAll(rig.stage);
    // The retriever only records; the tokens of the skipped sentence pass on like the others.
    ASSERT_EQ(codes.size(), 6u);
    std::vector<TokenCode> first, second;
    ASSERT_TRUE(sentences.Lookup(codes[1], first));
    EXPECT_EQ(first, (std::vector<TokenCode>{codes[0], codes[1]}));
    // The list begins at index 4, so the skipped sentence's tokens were discarded and did not run
    // on into the next sentence.
    ASSERT_TRUE(sentences.Lookup(codes[5], second));
    EXPECT_EQ(second, (std::vector<TokenCode>{codes[4], codes[5]}));
}

namespace {

// The rig is a temporary, which is fine because Output returns copies of types and texts and no
// codes that would need its table.
std::vector<Token> Closed(std::vector<Token> tokens) { return FilterRig<EnglishQuoteCloser>(std::move(tokens)).Output(); }

// Makes the same token as Open. Quote is used for an input that is still undecided, Open mainly
// for the expected result, so a test can show that an opening type is only the starting guess.
Token Quote(std::u16string text = u"\"") { return {kTokenOpenQuote, std::move(text)}; }
Token Single(std::u16string text = u"'") { return {kTokenSingleOpenQuote, std::move(text)}; }
Token Open(std::u16string text = u"\"") { return {kTokenOpenQuote, std::move(text)}; }
Token Close(std::u16string text = u"\"") { return {kTokenCloseQuote, std::move(text)}; }
Token Dash() { return {kTokenDash, u"-"}; }
Token Period() { return {kTokenPeriod, u"."}; }

} // namespace

TEST(EnglishQuoteCloser, DecidesWhetherADoubleQuoteOpensOrCloses)
{
    // The first quote has nothing before it and a word after it, so it opens; the second follows a
    // word and precedes a space, so it closes.
    EXPECT_EQ(Closed({Quote(), Word(u"Hi"), Quote(), Space()}),
              (std::vector<Token>{Open(), Word(u"Hi"), Close(), Space()}));
    EXPECT_EQ(Closed({Word(u"x"), Space(), Quote(), Word(u"y")}),
              (std::vector<Token>{Word(u"x"), Space(), Open(), Word(u"y")}));
    // At the end of the stream there is no following token, and the period before the quote is
    // enough to close it.
    EXPECT_EQ(Closed({Word(u"Stop"), Period(), Quote()}),
              (std::vector<Token>{Word(u"Stop"), Period(), Close()}));
}

TEST(EnglishQuoteCloser, JoinsAnApostropheWithTheRestOfAWord)
{
    // The apostrophe and the "t" leave the filter as one word token, so three tokens become two.
    EXPECT_EQ(Closed({Word(u"don"), Single(), Word(u"t")}), (std::vector<Token>{Word(u"don"), Word(u"'t")}));
    // Before "n" the apostrophe becomes a word of its own and is not joined.
    EXPECT_EQ(Closed({Word(u"rock"), Single(u"\u2019"), Word(u"n")}),
              (std::vector<Token>{Word(u"rock"), {kTokenWord, u"\u2019"}, Word(u"n")}));
    // After a space the quote is no apostrophe even though an "s" follows, so it opens.
    EXPECT_EQ(Closed({Word(u"end"), Period(), Space(), Single(), Word(u"s")}),
              (std::vector<Token>{Word(u"end"), Period(), Space(), Open(u"'"), Word(u"s")}));
}

TEST(EnglishQuoteCloser, DecidesWhatASingleQuoteIs)
{
    // A decided single quote takes the general open or close type; from then on only its text
    // tells it from a double quote.
    EXPECT_EQ(Closed({Single(), Word(u"so")}), (std::vector<Token>{Open(u"'"), Word(u"so")}));
    EXPECT_EQ(Closed({Word(u"so"), Single(), Space()}), (std::vector<Token>{Word(u"so"), Close(u"'"), Space()}));
    EXPECT_EQ(Closed({Word(u"a"), Space(), Single(), Word(u"b")}),
              (std::vector<Token>{Word(u"a"), Space(), Open(u"'"), Word(u"b")}));
}

TEST(EnglishQuoteCloser, DecidesWhatAHyphenIs)
{
    struct Case {
        std::vector<Token> input;
        std::uint32_t type;
    };
    // Both neighbours count. After "well" a hyphen before a space is non-closing, while between
    // two spaces it is a dash; a number behind it makes it a minus, and a word behind it makes it
    // a word.
    const Case cases[] = {
        {{Word(u"well"), Dash(), Space()}, kTokenNonClosingHyphen},
        {{Word(u"well"), Dash(), Word(u"known")}, kTokenWord},
        {{Space(), Dash(), Space()}, kTokenDash},
        {{Space(), Dash(), Number(u"5")}, kTokenMinus},
        {{Dash(), Period()}, kTokenMinus},
        {{Space(), Dash(), Word(u"x")}, kTokenWord},
    };
    for (const Case& c : cases) {
        const auto output = Closed(c.input);
        // Searched by text, since the hyphen's index differs between the cases and only its type
        // is under test.
        const auto dash = std::find_if(output.begin(), output.end(), [](const Token& t) { return t.text == u"-"; });
        // Stops before the iterator is used, should the hyphen have been joined to another token.
        ASSERT_NE(dash, output.end());
        EXPECT_EQ(dash->type, c.type);
    }
    // The same place gives a single "-" the non-closing type, so the longer text is what keeps
    // this one a dash.
    EXPECT_EQ(Closed({Word(u"a"), {kTokenDash, u"--"}, Space()})[1].type, kTokenDash);
}

TEST(EnglishQuoteCloser, APeriodBeforeAWordJoinsIt)
{
    EXPECT_EQ(Closed({Word(u"e"), Period(), Word(u"g")}), (std::vector<Token>{Word(u"e"), Word(u".g")}));
    // The second period follows another period rather than a word, so it is not joined to "x".
    EXPECT_EQ(Closed({Period(), Period(), Word(u"x")}), (std::vector<Token>{Period(), Period(), Word(u"x")}));
}

TEST(EnglishQuoteCloser, BulletsAndPlusSigns)
{
    // A bullet keeps its type at the start before a word and loses it behind one; a plus sign
    // keeps its type before a number and becomes a word otherwise.
    EXPECT_EQ(Closed({{kTokenBullet, u"*"}, Word(u"item")})[0].type, kTokenBullet);
    EXPECT_EQ(Closed({Word(u"a"), {kTokenBullet, u"*"}})[1].type, kTokenWord);
    EXPECT_EQ(Closed({{kTokenPlus, u"+"}, Number(u"3")})[0].type, kTokenPlus);
    EXPECT_EQ(Closed({{kTokenPlus, u"+"}, Word(u"x")})[0].type, kTokenWord);
    EXPECT_EQ(Closed({Word(u"C"), {kTokenPlus, u"+"}})[1].type, kTokenWord);
}

TEST(EnglishQuoteCloser, ReturnsEverythingHeldBeforeTheEndOfStream)
{
    // The quote cannot be decided before the next token is seen, so the filter still holds it when
    // the source ends and has to give it out before "EOF".
    FilterRig<EnglishQuoteCloser> rig({Word(u"a"), Quote()});
    EXPECT_EQ(rig.Output().size(), 2u);
    EXPECT_EQ(TypeOf(rig.stage.NextToken()), kTokenEOF);
    EXPECT_EQ(TypeOf(rig.stage.NextToken()), kTokenEOF);
}

TEST(EnglishQuoteCloser, MarkupTagsDoNotCountAsNeighbours)
{
    SGMLMarkupTags tags;
    // The tag arrives with the type of a plain word, so it is told apart by its text and the tag
    // table. Skipping it makes "don" the neighbour of the apostrophe, which therefore joins with
    // "t" behind the tag.
    FilterRig<EnglishQuoteCloser> rig({Word(u"don"), Word(u"<b>"), Single(), Word(u"t")});
    rig.stage.SetMarkupTags(&tags);
    EXPECT_EQ(rig.Output(), (std::vector<Token>{Word(u"don"), Word(u"<b>"), Word(u"'t")}));
}

TEST(EnglishQuoteCloser, ContextSetsTheQuoteState)
{
    FilterRig<EnglishQuoteCloser> rig({Quote(), Space()});
    TokenContext& context = rig.context;
    // The context tokens are made with the rig's own generator and table, so the filter can read
    // their types and texts. They only set the state and are not handed out: the first output
    // token is already the scripted quote.
    const TokenCode before = context.generator.NewId(kTokenOpenQuote);
    context.table.Add(before, u"\"");
    const TokenCode word = context.generator.NewId(kTokenWord);
    context.table.Add(word, u"x");
    rig.stage.SetContext({before, word});
    // After a word, with a double quote open, a quote before a space closes.
    EXPECT_EQ(rig.Output()[0], Close());
}

namespace {

// A sentence of tokens made on the rig's context, paired, described.
std::vector<Token> Paired(std::vector<Token> tokens)
{
    // The source stays empty because the pairing is called directly on a list of codes and nothing
    // is pulled. The list is changed in place and then described.
    FilterRig<EnglishQuoteCloser> rig({});
    std::vector<TokenCode> sentence;
    for (const Token& token : tokens) {
        const TokenCode code = rig.context.generator.NewId(token.type);
        if (!token.text.empty())
            rig.context.table.Add(code, token.text);
        sentence.push_back(code);
    }
    // Passes the index of the last token. The list must not be empty, since size() - 1 would wrap
    // around to a huge index.
    rig.stage.PairSentenceQuotes(sentence, sentence.size() - 1);
    return rig.context.Describe(sentence);
}

} // namespace

TEST(EnglishQuoteCloser, PairsTheQuotesOfASentence)
{
    // Two quotes of the same kind pair even if both came in as opening ones; the later one becomes
    // the closing one.
    EXPECT_EQ(Paired({Open(), Word(u"a"), Open()}), (std::vector<Token>{Open(), Word(u"a"), Close()}));
    // An inch mark stays; a foot mark becomes a word.
    EXPECT_EQ(Paired({Number(u"5"), Close(), Space()}), (std::vector<Token>{Number(u"5"), Close(), Space()}));
    // Only the text differs from the inch mark above: a single quote after a number becomes a
    // word, while a double quote keeps its type.
    EXPECT_EQ(Paired({Number(u"5"), Close(u"'"), Space()}),
              (std::vector<Token>{Number(u"5"), Word(u"'"), Space()}));
    // A stray single quote after a plural is an apostrophe.
    EXPECT_EQ(Paired({Word(u"boys"), Close(u"'"), Space()}),
              (std::vector<Token>{Word(u"boys"), Word(u"'"), Space()}));
    // Quotes already paired keep their types; leftovers of different kinds pair last.
    EXPECT_EQ(Paired({Open(u"'"), Word(u"a"), Close(u"'"), Close(), Word(u"hello"), Open(u"`")}),
              (std::vector<Token>{Open(u"'"), Word(u"a"), Close(u"'"), Open(), Word(u"hello"), Close(u"`")}));
    // Two quotes of one kind pair before quotes of different kinds.
    EXPECT_EQ(Paired({Close(u"'"), Word(u"hello"), Open(), Word(u"there"), Close(u"'")}),
              (std::vector<Token>{Open(u"'"), Word(u"hello"), Open(), Word(u"there"), Close(u"'")}));
}

namespace {

// Hands on codes made beforehand, in the order given.
class PremadeCodes : public Producer {
public:
    explicit PremadeCodes(std::vector<TokenCode> codes) : codes_(std::move(codes)) {}
    // Gives kNoToken when the codes run out and never an "EOF", so a test using it has to count
    // its own calls.
    TokenCode NextToken() override { return next_ < codes_.size() ? codes_[next_++] : kNoToken; }

private:
    std::vector<TokenCode> codes_;
    std::size_t next_ = 0;
};

} // namespace

// Each stored sentence notes the place of its oldest token, however late in the sentence
// it stands; a skipped sentence notes nothing.
TEST(SentenceRetriever, NotesThePlaceOfEachSentencesOldestToken)
{
    TokenContext context;
    // The words are made first, so made[i] has place i and each end token is younger than all of
    // them. The order in which they are played can then differ from their age.
    std::vector<TokenCode> made;
    for (int i = 0; i < 6; ++i)
        made.push_back(context.generator.NewId(kTokenWord));
    const TokenCode firstEnd = context.generator.NewId(kTokenEndOfSentence);
    const TokenCode skipped = context.generator.NewId(kTokenSkippedSent);
    const TokenCode secondEnd = context.generator.NewId(kTokenEndOfSentence);
    PremadeCodes source({made[1], made[0], firstEnd, made[2], skipped, made[5], made[4], made[3], secondEnd});
    CompoundTokenDatabase sentences;
    SentenceRetriever retriever;
    context.Lend(retriever);
    retriever.SetProducer(&source);
    retriever.SetSentenceDatabase(&sentences);
    // Exactly as many calls as there are codes.
    for (int i = 0; i < 9; ++i)
        retriever.NextToken();
    // The places come out once each, in the order of the sentences. The first holds words 1 and 0,
    // so its oldest is 0; the second holds 5, 4 and 3, so its oldest is 3. A place noted for the
    // skipped sentence would appear between them as 2.
    EXPECT_EQ(retriever.TakeOldestPlace(), std::optional<std::uint64_t>(0));
    EXPECT_EQ(retriever.TakeOldestPlace(), std::optional<std::uint64_t>(3));
    EXPECT_EQ(retriever.TakeOldestPlace(), std::nullopt);
}
