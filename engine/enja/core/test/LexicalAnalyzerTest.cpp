/*
 * Looks up the words of hand-made sentences and checks the reading chart that results, which has a
 * cell for every span of words. Many tests build an Analysis, run it on a small dictionary and
 * compare a cell as text such as N@1, a category and the number of the reading's source. Sources
 * 30002 and 30003 belong to readings made from a word's shape. Run fills the chart, the word flags
 * and the reported words, so it comes before they are read. Other tests call the chart cells, the
 * pruning thresholds or the analyzer directly.
 */
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/prepare/LexicalAnalyzer.h"
#include "engine/enja/core/prepare/RewritingDictionaries.h"
#include "engine/enja/core/test/ChartTestSupport.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/KanaRomaji.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/test/RewriteTestSupport.h"


#include <gtest/gtest.h>

#include <algorithm>

namespace enja::test {
namespace {

using Lines = std::vector<std::string>;

// The true says that a blank follows the word. Sp("New"), {"York"} therefore spells New York,
// while {"1"}, {","}, {"000"} without blanks joins up as 1,000.
WordSpec Sp(std::string text) { return {std::move(text), true}; }

// Gives each test its own dictionary in which every headword has a single noun sense, even "the"
// and "on". A successful lookup thus shows as one N@1, and anything else in a cell came from
// elsewhere.
class LexicalAnalysis : public ::testing::Test {
protected:
    LexicalAnalysis()
    {
        // Phrases stand beside their own parts, as "New York" beside "New" and "York", so that a
        // span and the words in it can be found separately. Case matters too: "Smith" has a
        // capital, "mat" has none.
        for (const char* headword : {"New York", "New", "York", "1,000", "etc.", "Smith", "end.", "zxjPRDor0", ". end", "the",
                                     "cat", "sat", "on", "mat", "a", "."})
            AddSense(system, headword, {kNoun, NounTexts(), 0, {"x"}});
    }

