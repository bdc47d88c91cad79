/*
 * Runs small sentences through the lexical stage and checks which chart cells keep readings once a
 * fixed phrase, a setting or a class 4 reading claims a span. The phrase tests fill numbered
 * dictionaries, run the whole analysis and compare cells. The settings tests put a reading in
 * every cell first and then call the analyzer's steps directly, so a cell that a step clears shows
 * up as empty. Cells are named by first and last word, counted from 0, and a shown reading such as
 * "N@1" gives its category and dictionary number.
 */
#include "engine/enja/core/test/ChartTestSupport.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using Lines = std::vector<std::string>;

// Sets the second member of the word spec; the last word of each sentence here leaves it out.
WordSpec Sp(std::string text) { return {std::move(text), true}; }

// The class is set after the sense has been added, through the returned handle, and still reaches
// the dictionary's reading: class 5 is what makes an entry a fixed phrase in these tests.
FinePOS_EX AddClassed(const Dictionary_EX& dictionary, std::string_view headword, int readingClass,
                      WORD category = kNoun)
{
    const FinePOS_EX finePOS = AddSense(dictionary, headword, {category, NounTexts(), 0, {"x"}});
    finePOS.SetFinePOSClass(readingClass);
    return finePOS;
}

TEST(FixedPhrases, TheLongerOfTwoEquallyWeightedPhrasesWins)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    for (const char* word : {"in", "spite", "of", "danger"})
        AddClassed(dictionary, word, 0);
    AddClassed(dictionary, "in spite of", 5);
    AddClassed(dictionary, "in spite", 5);
    Analysis analysis({Sp("in"), Sp("spite"), Sp("of"), {"danger"}});
    analysis.Run(dictionary);
    // "in spite of" covers 0-2 and "in spite" covers 0-1. The longer one wins and clears the
    // shorter along with the single words inside it, while 3-3 lies outside and keeps "danger".
    // The list below runs by last word, then by first word.
    EXPECT_EQ(analysis.Cell(0, 2), Lines{"N@1"});
    EXPECT_EQ(analysis.EmptyCells(), (Lines{"0-0", "0-1", "1-1", "1-2", "2-2", "0-3", "1-3", "2-3"}));
}

TEST(FixedPhrases, WithTheirSwitchOffNoPhraseIsChosen)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    for (const char* word : {"in", "spite", "of"})
        AddClassed(dictionary, word, 0);
    AddClassed(dictionary, "in spite of", 5);
    Analysis analysis({Sp("in"), Sp("spite"), {"of"}});
    analysis.context.analysisSwitches[1] = 0;
    analysis.Run(dictionary);
    // These two cells had no dictionary entry to begin with. The single words and the whole phrase
    // keep their readings, since no phrase was chosen to clear anything.
    EXPECT_EQ(analysis.EmptyCells(), (Lines{"0-1", "1-2"}));
    EXPECT_EQ(analysis.context.chart.Cell(0, 2).PreferredFixed(), nullptr);
}

TEST(FixedPhrases, APhraseClearsTheCellsThatContainCrossOrLieInsideIt)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    for (const char* word : {"w0", "w1", "w2", "w3", "w4", "w5", "w6"})
        AddClassed(dictionary, word, 0);
    // The phrase covers 2-4. The class 0 entries below place one cell that shares two words with
    // it (3-5), one that contains it (1-4) and one that shares w4 alone (4-6).
    AddClassed(dictionary, "w2 w3 w4", 5);
    for (const char* span : {"w3 w4 w5", "w1 w2 w3 w4", "w4 w5 w6"})
        AddClassed(dictionary, span, 0);
    Analysis analysis({Sp("w0"), Sp("w1"), Sp("w2"), Sp("w3"), Sp("w4"), Sp("w5"), {"w6"}});
    analysis.Run(dictionary);
    EXPECT_EQ(analysis.Cell(2, 4), Lines{"N@1"});
    EXPECT_TRUE(analysis.Cell(3, 5).empty());  // crossing
    EXPECT_TRUE(analysis.Cell(1, 4).empty());  // containing
    EXPECT_TRUE(analysis.Cell(3, 3).empty());  // inside
    // Overlap in a single word at the border does not count as crossing, so this cell survives.
    EXPECT_EQ(analysis.Cell(4, 6), Lines{"N@1"}); // shares one word only
    EXPECT_EQ(analysis.Cell(1, 1), Lines{"N@1"});
}

