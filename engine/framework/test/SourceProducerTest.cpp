/*
 * Feeds ProducerFromITranslationSource from small client sources and compares the tokens it hands
 * on, then checks the lookups and conversions of the part-of-speech table. A test that pulls
 * tokens makes a TokenContext, builds the producer on the context's generator, lends the context
 * to it and only then pulls; afterwards the context turns the codes back into types and texts. The
 * context is made before the producer, so the producer is destroyed first. Where settings matter,
 * a RecordingProducer copies those of the first text for the test to read after pulling.
 */
#include "engine/framework/POSTokenTypes.h"
#include "engine/framework/ProducerFromITranslationSource.h"
#include "engine/framework/UserCanceledException.h"

#include "ChainTestSupport.h"
#include "TestSources.h"

#include <gtest/gtest.h>

#include <string>

using namespace framework;
using namespace framework::testing;

namespace {

// A source producer that records the settings of the first text it reads.
class RecordingProducer : public ProducerFromITranslationSource {
public:
    using ProducerFromITranslationSource::ProducerFromITranslationSource;
    using ProducerFromITranslationSource::BlankLineStartMarks;
    // Filled during a pull, so a test has to pull at least once before an empty list means that
    // the first text had no settings.
    std::vector<client::POSSettingEntry> settingsSeen;

protected:
    // The first pull is enough to get here: LongerSettingsComeFirst pulls one token and then reads
    // the settings.
    void AtPosition(std::uint32_t) override
    {
        if (!recorded_)
            settingsSeen = PartOfSpeechSettings();
        recorded_ = true;
    }

private:
    // Kept apart from settingsSeen.empty(), because a first text without settings must count as
    // recorded too; otherwise a later text's settings would take its place.
    bool recorded_ = false;
};

// Pulls every token up to the first "EOF" of a source, described.
std::vector<Token> Produced(IUnknown* source, bool sentenceMode)
{
    // Declared before the producer so that it outlives it: the producer is given the address of
    // the context's generator.
    TokenContext context;
    ProducerFromITranslationSource producer(source, &context.generator, sentenceMode);
    context.Lend(producer);
    return context.Describe(PullAll(producer));
}

// A line feed and a zero are expected as Word tokens too, so this also describes characters that
// are no letters.
Token Char(char16_t c) { return {kTokenWord, std::u16string(1, c)}; }
const Token kEnd{kTokenEndOfSentence, u""};

} // namespace

TEST(ProducerFromITranslationSource, AnEmptyFirstTextIsTheEnd)
{
    // With no chunk at all, the first read already gives a null string and S_OK. The producer then
    // goes straight to the "EOF" token, which PullAll leaves out, so the list is empty.
    auto source = TextSource::Create(std::vector<std::u16string>{});
    EXPECT_TRUE(Produced(source.Get(), false).empty());
}

TEST(ProducerFromITranslationSource, HandsOnOneTokenPerCharacter)
{
    // The break between the two chunks leaves no trace in the tokens: nothing is put between b and
    // c.
    auto source = TextSource::Create(std::vector<std::u16string>{u"ab", u"c"});
    EXPECT_EQ(Produced(source.Get(), false), (std::vector<Token>{Char(u'a'), Char(u'b'), Char(u'c')}));
}

TEST(ProducerFromITranslationSource, SentenceModeEndsEveryText)
{
    auto source = TextSource::Create(std::vector<std::u16string>{u"ab"});
    // One end of sentence follows the text, and the empty read that ends the source adds no second
    // one.
    EXPECT_EQ(Produced(source.Get(), true), (std::vector<Token>{Char(u'a'), Char(u'b'), kEnd}));
}

