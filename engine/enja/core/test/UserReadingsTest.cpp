/*
 * Runs sentences against a composite of a user dictionary, numbered 10001, and a system
 * dictionary, numbered 1, and checks how readings of the two affect each other in the chart. Each
 * test fills the dictionaries through Sense and SetDomains before Run, then compares a cell's
 * readings, written as category and dictionary number, and looks into single ones with ReadingAt.
 * The cases cover user readings that are dropped, that take over semantic codes, or that multiply
 * to hold them all.
 */
#include "engine/enja/core/test/ChartTestSupport.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using Lines = std::vector<std::string>;

// Fills the first slot only and leaves the others zero. The copy has no bounds check, so the list
// must fit the slot's code array; the longest one used here has ten codes.
SemanticSlots SlotsOf(std::initializer_list<SHORT> codes)
{
    SemanticSlots slots{};
    slots[0].SetSlotFlags(1);
    std::copy(codes.begin(), codes.end(), slots[0].codes.begin());
    return slots;
}

class UserReadings : public ::testing::Test {
protected:
    // The noun texts are used whatever the category, so a verb made here has the same construction
    // keys as a noun.
    FinePOS_EX Sense(const Dictionary_EX& dictionary, std::string_view headword, std::string translation,
                     WORD category = kNoun)
    {
        return AddSense(dictionary, headword, {category, NounTexts(), 0, {std::move(translation)}});
    }
    void SetDomains(const Dictionary_EX& dictionary, std::initializer_list<int> domains)
    {
        // Domains count from 1: domain 5 is bit 4 of word 0, domain 33 bit 0 of word 1. A domain
        // of 0 would give a negative shift.
        AttributeBits bits;
        for (int d : domains)
            bits.words[(d - 1) / 32] |= 1u << ((d - 1) % 32);
        dictionary.SetAttributeBits(bits);
    }
    // The index is a position in the cell's list and is not checked, so tests assert the cell's
    // contents before calling this.
    const Reading& ReadingAt(const Analysis& analysis, std::size_t first, std::size_t last, std::size_t i)
    {
        return analysis.context.chart.ReadingOf(analysis.context.chart.Cell(first, last).Items()[i]);
    }

    Dictionary_EX user = DictionaryNumbered(10001);
    Dictionary_EX system = DictionaryNumbered(1);
};

TEST_F(UserReadings, AUserReadingIsRedundantBesideASystemReadingOfItsDictionarysDomains)
{
    for (const bool withDomains : {true, false}) {
        // Fresh dictionaries for each pass hide the fixture's members; otherwise the second pass
        // would still have the domains and entries of the first.
        const Dictionary_EX user = DictionaryNumbered(10001);
        const Dictionary_EX system = DictionaryNumbered(1);
        if (withDomains)
            SetDomains(user, {5, 7});
        Sense(user, "bank", "u");
        // The first number of each item is a domain. Together the items name 5 and 7, both domains
        // of the user dictionary, and the user reading goes; with no domains set, both readings
        // stay.
        Sense(system, "bank", "s").SetFinePOSItems({{5, 3}, {7, 1}});
        Analysis analysis({{"bank"}});
        analysis.Run(NewComposite({user, system}));
        EXPECT_EQ(analysis.Cell(0, 0), withDomains ? Lines{"N@1"} : (Lines{"N@10001", "N@1"})) << withDomains;
    }
}

TEST_F(UserReadings, AUserReadingTakesTheFeatureSetsOfASystemNounOfTheSameTranslation)
{
    const FinePOS_EX systemNoun = Sense(system, "bank", "ginkou");
    systemNoun.GetParaphrases().Current().SetSemanticSlots(SlotsOf({40, 41}));
    const FinePOS_EX userNoun = Sense(user, "bank", "ginkou");
    Analysis analysis({{"bank"}});
    analysis.Run(NewComposite({user, system}));
    ASSERT_EQ(analysis.Cell(0, 0), (Lines{"N@10001", "N@1"}));
    const Reading& merged = ReadingAt(analysis, 0, 0, 0);
    // The merged reading still shows number 10001 but belongs to another dictionary object, which
    // is how the user's own entry can stay unchanged.
    EXPECT_NE(merged.GetEntry().GetDictionary().GetRep(), user.GetRep());
    EXPECT_EQ(merged.GetParaphrases().Current().GetSemanticSlots()[0].codes[1], 41);
    EXPECT_EQ(merged.GetParaphrases().Current().GetTranslation(), "ginkou");
    // The user dictionary itself keeps its entry as it was.
    EXPECT_EQ(userNoun.GetParaphrases().Current().GetSemanticSlots()[0].CodeCount(), 0);
}