    // Its number is the 1 in N@1. The member is built before the constructor body runs, so the
    // headwords can be added there.
    Dictionary_EX system = DictionaryNumbered(1);
};

TEST_F(LexicalAnalysis, FindsTheReadingsOfEverySpan)
{
    // The span runs from first to last with both ends included, so 0, 0 is the first word alone
    // and 0, 2 is three words.
    struct Case {
        const char* name;
        std::vector<WordSpec> words;
        std::size_t first;
        std::size_t last;
        Lines readings;
    };
    // With "etc" and a last "." the abbreviation is found in cell 0, 0 and cell 0, 1 stays empty;
    // with more words after the period, cell 0, 1 has a reading as well. The token zxjPRDor0
    // stands for a period when joined to a neighbour, giving "end." or ". end", but in a cell of
    // its own it matches the headword spelled that way.
    const std::vector<Case> cases = {
        {"a two-word name", {Sp("New"), {"York"}}, 0, 1, {"N@1"}},
        {"its first word", {Sp("New"), {"York"}}, 0, 0, {"N@1"}},
        {"its second word", {Sp("New"), {"York"}}, 1, 1, {"N@1"}},
        {"a number written as one word", {{"1,000"}}, 0, 0, {"N@1"}},
        {"a number written as three words", {{"1"}, {","}, {"000"}}, 0, 2, {"N@1"}},
        {"an abbreviation inside a sentence", {{"etc"}, {"."}, {")"}, {"more"}}, 0, 1, {"N@1"}},
        {"the abbreviation without its period", {{"etc"}, {"."}, {")"}, {"more"}}, 0, 0, {"N@1"}},
        {"an abbreviation at the end", {{"etc"}, {"."}}, 0, 0, {"N@1"}},
        {"nothing over the final period", {{"etc"}, {"."}}, 0, 1, {}},
        {"a moved period reads as a period", {{"end"}, {"zxjPRDor0"}}, 0, 0, {"N@1"}},
        {"a moved period alone keeps its name", {{"end"}, {"zxjPRDor0"}}, 1, 1, {"N@1"}},
        {"a moved period that starts a span reads as a period", {{"zxjPRDor0"}, {"end"}}, 0, 1, {"N@1"}},
        {"a number of three words and a longer span", {{"1"}, {","}, {"000"}, Sp("etc"), {"New"}}, 0, 2, {"N@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analysis analysis(c.words);
        analysis.Run(system);
        // The whole list is compared, so an extra reading or another order fails as well as a
        // missing one.
        EXPECT_EQ(analysis.Cell(c.first, c.last), c.readings);
    }
}

TEST_F(LexicalAnalysis, MarksTheCaseTheDictionaryGivesAWord)
{
    // Written "smith", the first word is still found under "Smith", so the flag tells how the
    // dictionary writes the word and not how the sentence does.
    Analysis analysis({Sp("smith"), {"sat"}});
    analysis.Run(system);
    // The word's flags are masked because other bits may be set beside this one; the cell's
    // wordFlags below are compared whole and must hold nothing else.
    EXPECT_EQ(analysis.context.words[0].flags & SentenceWord::kFoundCapitalised, SentenceWord::kFoundCapitalised);
    EXPECT_EQ(analysis.context.words[1].flags & SentenceWord::kFoundLowerCase, SentenceWord::kFoundLowerCase);
    EXPECT_EQ(analysis.context.chart.Cell(0, 0).wordFlags, ChartCell::kFoundCapitalised);
    EXPECT_EQ(analysis.context.chart.Cell(1, 1).wordFlags, ChartCell::kFoundLowerCase);
}

TEST_F(LexicalAnalysis, ATranslationSwitchedOffByLearningDropsItsReading)
{
    // A learned weight of -1 removes the reading, while -0.5 leaves it in place, so a negative
    // weight alone does not switch a translation off.
    for (const float weight : {-1.0f, -0.5f}) {
        // A new dictionary for each weight keeps the value learned in one round out of the next.
        const Dictionary_EX learning = DictionaryNumbered(2);
        const FinePOS_EX tap = AddSense(learning, "tap", {kNoun, NounTexts(), 0, {"x"}});
        learning.GetLearningInterface(true)->SetLearnedValue(tap, tap.GetParaphrases().Current(), weight);
        Analysis analysis({{"tap"}});
        analysis.Run(learning);
        const Lines cell = analysis.Cell(0, 0);
        // Counting N@2 leaves room for other readings in the cell, which a comparison of the whole
        // cell would reject.
        EXPECT_EQ(std::count(cell.begin(), cell.end(), "N@2"), weight == -1.0f ? 0 : 1) << weight;
    }
}

TEST(LexicalAnalysisThresholds, PruningFollowsLengthAndEffort)
{
    struct Case {
        std::size_t words;
        WORD effort;
        WORD width;
        float factor;
        float limit;
    };
    // The width falls as length and effort rise, from 18 for 7 words at effort 10 to 1 for 60
    // words at effort 100. Effort 0 is the exception: width 0 goes with a limit close to the
    // largest float, so nothing is cut, whether the sentence has 1 word or 60.
    const std::vector<Case> cases = {
        {7, 10, 18, 5.7f, 7.0f},   // the default effort in a short sentence
        {60, 100, 1, 0.0f, 0.15f}, // the highest effort in a long one
        {60, 0, 0, 0.0f, 3.0e38f}, // no pruning at all
        {1, 0, 0, 0.0f, 3.0e38f},
        {30, 60, 7, 1.8f, 2.34f},
        {45, 90, 2, 1.0f, 1.57f * 0.5f},
    };
    for (const Case& c : cases) {
        const PruningThresholds thresholds = PruningThresholdsFor(c.words, c.effort);
        EXPECT_EQ(thresholds.width, c.width) << c.words << " " << c.effort;
        // Factor and limit are results of float arithmetic, so they are compared with a tolerance
        // of a few units in the last place; the integer width must match exactly.
        EXPECT_FLOAT_EQ(thresholds.factor, c.factor) << c.words << " " << c.effort;
        EXPECT_FLOAT_EQ(thresholds.limit, c.limit) << c.words << " " << c.effort;
    }
}

// Too many means more than half the words: 5 unknown of 9 is over the line, 5 of 10 is exactly
// half and is not. The share is not the whole rule, since 4 unknown of 4 still gives
// kSomeWordsUndefined.
TEST_F(LexicalAnalysis, TheLookUpResultCountsUndefinedWords)
{
    struct Case {
        std::vector<WordSpec> words;
        int result;
    };
    const std::vector<WordSpec> known{Sp("the"), Sp("cat"), Sp("sat"), Sp("on"), Sp("a")};
    // Four known words are taken here, so the five unknown ones added below make nine words;
    // fiveOfTen starts from all five known words.
    std::vector<WordSpec> fiveOfNine(known.begin(), known.begin() + 4);
    std::vector<WordSpec> fiveOfTen(known);
    for (const char* unknown : {"blorf", "quux", "zorp", "glim", "frab"}) {
        fiveOfNine.push_back(Sp(unknown));
        fiveOfTen.push_back(Sp(unknown));
    }
    std::vector<WordSpec> fourOfFour{Sp("blorf"), Sp("quux"), Sp("zorp"), Sp("glim")};
    const std::vector<Case> cases = {
        {known, kAllWordsKnown},
        {fiveOfNine, kTooManyUndefinedWords},
        {fiveOfTen, kSomeWordsUndefined},
        {fourOfFour, kSomeWordsUndefined},
    };
    for (const Case& c : cases) {
        Analysis analysis(c.words);
        // Called directly because its result code is what is tested; Analysis::Run hands back a
        // count of undefined words instead.
        const int result = RunSentenceLookUp(analysis.context, analysis.context.messageCallback, analysis.messages,
                                             system);
        EXPECT_EQ(result, c.result) << c.words.size();
    }
}

TEST(ReadingChartCells, ItemsGrowInBlocksAndShrinkToFit)
{
    ChartCell cell;
    for (int i = 0; i < 31; ++i)
        cell.Append().index = static_cast<SHORT>(i);
    // Capacity runs ahead of the count, 60 places for 31 items, until ShrinkToFit cuts it to
    // exactly 31 without losing the last item.
    EXPECT_EQ(cell.Capacity(), 60);
    cell.ShrinkToFit();
    EXPECT_EQ(cell.Capacity(), 31);
    EXPECT_EQ(cell.Items()[30].index, 30);
    // Removal closes the gap and keeps the order: the item with index 1 moves to the front.
    cell.RemoveAt(0);
    EXPECT_EQ(cell.Count(), 30);
    EXPECT_EQ(cell.Items()[0].index, 1);
    ChartCell empty;
    // Shrinking a cell that never held an item must be harmless and leave it without storage.
    empty.ShrinkToFit();
    EXPECT_EQ(empty.Capacity(), 0);
    // A cell emptied of its items gives their storage back and takes items again.
    cell.ClearItems();
    cell.ShrinkToFit();
    EXPECT_EQ(cell.Capacity(), 0);
    EXPECT_TRUE(cell.Items().empty());
    cell.Append().index = 7;
    EXPECT_EQ(cell.Count(), 1);
    // Growth starts over from one step of kGrowth; the earlier capacity of 31 is not remembered.
    EXPECT_EQ(cell.Capacity(), ChartCell::kGrowth);
    EXPECT_EQ(cell.Items()[0].index, 7);
}

TEST_F(LexicalAnalysis, EachWordCountsTheCellsWithItemsThatHoldIt)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, std::size_t>> filled; // first and last word
        // One number for each of the five words. With spans 0-0, 1-3, 2-2 and 2-4, word 2 lies in
        // the last three and counts 3, word 3 lies in 1-3 and 2-4 and counts 2.
        std::vector<int> counts;
    };
    const std::vector<Case> cases = {
        {"an empty chart", {}, {0, 0, 0, 0, 0}},
        {"single words", {{0, 0}, {4, 4}}, {1, 0, 0, 0, 1}},
        {"a span over the middle", {{1, 3}}, {0, 1, 1, 1, 0}},
        {"overlapping spans", {{0, 0}, {1, 3}, {2, 2}, {2, 4}}, {1, 1, 3, 2, 1}},
        {"the whole sentence", {{0, 4}, {0, 1}}, {2, 2, 1, 1, 1}},
    };
    const FinePOS_EX reading = AddSense(system, "q", {kNoun, NounTexts(), 0, {"x"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analysis analysis({Sp("a"), Sp("b"), Sp("c"), Sp("d"), {"e"}});
        // Run is not called here, so the chart has to be allocated by hand before AddReading can
        // put anything in it. It also means that the cells hold only what the case lists, though
        // "a" is a headword of the fixture.
        analysis.context.chart.Allocate(analysis.context.words.size());
        LexicalAnalyzer analyzer(analysis.context);
        // AddReading takes the number of words after the first, not the last word: span 1-3 is
        // passed as 1 and 2.
        for (const auto& [first, last] : c.filled)
            analyzer.AddReading(reading, first, last - first, false);
        const std::vector<int> counts = analyzer.CoveringCellCounts();
        EXPECT_EQ(counts, c.counts);
        // CoversWord must agree with the counts: true exactly where at least one filled cell holds
        // the word.
        for (std::size_t w = 0; w < counts.size(); ++w)
            EXPECT_EQ(counts[w] > 0, analyzer.CoversWord(w)) << w;
    }
}

TEST(ReadingChartCells, TheCellOfASpanIsFoundByItsLastWord)
{
    // Cells are grouped by last word, and within a group the shortest span comes first: last *
    // (last + 1) / 2 + (last - first). For 2, 4 that is 10 + 2 = 12, and for 0, 1 it is 1 + 1 = 2.
    EXPECT_EQ(ReadingChart::CellIndex(0, 0), 0u);
    EXPECT_EQ(ReadingChart::CellIndex(0, 1), 2u);
    EXPECT_EQ(ReadingChart::CellIndex(1, 1), 1u);
    EXPECT_EQ(ReadingChart::CellIndex(2, 4), 12u);
    ReadingChart chart;
    chart.Allocate(256);
    // A span cannot end before it starts, so n words need n * (n + 1) / 2 cells, 32,896 for 256
    // words.
    EXPECT_EQ(chart.CellCount(), 256u * 257u / 2u);
}

TEST(ReadingChartCells, AReadingTableLongerThanAnItemCanNameIsALimit)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    const FinePOS_EX reading = AddSense(dictionary, "a", {kNoun, NounTexts(), 0, {"x"}});
    ReadingChart chart;
    chart.Allocate(1);
    // Adds 32,768 readings, numbered 0 to 32767, which is as far as the SHORT index of a chart
    // item reaches. The next one must throw, since a wrapped number would name a wrong reading.
    for (int i = 0; i <= 32767; ++i)
        chart.AddReading(reading);
    EXPECT_THROW(chart.AddReading(reading), HitLimitException);
}

} // namespace
} // namespace enja::test

namespace enja::test {
namespace {

struct SpecialCase {
    const char* name;
    std::vector<WordSpec> words;
    Lines readings; // of the first word's cell; not compared when it holds guesses
    // Words passed on as unknown. A word may be listed here without counting as undefined:
    // "abc123" is reported, yet it gets an identifier reading and undefined stays 0.
    Lines reported;
    // The count that Run is expected to return.
    int undefined = 0;
    // When set, the first cell must merely hold something; which guesses are made is left open.
    bool guesses = false;
};

TEST_F(LexicalAnalysis, WordsNoDictionaryKnowsGetReadingsOfTheirShape)
{
    constexpr std::uint32_t kSequence = framework::kTokenNumberSequence;
    // A year can also be a plain number, so it gets both readings, YEAR first. 1998 qualifies,
    // 2201 does not and is left with DECINUMBER.
    const Lines year{"YEAR@30003", "DECINUMBER@30003"};
    const Lines decimal{"DECINUMBER@30003"};
    const Lines ordinal{"ORDNUM@30003"};
    const Lines identifier{"N@30003"};
    // Shape decides first: 22nd is an ordinal but 21nd, with the wrong ending, is an identifier. A
    // blank matters as well: "U.S.A" directly before "." reads as initials, but with a blank
    // between them it is unknown and gets guesses.
    const std::vector<SpecialCase> cases = {
        {"initials", {{"U.S.A."}}, {"N@30002"}, {}},
        {"initials before their period", {{"U.S.A"}, {"."}}, {"N@30002"}, {}},
        {"initials before a blank", {{"U.S.A", true}, {"."}}, {}, {"U.S.A"}, 1, true},
        {"a year", {{"1998"}}, year, {}},
        {"a decimal", {{"3.14"}}, decimal, {}},
        {"past the years", {{"2201"}}, decimal, {}},
        {"too long for an integer", {{"12345678901234567890123"}}, decimal, {}},
        {"21st", {{"21st"}}, ordinal, {}},
        {"22nd", {{"22nd"}}, ordinal, {}},
        {"23rd", {{"23rd"}}, ordinal, {}},
        {"24th", {{"24th"}}, ordinal, {}},
        {"1,000th", {{"1,000th"}}, ordinal, {}},
        {"4TH", {{"4TH"}}, ordinal, {}},
        {"21nd is an identifier", {{"21nd"}}, identifier, {"21nd"}},
        {"a leading hyphen", {{"-5"}}, identifier, {"-5"}},
        {"a date", {{"12/25"}}, decimal, {}},
        {"two years", {{"1998/2000"}}, year, {}},
        {"a number sequence", {{"1998-2000", false, kSequence}}, decimal, {}},
        // Without a digit there is no number, as with a period alone.
        {"separators alone", {{",.,"}}, {}, {",.,"}, 1, true},
        {"periods alone", {{"..", false, framework::kTokenPeriod}}, {}, {".."}, 1, true},
        {"an identifier", {{"abc123"}}, identifier, {"abc123"}},
        {"an hour", {{"5", false, framework::kTokenNumber, 0xC0}}, {"HOURNUM@30003", "MINNUM@30003"}, {}},
        {"minutes", {{"30", false, framework::kTokenNumber, 0x40}}, {"MINNUM@30003"}, {}},
        {"an address", {{"www.example.com", false, framework::kTokenInternetName}}, identifier, {}},
        {"a telephone number", {{"+81-3-1234", false, framework::kTokenPhoneNumber}}, {"NUMBER@30003"}, {}},
        // The reading follows the token's type: a telephone number of digits and hyphens
        // reads as one, and the same digits scanned as a number sequence as a number.
        {"a local telephone number", {{"555-1234", false, framework::kTokenPhoneNumber}}, {"NUMBER@30003"}, {}},
        {"a telephone number with an area code",
         {{"03-1234-5678", false, framework::kTokenPhoneNumber}},
         {"NUMBER@30003"},
         {}},
        {"a telephone number in parentheses",
         {{"(03) 1234-5678", false, framework::kTokenPhoneNumber}},
         {"NUMBER@30003"},
         {}},
        {"digits-hyphen-digits as a sequence", {{"555-1234", false, kSequence}}, decimal, {}},
        {"a longer sequence", {{"03-1234-5678", false, kSequence}}, decimal, {}},
        {"one and a half", {{"1.5", false, framework::kTokenNumber}}, decimal, {}},
        {"a half", {{".5", false, framework::kTokenNumber}}, decimal, {}},
        {"a number before its period", {{"3", false, framework::kTokenNumber}, {"."}}, decimal, {}},
        {"a version", {{"1.2.3", false, framework::kTokenNumber}}, decimal, {}},
        {"an acronym alone", {{"NASA"}}, {"NALLCAPWORD@30003"}, {"NASA"}},
        {"three acronyms in a row", {Sp("NASA"), Sp("NATO"), {"UN"}}, {}, {"NASA", "NATO", "UN"}, 3, true},
        {"an unknown word counts once", {{"blorf"}}, {}, {"blorf"}, 1, true},
        {"a common word at the start gets no guesses", {Sp("The"), {"cat"}}, {"N@1"}, {}},
    };
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(c.name);
        Analysis analysis(c.words);
        // Run does the lookup, so it has to come before Reported and Cell.
        EXPECT_EQ(analysis.Run(system), c.undefined);
        EXPECT_EQ(analysis.Reported(), c.reported);
        if (c.guesses)
            EXPECT_FALSE(analysis.Cell(0, 0).empty());
        else
            EXPECT_EQ(analysis.Cell(0, 0), c.readings);
    }
}

TEST_F(LexicalAnalysis, ACapitalisedWordTheDictionaryWritesInLowerCaseAlsoGetsGuesses)
{
    // "Mat" stands second on purpose; as the opening word its capital would bring no guesses.
    Analysis analysis({Sp("a"), {"Mat"}});
    analysis.Run(system);
    const Lines cell = analysis.Cell(1, 1);
    ASSERT_GT(cell.size(), 1u);
    // The reading from the dictionary stays in front and the guesses follow it. The word counts as
    // known, so nothing is reported.
    EXPECT_EQ(cell.front(), "N@1");
    EXPECT_TRUE(analysis.Reported().empty());
}

// A sentence's opening word is capitalised whatever it is, so its capital names nobody:
// a word the dictionary knows there is read only as the dictionary gives it, after any
// label, number or bracket that comes first, while a capital later on still may be a name.
TEST_F(LexicalAnalysis, TheCapitalOfASentencesOpeningWordGetsNoGuesses)
{
    struct Case {
        const char* name;
        std::vector<WordSpec> words;
        // Index of the word whose cell is checked; labels, numbers and brackets push it to the
        // right, as to 3 after "(", "iv" and ")".
        std::size_t word;
        Lines readings;
    };
    const std::vector<Case> cases = {
        {"the first word", {Sp("Mat"), {"sat"}}, 0, {"N@1"}},
        {"after a letter label", {{"b"}, Sp("."), Sp("Mat"), {"sat"}}, 2, {"N@1"}},
        {"after a number", {{"5", false, framework::kTokenNumber}, Sp("."), Sp("Mat"), {"sat"}}, 2, {"N@1"}},
        {"after a roman label in brackets", {{"("}, {"iv"}, Sp(")"), Sp("Mat"), {"sat"}}, 3, {"N@1"}},
        {"after an opening quote", {{"\""}, Sp("Mat"), {"sat"}}, 1, {"N@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analysis analysis(c.words);
        analysis.Run(system);
        EXPECT_EQ(analysis.Cell(c.word, c.word), c.readings);
    }
    // The counterpart: "Mat" after two ordinary words must have more than its N@1, which shows
    // that the guesses were held back above because of the position.
    Analysis later({Sp("the"), Sp("cat"), Sp("Mat"), {"sat"}});
    later.Run(system);
    EXPECT_GT(later.Cell(2, 2).size(), 1u) << "a capital inside the sentence still gets guesses";
}

TEST_F(LexicalAnalysis, ACapitalisedFirstWordFoundNoOtherWayIsLookedUpInLowerCase)
{
    InstallFrontEndRules();
    // The fixture has "cat" but no plural, so "Cats" can be found only through a dictionary that
    // applies the front-end rules to inflected forms.
    const Dictionary_EX analysed = NewRewritingComposite({system});
    // Guesses may share the cell, so only readings from the fixture dictionary are counted.
    const auto dictionaryReadings = [](const Lines& cell) { return std::count(cell.begin(), cell.end(), "N@1"); };
    struct Case {
        const char* name;
        std::vector<WordSpec> words;
        std::size_t word;
        bool found; // readings of the fixture dictionary
        // Expected state of the two case flags together; 0 means that neither is set, as for
        // "Cats" inside a sentence.
        std::uint32_t foundCase;
    };
    const std::vector<Case> cases = {
        {"a plural of a lower-case stem first", {Sp("Cats"), {"sat"}}, 0, true, SentenceWord::kFoundLowerCase},
        {"the same plural after a label", {{"b"}, Sp("."), Sp("Cats"), {"sat"}}, 2, true,
         SentenceWord::kFoundLowerCase},
        {"the same plural inside a sentence", {Sp("a"), {"Cats"}}, 1, false, 0},
        {"a capitalised word found as written", {Sp("Mat"), {"sat"}}, 0, true, SentenceWord::kFoundLowerCase},
        {"a name of the dictionary", {Sp("Smith"), {"sat"}}, 0, true, SentenceWord::kFoundCapitalised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analysis analysis(c.words);
        analysis.Run(analysed);
        EXPECT_EQ(dictionaryReadings(analysis.Cell(c.word, c.word)) > 0, c.found);
        // Masking both flags makes the test fail if the wrong one is set, or both at once.
        EXPECT_EQ(analysis.context.words[c.word].flags &
                      (SentenceWord::kFoundLowerCase | SentenceWord::kFoundCapitalised),
                  c.foundCase);
    }
    // The loop above asks for more than zero readings and would accept the same one twice; here
    // the count must be exactly 1.
    Analysis found({Sp("Mat"), {"sat"}});
    found.Run(analysed);
    EXPECT_EQ(dictionaryReadings(found.Cell(0, 0)), 1) << "a word found as written is not looked up again";
}

// An acronym is English, never romanised Japanese: written out, it keeps its capitals,
// vowels, N and Q among them.
TEST_F(LexicalAnalysis, AnAcronymPassesThroughAsWritten)
{
    // These words contain letter groups that romaji could claim, such as NA and SA in NASA.
    for (const char* word : {"NASA", "OECD", "SIGSYS", "QUNI"}) {
        SCOPED_TRACE(word);
        Analysis analysis({{word}});
        analysis.Run(system);
        const ChartCell& cell = analysis.context.chart.Cell(0, 0);
        ASSERT_EQ(cell.Count(), 1);
        const Reading& reading = analysis.context.chart.ReadingOf(cell.Items()[0]);
        // The translation goes through the romaji conversion, and the acronym must come out of it
        // letter for letter.
        EXPECT_EQ(RomajiToKanaText(reading.GetParaphrases().Current().GetTranslation(), true), word);
    }
}

// Text written all in lower case writes names so too: a word of small letters the system
// dictionary, as the translator reads it, does not know is found under its capitalised headword (english, london), and
// a short one under its headword in capitals (tv); a word it knows as written is looked up
// no further.
TEST(LowerCaseText, AWordInLowerCaseFindsTheNameTheDictionaryCapitalises)
{
    InstallFrontEndRules();
    // This test reads the compiled system dictionary and not the fixture's word list, so its cases
    // depend on the entries in that file.
    const Dictionary_EX system = MakeRewritingDictionary(OpenCompiledDictionaryFile(SYSTEM_DICTIONARY));
    struct Case {
        const char* word;
        const char* headword;
    };
    const std::vector<Case> cases = {{"english", "English"}, {"london", "London"}, {"tv", "TV"}, {"dog", "dog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // "the" comes first so that the word under test is not the sentence's opening word.
        Analysis analysis({Sp("the"), {c.word}});
        analysis.Run(system);
        EXPECT_TRUE(analysis.Reported().empty());
        const ChartCell& cell = analysis.context.chart.Cell(1, 1);
        // Without this check an empty cell would pass, as the loop below would have nothing to
        // compare.
        ASSERT_GT(cell.Count(), 0);
        // Each reading has to come from the expected headword, so a guess or an entry of another
        // spelling in the cell fails.
        for (const ChartItem& item : cell.Items())
            EXPECT_EQ(analysis.context.chart.ReadingOf(item).GetEntry().GetHeadword(), c.headword);
    }
}

TEST_F(LexicalAnalysis, InitialsTakeTheFeatureSetsOfOrganisations)
{
    Analysis analysis({{"U.N."}});
    analysis.Run(system);
    const ChartCell& cell = analysis.context.chart.Cell(0, 0);
    ASSERT_EQ(cell.Count(), 1);
    const Reading& reading = analysis.context.chart.ReadingOf(cell.Items()[0]);
    const SemanticSlots slots = reading.GetParaphrases().Current().GetSemanticSlots();
    EXPECT_GE(slots[0].CodeCount(), 3);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // translation begins with kUseSurfaceForm.
    EXPECT_EQ(reading.GetParaphrases().Current().GetTranslation().rfind(std::string(kUseSurfaceForm), 0), 0u);
}

} // namespace
} // namespace enja::test