TEST(ProducerFromITranslationSource, LineEndsBecomeLineFeedsAndSettingsFollow)
{
    // The setting counts in the client's text, where y stands at 3 behind x, CR and LF.
    auto source = SentenceSource::Create(std::vector<Sentence>{{u"x\r\ny\rz", {{3, 1, u"Noun"}}}});
    TokenContext context;
    RecordingProducer producer(source.Get(), &context.generator, true);
    context.Lend(producer);
    EXPECT_EQ(context.Describe(PullAll(producer)),
              (std::vector<Token>{Char(u'x'), Char(u'\n'), Char(u'y'), Char(u'\n'), Char(u'z'), kEnd}));
    ASSERT_EQ(producer.settingsSeen.size(), 1u);
    // Folding CR LF into one line feed moves y from 3 to 2, and the setting has to move with it or
    // it would mark the second line end.
    EXPECT_EQ(producer.settingsSeen[0].range, (client::TextRange{2, 1}));
    // The client's text has six characters. CR LF counts once, and the end of sentence is no
    // character, which leaves five.
    EXPECT_EQ(producer.CharactersProduced(), 5);
}

// The line ends noted over texts read in pieces, one CR LF cut between two of them, give
// back the client's own text and count from any stretch of the characters handed on; those
// forgotten count as LF again.
TEST(ProducerFromITranslationSource, TheClientsLineEndsAreNotedAcrossPieces)
{
    // Mixes all three kinds of line end. The last CR LF is cut between the second and third piece,
    // and the second piece also begins with a CR LF right after the LF that ends the first.
    const std::vector<std::u16string> pieces{u"a\r\nb\rc\n", u"\r\n\rd\r", u"\ne"};
    std::u16string client;
    for (const std::u16string& piece : pieces)
        client += piece;
    auto source = TextSource::Create(pieces);
    TokenContext context;
    ProducerFromITranslationSource producer(source.Get(), &context.generator, false);
    context.Lend(producer);
    std::u16string handedOn;
    for (const Token& token : context.Describe(PullAll(producer)))
        handedOn += token.text;
    // An ASSERT, since the offsets below index this text and substr throws when its start lies
    // past the end.
    ASSERT_EQ(handedOn, u"a\nb\nc\n\n\nd\ne");
    SourceLineEnds& ends = producer.LineEnds();
    client::TextOffsetAdjuster none;
    EXPECT_EQ(ends.Restore(handedOn, 0, none), client);
    struct Case {
        // Both from and length count characters handed on, with one for a line end; own is the
        // client's text for that stretch.
        std::uint32_t from;
        std::uint32_t length;
        std::u16string_view own;
    };
    // The third case takes the line feeds at 5, 6 and 7, which were LF, CR LF and CR in the
    // client's text, so three characters restore to four. The case at 9 is the pair cut between
    // pieces.
    const Case cases[] = {{0, 2, u"a\r\n"}, {1, 3, u"\r\nb\r"}, {5, 3, u"\n\r\n\r"}, {9, 1, u"\r\n"},
                          {10, 0, u""},      {10, 1, u"e"}};
    for (const Case& c : cases) {
        const std::u16string_view stretch = std::u16string_view(handedOn).substr(c.from, c.length);
        EXPECT_EQ(ends.Restore(stretch, c.from, none), c.own) << c.from;
        // The length is worked out without the text, so it has to agree with what Restore gives
        // for the same stretch.
        EXPECT_EQ(ends.ClientLength(c.from, c.length), c.own.size()) << c.from;
    }
    ends.ForgetBefore(5);
    // Before the call this stretch counted 6, for the CR LF at 1. With its note gone, the five
    // characters count as five.
    EXPECT_EQ(ends.ClientLength(0, 5), 5u);
    // The notes from 5 on remain: LF 1, CR LF 2, CR 1, d 1, CR LF 2 and e 1 make 8.
    EXPECT_EQ(ends.ClientLength(5, 6), 8u);
}