TEST_F(UserReadings, ATwoWordUserReadingTakesTheCodesOfItsLastWordsNouns)
{
    Sense(system, "bank", "b");
    // Only the last word has codes, so those found on the two-word reading must come from
    // "account".
    Sense(system, "account", "a").GetParaphrases().Current().SetSemanticSlots(SlotsOf({12, 30}));
    Sense(user, "bank account", "ku");
    Analysis analysis({{"bank", true}, {"account"}});
    analysis.Run(NewComposite({user, system}));
    ASSERT_EQ(analysis.Cell(0, 1), Lines{"N@10001"});
    const FeatureSet set = ReadingAt(analysis, 0, 1, 0).GetParaphrases().Current().GetSemanticSlots()[0];
    // The source slot had flags 1; the slot of the merged reading has 3.
    EXPECT_EQ(set.SlotFlags(), 3);
    EXPECT_EQ(set.CodeCount(), 2);
    EXPECT_EQ(set.codes[0], 12);
}

TEST_F(UserReadings, TwentyThreeCodesGiveThreeMergedReadings)
{
    const FinePOS_EX noun = Sense(system, "bank", "b");
    // The 23 codes are spread over three paraphrases as 10, 10 and 3, and the translation differs
    // from the user's.
    noun.GetParaphrases().Current().SetSemanticSlots(SlotsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    noun.AddParaphrase().SetSemanticSlots(SlotsOf({11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    noun.AddParaphrase().SetSemanticSlots(SlotsOf({21, 22, 23}));
    Sense(user, "bank", "u");
    Analysis analysis({{"bank"}});
    analysis.Run(NewComposite({user, system}));
    // The first merged reading stands before the system reading and the two further ones after it,
    // hence the indices 0, 2 and 3 below.
    ASSERT_EQ(analysis.Cell(0, 0), (Lines{"N@10001", "N@1", "N@10001", "N@10001"}));
    EXPECT_EQ(ReadingAt(analysis, 0, 0, 0).GetParaphrases().Current().GetSemanticSlots()[0].codes[0], 1);
    EXPECT_EQ(ReadingAt(analysis, 0, 0, 2).GetParaphrases().Current().GetSemanticSlots()[0].codes[0], 11);
    EXPECT_EQ(ReadingAt(analysis, 0, 0, 3).GetParaphrases().Current().GetSemanticSlots()[0].CodeCount(), 3);
}

TEST_F(UserReadings, AMergedNounHasNInsteadOfMInItsFirstKey)
{
    Sense(system, "bank", "ginkou").GetParaphrases().Current().SetSemanticSlots(SlotsOf({40}));
    Sense(user, "bank", "ginkou");
    // Same headword, translation and texts as the noun, but a verb: it shows that the change of
    // key is confined to the merged noun.
    Sense(user, "bank", "ginkou", kTransitive);
    Analysis analysis({{"bank"}});
    analysis.Run(NewComposite({user, system}));
    ASSERT_EQ(analysis.Cell(0, 0), (Lines{"VT01@10001", "N@10001", "N@1"}));
    // The letter compared is the twelfth of the first key. The texts start with M there, the
    // merged noun has N, and the verb keeps M.
    EXPECT_EQ(std::string(NounTexts().Text(0)).substr(11, 1), "M");
    EXPECT_EQ(std::string(ReadingAt(analysis, 0, 0, 1).GetConstructionKeys().Text(0)).substr(11, 1), "N");
    EXPECT_EQ(std::string(ReadingAt(analysis, 0, 0, 0).GetConstructionKeys().Text(0)).substr(11, 1), "M");
}

TEST_F(UserReadings, ADomainOutsideTheRangeInASystemReadingFailsTheSentence)
{
    SetDomains(user, {5});
    Sense(user, "bank", "u");
    Sense(system, "bank", "s").SetFinePOSItems({{81, 3}});
    Analysis analysis({{"bank"}});
    // The exception leaves Run itself; the reading with domain 81 is not quietly skipped.
    EXPECT_THROW(analysis.Run(NewComposite({user, system})), std::out_of_range);
}

} // namespace
} // namespace enja::test