TEST(FixedPhrases, TheLighterDictionaryWinsAndCloseWeightsTie)
{
    struct Case {
        double heavyWeight;
        Lines keptPhrase; // "0-1" or "0-2"
    };
    // With 1.5 against 1.0 the weights count as equal and length decides: "a b c" wins and "a b",
    // lying inside it, is emptied. The dictionaries are built anew in each round.
    for (const Case& c : {Case{3.0, {"0-2"}}, Case{1.5, {"0-2"}}}) {
        const Dictionary_EX light = DictionaryNumbered(1);
        const Dictionary_EX heavy = DictionaryNumbered(2);
        for (const char* word : {"a", "b", "c"})
            AddClassed(light, word, 0);
        AddClassed(light, "a b", 5);
        AddClassed(heavy, "a b c", 5);
        framework::DictionaryPriorities weights;
        weights.Add(1, 1.0);
        weights.Add(2, c.heavyWeight);
        Analysis analysis({Sp("a"), Sp("b"), {"c"}}, weights);
        analysis.Run(NewComposite({light, heavy}));
        // With 3.0 against 1.0 the phrase "a b" wins: "a b c" contains it and is emptied.
        const bool shortWins = c.heavyWeight >= 2.0;
        EXPECT_EQ(analysis.Cell(0, 2).empty(), shortWins) << c.heavyWeight;
        EXPECT_EQ(analysis.Cell(0, 1).empty(), !shortWins) << c.heavyWeight;
    }
}

TEST(FixedPhrases, ThePhraseKeepsOnlyReadingsThatAgreeWithIt)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    for (const char* word : {"x", "y"})
        AddClassed(dictionary, word, 0);
    // Three readings share the cell: the phrase itself, a transitive one and a second noun. The
    // noun agrees with the phrase's category and stays although its class is 0; the transitive one
    // goes.
    AddClassed(dictionary, "x y", 5);
    AddClassed(dictionary, "x y", 0, kTransitive);
    AddClassed(dictionary, "x y", 0);
    Analysis analysis({Sp("x"), {"y"}});
    analysis.Run(dictionary);
    EXPECT_EQ(analysis.Cell(0, 1), (Lines{"N@1", "N@1"}));
}

class Settings : public ::testing::Test {
protected:
    // The dictionary is declared before the analysis and so exists first. Five words give 15
    // cells, and each receives a reading so that later emptiness can be put down to the step under
    // test.
    Settings() : analysis({Sp("a"), Sp("b"), Sp("c"), Sp("d"), {"e"}})
    {
        analysis.FillEveryCell(AddSense(dictionary, "z", {kNoun, NounTexts(), 0, {"x"}}));
    }
    Lines SettingReadings(std::size_t first, std::size_t last) const
    {
        Lines shown;
        for (const Reading& reading : analysis.context.chart.Cell(first, last).settingReadings)
            shown.push_back(GrammarTables().CategoryName(reading.GetCategory()));
        return shown;
    }

    Dictionary_EX dictionary = DictionaryNumbered(1);
    Analysis analysis;
};

TEST_F(Settings, ANounSettingEmptiesTheCellsThatContainOrCrossItsSpan)
{
    LexicalAnalyzer analyzer(analysis.context);
    analyzer.ApplySetting(analysis.context.tokenDictionary, 1, 2, 1);
    const ChartCell& cell = analysis.context.chart.Cell(1, 2);
    EXPECT_EQ(cell.wordFlags & ChartCell::kSetting, ChartCell::kSetting);
    EXPECT_EQ(cell.settingCode, 1);
    EXPECT_EQ(SettingReadings(1, 2), Lines{"N"});
    // The emptied cells are the five that contain 1-2. Cells 0-1, 2-3 and 2-4 share one word with
    // the span and stay, as do 1-1 and 2-2 inside it.
    EXPECT_EQ(analysis.EmptyCells(), (Lines{"0-2", "0-3", "1-3", "0-4", "1-4"}));
}

TEST_F(Settings, EachCodeGivesItsTemplates)
{
    struct Case {
        WORD code;
        Lines readings;
    };
    // Code 7 yields no reading, yet its span still empties the cell around it. 0x8101 gives the
    // same single N that code 1 gives in the test above.
    const std::vector<Case> cases = {
        {2, {"VI01", "VT01"}}, {7, {}}, {0x8101, {"N"}}, {129, {"NP", "VP", "ADJP"}}};
    for (const Case& c : cases) {
        // A new chart for each code, because setting readings and emptied cells would otherwise
        // carry over into the next case.
        Analysis fresh({Sp("a"), Sp("b"), {"c"}});
        fresh.FillEveryCell(AddSense(dictionary, "z", {kNoun, NounTexts(), 0, {"x"}}));
        LexicalAnalyzer analyzer(fresh.context);
        analyzer.ApplySetting(fresh.context.tokenDictionary, 0, 1, c.code);
        Lines shown;
        for (const Reading& reading : fresh.context.chart.Cell(0, 1).settingReadings)
            shown.push_back(GrammarTables().CategoryName(reading.GetCategory()));
        EXPECT_EQ(shown, c.readings) << c.code;
        EXPECT_EQ(fresh.EmptyCells(), (Lines{"0-2"})) << c.code;
    }
}