// A piece that ends with a CR waits for the next: a CR LF cut between pieces is one line
// end, a CR that ends the text or comes before anything else stays one, and a piece of
// nothing but a CR is read on from.
TEST(ProducerFromITranslationSource, ACRLFCutBetweenPiecesIsOneLineEnd)
{
    struct Case {
        std::vector<std::u16string> pieces;
        std::u16string handedOn;
    };
    // In the third row the first CR is followed by another CR and so stands alone, while the
    // second joins the LF of the third piece: two line ends, then b. An empty read means the end
    // of the source, so a piece whose only CR is held back must not be taken for one.
    const Case cases[] = {
        {{u"a\r", u"\nb"}, u"a\nb"},
        {{u"a\r", u"b\r"}, u"a\nb\n"},
        {{u"\r", u"\r", u"\n", u"b"}, u"\n\nb"},
        {{u"a\r", u"\r\n"}, u"a\n\n"},
    };
    for (const Case& c : cases) {
        auto source = TextSource::Create(c.pieces);
        std::u16string handedOn;
        for (const Token& token : Produced(source.Get(), false))
            handedOn += token.text;
        EXPECT_EQ(handedOn, c.handedOn) << c.pieces.size();
    }
}

TEST(ProducerFromITranslationSource, LongerSettingsComeFirst)
{
    // The lengths come in as 3, 10 and 5. The expected order 10, 5, 3 follows neither the order
    // given nor the starts, which would put the one at 4 last.
    auto source = SentenceSource::Create(
        std::vector<Sentence>{{u"0123456789", {{0, 3, u"Noun"}, {0, 10, u"Group"}, {4, 5, u"Verb"}}}});
    TokenContext context;
    RecordingProducer producer(source.Get(), &context.generator, true);
    context.Lend(producer);
    producer.NextToken();
    ASSERT_EQ(producer.settingsSeen.size(), 3u);
    EXPECT_EQ(producer.settingsSeen[0].range.length, 10u);
    EXPECT_EQ(producer.settingsSeen[1].range.length, 5u);
    EXPECT_EQ(producer.settingsSeen[2].range.length, 3u);
}

TEST(ProducerFromITranslationSource, BadSettingArraysAreDroppedAndTheTextKept)
{
    struct Case {
        const char* what;
        // The order matters: SentenceSource reads the kinds by index as starts, lengths and names.
        ArrayKind starts, lengths, names;
        std::vector<LONG> startValues, lengthValues;
        std::vector<std::u16string> nameValues;
    };
    // A row has one thing wrong and is well formed otherwise, so a drop can be put down to that
    // one fault. In the first row even the two entries that all three arrays have are dropped.
    const Case cases[] = {
        {"counts 2, 2 and 3", ArrayKind::I4, ArrayKind::I4, ArrayKind::Bstr, {0, 1}, {1, 1}, {u"Noun", u"Verb", u"Noun"}},
        {"doubles", ArrayKind::R8, ArrayKind::I4, ArrayKind::Bstr, {0}, {1}, {u"Noun"}},
        {"numbers as names", ArrayKind::I4, ArrayKind::I4, ArrayKind::I4, {0}, {1}, {u"Noun"}},
        {"two dimensions", ArrayKind::TwoDimensions, ArrayKind::I4, ArrayKind::Bstr, {0}, {1}, {u"Noun"}},
        {"no array", ArrayKind::Number, ArrayKind::I4, ArrayKind::Bstr, {0}, {1}, {u"Noun"}},
    };
    for (const Case& c : cases) {
        Sentence sentence{u"ab", {}};
        // A list of kinds that is not empty makes SentenceSource build its arrays from the raw
        // values and pass over the settings.
        sentence.arrays = {c.starts, c.lengths, c.names};
        sentence.rawStarts = c.startValues;
        sentence.rawLengths = c.lengthValues;
        sentence.rawNames = c.nameValues;
        auto source = SentenceSource::Create(std::vector<Sentence>{sentence});
        TokenContext context;
        RecordingProducer producer(source.Get(), &context.generator, true);
        context.Lend(producer);
        EXPECT_EQ(context.Describe(PullAll(producer)), (std::vector<Token>{Char(u'a'), Char(u'b'), kEnd})) << c.what;
        EXPECT_TRUE(producer.settingsSeen.empty()) << c.what;
    }
}

