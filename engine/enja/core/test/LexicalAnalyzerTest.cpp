#include "engine/enja/core/CoreExceptions.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/LexicalAnalyzer.h"
#include "engine/enja/core/test/ChartTestSupport.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using Lines = std::vector<std::string>;

WordSpec Sp(std::string text) { return {std::move(text), true}; }

class LexicalAnalysis : public ::testing::Test {
protected:
    LexicalAnalysis()
    {
        for (const char* headword : {"New York", "New", "York", "1,000", "etc.", "Smith", "end.", "zxjPRDor0", "the",
                                     "cat", "sat", "on", "mat", "a", "."})
            AddSense(system, headword, {kNoun, NounTexts(), 0, {"x"}});
    }

    Dictionary_EX system = DictionaryNumbered(1);
};

TEST_F(LexicalAnalysis, FindsTheReadingsOfEverySpan)
{
    struct Case {
        const char* name;
        std::vector<WordSpec> words;
        std::size_t first;
        std::size_t last;
        Lines readings;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analysis analysis(c.words);
        analysis.Run(system);
        EXPECT_EQ(analysis.Cell(c.first, c.last), c.readings);
    }
}

TEST_F(LexicalAnalysis, MarksTheCaseTheDictionaryGivesAWord)
{
    Analysis analysis({Sp("smith"), {"sat"}});
    analysis.Run(system);
    EXPECT_EQ(analysis.context.words[0].flags & SentenceWord::kFoundCapitalised, SentenceWord::kFoundCapitalised);
    EXPECT_EQ(analysis.context.words[1].flags & SentenceWord::kFoundLowerCase, SentenceWord::kFoundLowerCase);
    EXPECT_EQ(analysis.context.chart.Cell(0, 0).wordFlags, ChartCell::kFoundCapitalised);
    EXPECT_EQ(analysis.context.chart.Cell(1, 1).wordFlags, ChartCell::kFoundLowerCase);
}

TEST_F(LexicalAnalysis, ATranslationSwitchedOffByLearningDropsItsReading)
{
    for (const float weight : {-1.0f, -0.5f}) {
        const Dictionary_EX learning = DictionaryNumbered(2);
        const FinePOS_EX tap = AddSense(learning, "tap", {kNoun, NounTexts(), 0, {"x"}});
        learning.GetLearningInterface(true)->SetLearnedValue(tap, tap.GetParaphrases().Current(), weight);
        Analysis analysis({{"tap"}});
        analysis.Run(learning);
        const Lines cell = analysis.Cell(0, 0);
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
        EXPECT_FLOAT_EQ(thresholds.factor, c.factor) << c.words << " " << c.effort;
        EXPECT_FLOAT_EQ(thresholds.limit, c.limit) << c.words << " " << c.effort;
    }
}

TEST_F(LexicalAnalysis, TheLookUpResultCountsUndefinedWords)
{
    struct Case {
        std::vector<WordSpec> words;
        int result;
    };
    const std::vector<WordSpec> known{Sp("the"), Sp("cat"), Sp("sat"), Sp("on"), Sp("a")};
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
    EXPECT_EQ(cell.Capacity(), 60);
    cell.ShrinkToFit();
    EXPECT_EQ(cell.Capacity(), 31);
    EXPECT_EQ(cell.Items()[30].index, 30);
    cell.RemoveAt(0);
    EXPECT_EQ(cell.Count(), 30);
    EXPECT_EQ(cell.Items()[0].index, 1);
    ChartCell empty;
    empty.ShrinkToFit();
    EXPECT_EQ(empty.Capacity(), 0);
}

TEST(ReadingChartCells, TheCellOfASpanIsFoundByItsLastWord)
{
    EXPECT_EQ(ReadingChart::CellIndex(0, 0), 0u);
    EXPECT_EQ(ReadingChart::CellIndex(0, 1), 2u);
    EXPECT_EQ(ReadingChart::CellIndex(1, 1), 1u);
    EXPECT_EQ(ReadingChart::CellIndex(2, 4), 12u);
    ReadingChart chart;
    chart.Allocate(256);
    EXPECT_EQ(chart.CellCount(), 256u * 257u / 2u);
}

TEST(ReadingChartCells, AReadingTableLongerThanAnItemCanNameIsALimit)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    const FinePOS_EX reading = AddSense(dictionary, "a", {kNoun, NounTexts(), 0, {"x"}});
    ReadingChart chart;
    chart.Allocate(1);
    for (int i = 0; i <= 32767; ++i)
        chart.AddReading(reading);
    EXPECT_THROW(chart.AddReading(reading), HitLimitException);
}

} // namespace
} // namespace enja::test