TEST_F(Settings, RangeRecordsLandOnTheWordsTheyName)
{
    RangeSetting stored;
    std::vector<WordExtent> extents;
    for (const SentenceWord& word : analysis.context.words)
        extents.push_back({word.start, word.end});
    // The record holds code 1 and the character range 2 to 5 of "a b c d e". The word extents
    // translate it to words 1 and 2, and it must be added before the settings list is applied.
    analysis.context.ranges.Add({1, 2, 5}, extents, stored); // "b c"
    LexicalAnalyzer analyzer(analysis.context);
    analyzer.ApplySettingsList(analysis.context.tokenDictionary);
    EXPECT_EQ(analysis.context.chart.Cell(1, 2).settingCode, 1);
}

TEST_F(Settings, LockingACellThatASettingCrossesChangesNothing)
{
    const FinePOS_EX locking = AddSense(dictionary, "q", {kNoun, NounTexts(), 0, {"x"}});
    locking.SetFinePOSClass(4);
    LexicalAnalyzer analyzer(analysis.context);
    analyzer.AddReading(locking, 1, 1, false);
    analyzer.ApplySetting(analysis.context.tokenDictionary, 2, 3, 1);
    // Taken after the setting, so that the cells it emptied are not blamed on the locking.
    const Lines before = analysis.EmptyCells();
    analyzer.LockClass4Cells();
    EXPECT_EQ(analysis.EmptyCells(), before);
    // Cell 1-2 shares word 2 with the setting's span 2-3 and must come out without the lock mark.
    EXPECT_EQ(analysis.context.chart.Cell(1, 2).readingFlags & ChartCell::kLockedToClassFour, 0);
}

TEST_F(Settings, ALockedCellKeepsItsClassFourReadingsAndEmptiesTheCellsInside)
{
    const FinePOS_EX locking = AddSense(dictionary, "q", {kNoun, NounTexts(), 0, {"x"}});
    locking.SetFinePOSClass(4);
    LexicalAnalyzer analyzer(analysis.context);
    analyzer.AddReading(locking, 0, 4, false);
    analyzer.LockClass4Cells();
    const ChartCell& cell = analysis.context.chart.Cell(0, 4);
    EXPECT_EQ(cell.readingFlags & ChartCell::kLockedToClassFour, ChartCell::kLockedToClassFour);
    EXPECT_EQ(cell.Count(), 1);
    // The locked cell drops the reading it was filled with and keeps the class 4 one; the other 14
    // of the 15 cells lie inside it and are emptied.
    EXPECT_EQ(analysis.EmptyCells().size(), 14u);
}

TEST_F(Settings, ACellWhoseClassFourReadingWasRemovedIsNotLocked)
{
    const FinePOS_EX locking = AddSense(dictionary, "q", {kNoun, NounTexts(), 0, {"x"}});
    locking.SetFinePOSClass(4);
    const FinePOS_EX plain = AddSense(dictionary, "r", {kNoun, NounTexts(), 0, {"y"}});
    LexicalAnalyzer analyzer(analysis.context);
    ChartCell& cell = analysis.context.chart.Cell(0, 4);
    // Readings are appended, so the old count is the index of the class 4 reading added next, and
    // RemoveAt below takes out exactly that one.
    const WORD filled = cell.Count();
    analyzer.AddReading(locking, 0, 4, false);
    analyzer.AddReading(plain, 0, 4, false);
    cell.RemoveAt(filled);
    const Lines before = analysis.EmptyCells();
    analyzer.LockClass4Cells();
    EXPECT_EQ(cell.readingFlags & ChartCell::kLockedToClassFour, 0);
    // The filled readings and the plain one remain. Locking has to go by what the cell holds now,
    // not by a class 4 reading it once had.
    EXPECT_EQ(cell.Count(), filled + 1);
    EXPECT_EQ(analysis.EmptyCells(), before);
}

} // namespace
} // namespace enja::test