TEST(ProducerFromITranslationSource, SettingsOutsideTheTextAreDroppedAlone)
{
    // The text has 4 characters. A negative start, a negative length and 3 + 2 = 5 fall outside
    // it; 2 + 0x7FFFFFFF would overflow a 32-bit signed sum, so the range check must not wrap. 1 +
    // 3 = 4 ends exactly with the text and is kept.
    auto source = SentenceSource::Create(std::vector<Sentence>{
        {u"abcd", {{-1, 2, u"Noun"}, {0, -1, u"Verb"}, {3, 2, u"Adverb"}, {2, 0x7FFFFFFF, u"Group"}, {1, 3, u"Noun"}}}});
    TokenContext context;
    RecordingProducer producer(source.Get(), &context.generator, true);
    context.Lend(producer);
    // Four characters and the end of sentence: the bad settings cost no token.
    EXPECT_EQ(PullAll(producer).size(), 5u);
    ASSERT_EQ(producer.settingsSeen.size(), 1u);
    EXPECT_EQ(producer.settingsSeen[0], (client::POSSettingEntry{{1, 3}, u"Noun"}));
}

TEST(ProducerFromITranslationSource, AFailingSourceFailsThePullWithItsResult)
{
    auto source = TextSource::Create(std::vector<std::u16string>{u"a"}, E_OUTOFMEMORY);
    TokenContext context;
    ProducerFromITranslationSource producer(source.Get(), &context.generator, false);
    context.Lend(producer);
    // The failure waits behind the first chunk, so the token of that chunk still comes through.
    EXPECT_EQ(TypeOf(producer.NextToken()), kTokenWord);
    // Caught by hand because EXPECT_THROW would check only the type, and the value has to be the
    // source's own result.
    try {
        producer.NextToken();
        ADD_FAILURE() << "the failing read passed";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_OUTOFMEMORY);
    }
}

TEST(ProducerFromITranslationSource, ASourceWithoutTheInterfacesFails)
{
    TokenContext context;
    // Building the producer on a null source does not throw; the failure comes with the first
    // pull.
    ProducerFromITranslationSource producer(nullptr, &context.generator, false);
    context.Lend(producer);
    EXPECT_THROW(producer.NextToken(), HRESULT);
}

TEST(ProducerFromITranslationSource, CancellingFailsTheNextPull)
{
    auto source = TextSource::Create(std::vector<std::u16string>{u"abc"});
    TokenContext context;
    ProducerFromITranslationSource producer(source.Get(), &context.generator, false);
    context.Lend(producer);
    producer.NextToken();
    // Characters b and c are still to be handed on, so the exception does not depend on reaching
    // another read.
    producer.Cancel();
    EXPECT_THROW(producer.NextToken(), UserCanceledException);
}

// A zero is a character like any other, wherever it stands in a text read in pieces or by
// sentence: the text goes on after it to its full length.
TEST(ProducerFromITranslationSource, AZeroIsACharacterLikeAnyOther)
{
    using namespace std::string_literals;
    // The s suffix keeps the full length of the literals; without it the string would end at the
    // first zero, and u"\0ab" would be empty. The last text, a lone zero, must not be taken for
    // the empty text that ends a source.
    for (const std::u16string& text : {u"a\0b"s, u"\0ab"s, u"ab\0"s, u"a\0\0b"s, u"\0"s}) {
        SCOPED_TRACE(text.size());
        std::vector<Token> characters;
        for (const char16_t c : text)
            characters.push_back(Char(c));
        // Giving the text twice also puts a zero right before and right after the break between
        // two pieces.
        auto pieces = TextSource::Create(std::vector<std::u16string>{text, text});
        std::vector<Token> twice = characters;
        twice.insert(twice.end(), characters.begin(), characters.end());
        EXPECT_EQ(Produced(pieces.Get(), false), twice);
        auto sentences = SentenceSource::Create(std::vector<Sentence>{{text, {}}});
        // Added only after the copies for the pieces were made, as that source is read outside
        // sentence mode and gets no end of sentence.
        characters.push_back(kEnd);
        EXPECT_EQ(Produced(sentences.Get(), true), characters);
    }
}

