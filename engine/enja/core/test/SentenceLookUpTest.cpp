/*
 * Feeds scripted or real text through the sentence look-up and checks the chart it leaves, the
 * offsets of undefined words and the fit of part-of-speech settings. The first five tests go
 * through Reader, which turns pieces into tokens, hands them to the translator stage and keeps the
 * context with its words and chart. The last three start from plain text and build the stages with
 * EnJaChainPartsFactory, after installing the front-end rules. KnownWords supplies a small
 * dictionary to all but one test, which opens the compiled system dictionary.
 */
#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/SetPOSAdjuster.h"
#include "engine/enja/core/test/SentenceTokens.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/UndefinedWordDetector.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "engine/framework/POSTokenTypes.h"
#include "engine/framework/StringProducer.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using framework::kTokenCloseParen;
using framework::kTokenOpenParen;

// A system dictionary that knows the words of the tests.
Dictionary_EX KnownWords()
{
    const Dictionary_EX system = DictionaryNumbered(1);
    // Brackets, the period and the hyphen are entries like the words, each with one noun sense. A
    // new test word has to be added here, or the detector test would report it as undefined.
    for (const char* word : {"the", "cat", "sat", "a", "ran", "sits", "now", "(", ")", ".", "-"})
        AddSense(system, word, {kNoun, NounTexts(), 0, {"x"}});
    return system;
}

// The translator stage reading one scripted sentence into a context.
struct Reader {
    explicit Reader(const std::vector<Piece>& pieces) : source(rig.Tokens(pieces), rig.generator)
    {
        // The translator is given pointers to members of this same object, so a copied or moved
        // Reader would still point into the old one.
        translator.SetProducer(&source);
        translator.SetTokenIdGenerator(&rig.generator);
        translator.SetTokenTextTable(&rig.texts);
    }
    bool Analyze() { return translator.AnalyzeNextSentence(context, dictionary); }

    // Members are initialised in the order declared here: source is built from rig, and context
    // from settings, so rig and settings must stay ahead of them.
    TokenRig rig;
    CodeSource source;
    EtoJTranslator translator;
    TranslationSettings settings;
    SentenceContext context{settings};
    Dictionary_EX dictionary = KnownWords();
};

// 120 words and as many brackets as make the word list `words` long, ending in a period.
std::vector<Piece> SentenceOf(std::size_t words)
{
    std::vector<Piece> pieces;
    for (int i = 0; i < 120; ++i)
        pieces.push_back(W(u"cat"));
    // Counting from 121 leaves room for the 120 words and the period: for 256 the loop adds 135
    // brackets, and 120 + 135 + 1 = 256. Below 122 it adds none, so the list never gets shorter
    // than 121.
    for (std::size_t i = 121; i < words; ++i)
        pieces.push_back(Mark(i % 2 ? kTokenOpenParen : kTokenCloseParen, i % 2 ? u"(" : u")"));
    pieces.push_back(P());
    pieces.push_back(Eos());
    return pieces;
}

TEST(SentenceLookUp, WordListsOfUpTo256WordsAreAnalysed)
{
    Reader longest(SentenceOf(256));
    ASSERT_TRUE(longest.Analyze());
    EXPECT_EQ(longest.context.WordCount(), 256);
    // The chart has a cell for each span from a first word to the same or a later one, which for
    // 256 words is 256 x 257 / 2 = 32,896.
    EXPECT_EQ(longest.context.chart.CellCount(), 256u * 257u / 2u);
    EXPECT_FALSE(longest.context.chart.Cell(0, 0).Empty());
    Reader tooLong(SentenceOf(257));
    EXPECT_FALSE(tooLong.Analyze());
}

TEST(SentenceLookUp, ASentenceOfBracketsUpToTheCapIsAnalysedToAChart)
{
    // 255 brackets and the final break make the longest word list analysed.
    std::vector<Piece> pieces;
    // The first 128 brackets open and the other 127 close, so they nest 128 deep and one stays
    // unclosed.
    for (int i = 0; i < 255; ++i)
        pieces.push_back(Mark(i < 128 ? kTokenOpenParen : kTokenCloseParen, i < 128 ? u"(" : u")"));
    pieces.push_back(Eos());
    Reader brackets(pieces);
    ASSERT_TRUE(brackets.Analyze());
    EXPECT_EQ(brackets.context.WordCount(), 256);
    // Word 255 is the final break, which must get a reading although KnownWords has no entry for
    // it.
    EXPECT_FALSE(brackets.context.chart.Cell(255, 255).Empty());
    pieces.insert(pieces.begin(), Mark(kTokenOpenParen, u"("));
    Reader tooMany(pieces);
    EXPECT_FALSE(tooMany.Analyze());
}

TEST(SentenceLookUp, ASentenceOfTooManyBlanksIsNotAnalysed)
{
    // The words here are just cat, sat and the period, so it is the 102,400 bytes of blanks that
    // get the sentence refused, not the word cap. The refusal has to come back as false; an
    // exception escaping Analyze would fail the test.
    const std::u16string blanks(100 * 1024, u' ');
    Reader blank({W(u"cat"), Mark(framework::kTokenSpace, blanks), W(u"sat"), P(), Eos()});
    EXPECT_FALSE(blank.Analyze());
}

