/*
 * Tests the rules that guess dictionary entries from the beginning or ending of a word. The first
 * tests walk the rule tables directly, feeding the position from each match into the next call
 * until no rule is left. The later ones go through GuessEntriesForWord, which puts its candidates
 * into a temporary dictionary, and check the finished entries for names and for a word without a
 * known shape. Weights, codes and row numbers are those of the tables, so a change to a table can
 * require a change here.
 */
#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/front/AffixWordShapeRules.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

// The combined rows a walk hands out for a word, with whether each makes an entry.
std::vector<std::pair<int, bool>> Walk(std::string_view word)
{
    const AffixWordShapeRules rules;
    std::vector<std::pair<int, bool>> out;
    // The position is both input and output: each call searches from it and leaves it at the group
    // after the match. Starting at 0 covers the tables from their beginning.
    int position = 0;
    int before = 0;
    for (const WordShapeRule* rule = rules.NextWordShapeRule(position, word); rule;
         rule = rules.NextWordShapeRule(position, word)) {
        // The position must grow with each match; if it stood still, this loop would never end.
        EXPECT_GT(position, before);
        before = position;
        out.emplace_back(position, rule->MakesEntry());
    }
    // A walk that has run out must stay so when asked again from the same position.
    EXPECT_EQ(rules.NextWordShapeRule(position, word), nullptr);
    return out;
}

TEST(AffixWordShapeRules, WalkGoesOnAtTheNextGroupAcrossBothTables)
{
    // Mc matches row 1 (a stem rule) and row 3 (direct); the walk then stands at the next
    // group, rows 2 and 4.
    EXPECT_EQ(Walk("McDonald"), (std::vector<std::pair<int, bool>>{{2, false}, {4, true}}));
    // Ski matches suffix row 44, combined row 254; the walk then stands at row 255.
    EXPECT_EQ(Walk("Kowalski"), (std::vector<std::pair<int, bool>>{{255, true}}));
    EXPECT_TRUE(Walk("xyz").empty());
    EXPECT_EQ(Walk("glasses").size(), 6u);
}

TEST(AffixWordShapeRules, DirectRowGivesTheEntrysValues)
{
    const AffixWordShapeRules rules;
    // Starting at 2 passes over the first group, so the rule found is one that makes an entry
    // itself.
    int position = 2;
    const WordShapeRule* rule = rules.NextWordShapeRule(position, "Macintosh");
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->MakesEntry());
    EXPECT_EQ(rule->SourcePOS(), kNoun);
    EXPECT_FALSE(rule->FlagA());
    EXPECT_EQ(rule->Weight(), 10856);
    EXPECT_EQ(rule->SubPOSText(0, "Macintosh"), "SSSC1112120100_");
    EXPECT_EQ(rule->SubPOSText(2, "Macintosh"), "_____________0__1_______");
    EXPECT_EQ(rule->Translation({}, "Macintosh", {}), "{Macintosh}");
    EXPECT_EQ(rule->Note({}), "");
    EXPECT_EQ(rule->InflectionPattern(), 0);
    SemanticSlots slots{};
    ASSERT_TRUE(rule->SemanticSlots(slots, "N"));
    // The expected code is looked up by its name, so the test does not depend on the number behind
    // it.
    EXPECT_EQ(slots[0].codes[0], *SemanticCategoryCode("personname"));
}

class UndefinedWordGuess : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the fixture, so the rules are installed
    // before the first guess is made.
    static void SetUpTestSuite() { InstallFrontEndRules(); }

    std::vector<EntryCandidate> Guess(std::string_view word)
    {
        // The list starts empty for each word, so the indexes in the tests count the guesses for
        // that word alone.
        std::vector<EntryCandidate> candidates;
        GuessEntriesForWord(candidates, word, false, temporary);
        return candidates;
    }

    // GoogleTest makes a new fixture for each test, so entries guessed in one test are not there
    // in the next. As a member, the dictionary also lives as long as the test reads its
    // candidates.
    Dictionary_EX temporary = Dictionary_EX::NewTemporaryDictionary();
};

TEST_F(UndefinedWordGuess, NameThatOnlyADirectTemplateFitsGetsItsCandidate)
{
    struct Case {
        const char* word;
        SHORT weight;
    };
    // One name matches by its beginning and the other by its ending. The weight tells which row
    // supplied the entry: 10856 is also the weight of the row found for "Macintosh" above.
    for (const Case c : {Case{"McDonald", 10856}, Case{"Kowalski", -94}}) {
        const auto candidates = Guess(c.word);
        ASSERT_EQ(candidates.size(), 2u) << c.word; // the shape's entry, then the proper noun
        const Paraphrase_EX& shape = candidates[0].paraphrase;
        const FinePOS_EX finePOS = shape.GetFinePOS();
        EXPECT_EQ(finePOS.GetEntry().GetHeadword(), c.word);
        EXPECT_EQ(finePOS.GetSourcePOS(), kNoun);
        EXPECT_EQ(finePOS.GetFinePOSWeight(), c.weight);
        EXPECT_EQ(finePOS.GetSourceSubPOS().Text(1), "014000000000000");
        EXPECT_EQ(shape.GetTranslation(), "{" + std::string(c.word) + "}");
        const SemanticSlots slots = shape.GetSemanticSlots();
        EXPECT_EQ(slots[0].SlotFlags(), 3);
        EXPECT_EQ(slots[0].codes[0], *SemanticCategoryCode("personname"));
    }
}

TEST_F(UndefinedWordGuess, WordNoShapeFitsGetsTheSuffixGuesses)
{
    const auto candidates = Guess("blorfs");
    ASSERT_FALSE(candidates.empty());
    // The first candidate carries this marker as its translation, where an entry made from a name
    // shape has the word in braces.
    EXPECT_EQ(candidates[0].paraphrase.GetTranslation(), "zxqUSE_SURFACE_FORM");
}

} // namespace
} // namespace enja::test