TEST(ProducerFromITranslationSource, BlanksQuotationMarksAtLineStarts)
{
    TokenContext context;
    // The null source does no harm here, because no token is pulled.
    RecordingProducer producer(nullptr, &context.generator, false);
    // Marks, hyphens and blanks at a line start turn into blanks one for one, so offsets stay
    // valid: "> -" becomes three blanks. The marks in a>b and after the lone CR stay, since
    // neither stands at a line start as this method counts them.
    std::u16string text = u"> -word a>b\n>> next\r\n>x\r>y";
    producer.BlankLineStartMarks(text);
    EXPECT_EQ(text, u"   word a>b\n   next\r\n x\r>y");
    std::u16string alone = u">";
    producer.BlankLineStartMarks(alone);
    EXPECT_EQ(alone, u" ");
    std::u16string hyphens = u"a-b\n-- c-d";
    producer.BlankLineStartMarks(hyphens);
    EXPECT_EQ(hyphens, u"a-b\n   c-d");
}

TEST(POSTokenTypes, NamesMapToTypesAndCodes)
{
    // The types run in pairs from 43, opening before closing: the eighth row opens with 43 + 2 * 7
    // = 57, and the thirteenth closes with 43 + 2 * 12 + 1 = 68.
    EXPECT_EQ(POSTokenTypesOfName(u"Noun Phrase").openingType, 57u);
    EXPECT_EQ(POSTokenTypesOfName(u"Adverb Phrase").closingType, 68u);
    EXPECT_EQ(POSTokenTypesOfName(u"noun").code, 129); // case matters: the row of "Group"
    EXPECT_EQ(POSTokenTypesOfName(u"Untranslated").code, kUntranslatedPOSCode);
}

TEST(POSTokenTypes, EitherTokenTypeFindsItsRow)
{
    EXPECT_EQ(POSTokenTypesOfType(43)->code, 1);
    EXPECT_EQ(POSTokenTypesOfType(44)->code, 1);
    EXPECT_EQ(POSTokenTypesOfType(63)->code, kUntranslatedPOSCode);
    EXPECT_EQ(POSTokenTypesOfType(68)->name, u"Adverb Phrase");
    // 42 and 69 lie just outside the pairs. A type without a row gives null, where the lookup by
    // name above falls back to a row.
    EXPECT_EQ(POSTokenTypesOfType(42), nullptr);
    EXPECT_EQ(POSTokenTypesOfType(69), nullptr);
}

TEST(POSTokenTypes, SettingsBecomeCodesAndBack)
{
    // A code holds a start and an end, not a length, and neither may pass 65535. So {65530, 5}
    // ends at 65535 and is kept, {65535, 1} would end at 65536 and is dropped, and so are the
    // start at 70000 and the unknown name.
    const std::vector<client::POSSettingEntry> settings{
        {{2, 3}, u"Verb"}, {{0, 9}, u"Untranslated"}, {{1, 1}, u"Unknown"}, {{65535, 1}, u"Noun"},
        {{70000, 1}, u"Noun"}, {{65530, 5}, u"Adverb Phrase"}};
    const auto codes = POSSettingsToCodes(settings);
    EXPECT_EQ(codes, (std::vector<POSSettingCode>{{2, 2, 5}, {kUntranslatedPOSCode, 0, 9}, {69, 65530, 65535}}));
    const auto back = POSSettingsFromCodes(codes);
    ASSERT_EQ(back.size(), 3u);
    // The way back turns the end into a length again, 5 - 2 = 3 for the first, so the settings
    // that were kept come back unchanged.
    EXPECT_EQ(back[0], settings[0]);
    EXPECT_EQ(back[1], settings[1]);
    EXPECT_EQ(back[2], settings[5]);
}

TEST(POSTokenTypes, ACodeWithTheUntranslatedFlagGivesTwoSettings)
{
    // The flag and the code 1 share one value and give a setting each over 4 to 6, the
    // untranslated one first. The second code ends at 2, before its start at 9, and gives none.
    const auto settings = POSSettingsFromCodes({{kUntranslatedPOSCode | 1, 4, 6}, {3, 9, 2}});
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0], (client::POSSettingEntry{{4, 2}, u"Untranslated"}));
    EXPECT_EQ(settings[1], (client::POSSettingEntry{{4, 2}, u"Noun"}));
}