TEST(SentenceLookUp, BadTokenStreamsGiveAChartOrAnUntranslatedSentence)
{
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        bool analysed = true;
    };
    std::vector<Piece> periodsAndHyphens;
    // The string_view makes the comparison look at characters; two plain pointers would be
    // compared by address.
    for (const char16_t* text : {u".", u"-", u"a", u"-", u".", u"-", u"-", u"1", u".", u".", u"-"})
        periodsAndHyphens.push_back(text == std::u16string_view(u".") ? P() : W(text));
    periodsAndHyphens.push_back(Eos());
    const std::vector<Case> cases = {
        {"a word of 80 characters", {W(std::u16string(80, u'x')), P(), Eos()}},
        {"characters outside code page 932", {W(u"caf\u00e9"), Sp(), W(u"\U0001F600"), Sp(), W(u"\u0416"), P(), Eos()}},
        {"placeholder names typed by the user",
         {W(u"zxjDOTDOT"), Sp(), W(u"zxjCR"), Sp(), W(u"zxjPRDor0"), Sp(), W(u"zxqHYPHEN"), P(), Eos()}},
        {"periods and hyphens in every position", periodsAndHyphens},
        {"only an end of sentence", {Eos()}, false},
        {"only blanks", {Sp(), Tab(), Nl(), Eos()}, false},
    };
    for (const Case& c : cases) {
        Reader reader(c.pieces);
        ASSERT_EQ(reader.Analyze(), c.analysed) << c.name;
        const std::size_t n = reader.context.WordCount();
        // Checked for refused sentences too: the chart must match the word list whatever Analyze
        // returned, with no cells for an empty list.
        EXPECT_EQ(reader.context.chart.CellCount(), n * (n + 1) / 2) << c.name;
    }
}

TEST(SentenceLookUp, ASettingAfterACurlyQuoteOrADashLandsOnItsWords)
{
    const framework::POSTokenTypes& noun = framework::POSTokenTypesOfName(u"Noun");
    Reader reader({Mark(framework::kTokenOpenQuote, u"“"), W(u"cat"), Mark(framework::kTokenCloseQuote, u"”"), Sp(),
                   Mark(framework::kTokenDash, u"—"), Sp(), Mark(noun.openingType, u""), W(u"sits"),
                   Mark(noun.closingType, u""), Sp(), W(u"now"), P(), Eos()});
    ASSERT_TRUE(reader.Analyze());
    const std::vector<SentenceWord>& words = reader.context.words;
    // Blanks and the two type marks take no place in the word list, so the words run quote 0, cat
    // 1, quote 2, dash 3, sits 4. This check stops the test if the numbering shifts, before cell
    // (4, 4) is read for the wrong word.
    ASSERT_EQ(words[4].text, "sits");
    const ChartCell& cell = reader.context.chart.Cell(4, 4);
    EXPECT_EQ(cell.wordFlags & ChartCell::kSetting, ChartCell::kSetting);
    EXPECT_EQ(cell.settingCode, noun.code);
    EXPECT_EQ(cell.settingReadings.size(), 1u);
}

TEST(SentenceLookUp, TheUndefinedWordDetectorReportsARealWord)
{
    InstallFrontEndRules();
    framework::StringProducer source(u"The cat sat. A zorp ran.");
    framework::RunSettings settings;
    settings.dictionaries = MakeRunDictionaries({KnownWords()});
    // Neither result can be -1, so an output left unset would show up below.
    std::int32_t offset = -1;
    std::int32_t length = -1;
    ASSERT_TRUE(FindFirstUndefinedWord(&source, settings, offset, length, std::make_shared<EnJaChainPartsFactory>()));
    // The offset counts from the start of the whole text, not of the second sentence: the first
    // sentence and its blank take 13 characters and "A " two more. The capitalised The and A pass
    // although the entries are in lower case.
    EXPECT_EQ(offset, 15);
    EXPECT_EQ(length, 4);
}

// Over the built system dictionary, whose punctuation idioms hold "ch." and "p.": the
// period after "lunch" and "cup" ends its sentence, so neither word is taken with its
// period for a word no dictionary knows; the made-up word is the first one reported.
TEST(SentenceLookUp, TheUndefinedWordDetectorPassesOverWordsEndingLikeAbbreviations)
{
    InstallFrontEndRules();
    const std::u16string text = u"He ate lunch. She broke a cup. A zorp ran.";
    framework::StringProducer source(text);
    framework::RunSettings settings;
    settings.dictionaries = MakeRunDictionaries({OpenCompiledDictionaryFile(SYSTEM_DICTIONARY)});
    std::int32_t offset = -1;
    std::int32_t length = -1;
    ASSERT_TRUE(FindFirstUndefinedWord(&source, settings, offset, length, std::make_shared<EnJaChainPartsFactory>()));
    EXPECT_EQ(offset, static_cast<std::int32_t>(text.find(u"zorp")));
    EXPECT_EQ(length, 4);
}

TEST(SentenceLookUp, PartOfSpeechSettingsFitRealWords)
{
    InstallFrontEndRules();
    framework::RunSettings settings;
    settings.dictionaries = MakeRunDictionaries({KnownWords()});
    SetPOSAdjuster adjuster(u"the cat sits now.", settings, std::make_shared<EnJaChainPartsFactory>());
    EXPECT_EQ(adjuster.AddPOSSetting({kRangeNoun, 5, 9}), kPOSSettingAdded); // widened to "cat sits"
    // 9 to 15 begins inside the stored range 4 to 12 and runs past its end, so neither holds the
    // other. The refused setting leaves the list below unchanged.
    EXPECT_EQ(adjuster.AddPOSSetting({kRangeVerb, 9, 15}), kPOSSettingCrosses);
    EXPECT_EQ(adjuster.GetPOSSettings(), (std::vector<RangeSetting>{{kRangeNoun, 4, 12}}));
}

} // namespace
} // namespace enja::test
