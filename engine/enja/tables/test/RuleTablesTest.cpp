#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

namespace {

using enja::BuiltInGrammarTables;
using enja::AnalysisRuleIndex;
using enja::AnalysisRuleRecord;
using enja::GrammarTableSet;
using enja::RightKeyPair;

constexpr int kXNP3 = 8;

TEST(BuiltInGrammarTables, TheCommaListMemberTestIsConstraint2428OnTheThirdNounPhraseType)
{
    const auto& tables = BuiltInGrammarTables();
    ASSERT_GE(tables.constraintPool.size(), 4u * 2429);
    EXPECT_EQ(tables.constraintPool.size() % 4, 0u);
    const auto record = tables.ConstraintRecord(2428);
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0], kXNP3);
    EXPECT_TRUE(tables.ConstraintRecord(0).empty());
}

TEST(GrammarTableSet, AConstraintRecordIsAsLongAsItsHeadSaysAndStaysInsideThePool)
{
    // Type 3 has one word and type 8 seven; type 15 lies past this type table.
    std::array<enja::FeatureTypeRecord, 15> types{};
    types[3].wordCount = 1;
    types[8].wordCount = 7;
    const std::vector<WORD> pool = {0, 0, 0, 0,
                                    3 | 0x300, 0x4000, 0x8000, 0,  // 1: require and forbid
                                    15 | 0x100, 42, 0, 0,          // 2: a type past the table
                                    3, 0, 0, 0,                    // 3: no masks
                                    8 | 0x100, 1, 2, 3};           // 4: runs past the end
    GrammarTableSet set;
    set.featureTypes = types;
    set.constraintPool = pool;
    struct Case {
        int index;
        std::size_t length;
    };
    for (const Case& c : {Case{1, 3}, Case{2, 0}, Case{3, 1}, Case{4, 0}, Case{5, 0}, Case{-1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.index);
        const auto record = set.ConstraintRecord(c.index);
        ASSERT_EQ(record.size(), c.length);
        if (c.length > 0) {
            EXPECT_EQ(record.data(), pool.data() + 4 * c.index);
        }
    }
}

TEST(RuleRecords, HaveTheirPackedSizes)
{
    EXPECT_EQ(sizeof(AnalysisRuleRecord), 42u);
    EXPECT_EQ(offsetof(AnalysisRuleRecord, result), 2u);
    EXPECT_EQ(offsetof(AnalysisRuleRecord, outputConstraints), 14u);
    EXPECT_EQ(offsetof(AnalysisRuleRecord, grammarRule), 32u);
    EXPECT_EQ(offsetof(AnalysisRuleRecord, weight), 38u);
    EXPECT_EQ(sizeof(AnalysisRuleIndex), 14u);
    EXPECT_EQ(sizeof(RightKeyPair), 4u);
}

TEST(BuiltInGrammarTables, EveryRightKeyListAscendsAndCountsTheTwoChildRulesOfItsIndexRecord)
{
    const auto& tables = BuiltInGrammarTables();
    ASSERT_FALSE(tables.analysisRules.empty());
    EXPECT_EQ(tables.analysisRules[0].result, 0u);
    EXPECT_EQ(tables.commaListRules.size(), tables.analysisRules.size());
    for (std::size_t code = 0; code < tables.analysisRuleIndex.size(); ++code) {
        const AnalysisRuleIndex record = tables.RuleIndex(static_cast<int>(code));
        for (int bit = 0; bit < 2; ++bit) {
            SCOPED_TRACE(testing::Message() << "code " << code << " bit " << bit);
            const auto list = tables.RightKeys(record.rightKeys[bit]);
            ASSERT_FALSE(list.empty());
            int total = 0;
            for (std::size_t i = 0; i + 1 < list.size(); ++i) {
                total += list[i].count;
                if (i > 0) {
                    EXPECT_LT(list[i - 1].key, list[i].key);
                }
            }
            EXPECT_EQ(total, bit == 0 ? record.twoChildBit0 : record.twoChildBit1);
        }
    }
}

// A hand-made set of two rules, one a comma list, filed under code 3.
class HandMadeRules : public testing::Test {
protected:
    void SetUp() override
    {
        rules[1].result = 7;
        rules[1].programLength = 3;
        rules[1].programStart = 1;
        rules[2].programLength = 5;
        rules[2].programStart = 1;
        index[3] = {1, 0, 2, 0, 0, {1, 0}};
        set.analysisRules = rules;
        set.commaListRules = commaList;
        set.analysisRuleIndex = index;
        set.rightKeyLists = keys;
        set.programPool = program;
    }

    std::array<AnalysisRuleRecord, 3> rules{};
    std::array<BYTE, 3> commaList = {0, 0, 1};
    std::array<AnalysisRuleIndex, 4> index{};
    std::array<RightKeyPair, 5> keys = {{{0xFFFF, 0}, {8, 1}, {12, 1}, {0xFFFF, 0}, {20, 1}}};
    std::array<WORD, 8> program = {0, 0, 0, 0, 0x2000, 0x1080, 0, 0};
    GrammarTableSet set;
};

TEST_F(HandMadeRules, RulesAndFlagsAreReadInsideTheirTables)
{
    ASSERT_NE(set.AnalysisRuleAt(1), nullptr);
    EXPECT_EQ(set.AnalysisRuleAt(1)->result, 7u);
    EXPECT_EQ(set.AnalysisRuleAt(0), nullptr);
    EXPECT_EQ(set.AnalysisRuleAt(3), nullptr);
    EXPECT_EQ(set.AnalysisRuleAt(-1), nullptr);
    EXPECT_FALSE(set.IsCommaListRule(1));
    EXPECT_TRUE(set.IsCommaListRule(2));
    EXPECT_FALSE(set.IsCommaListRule(3));
}

TEST_F(HandMadeRules, AnIndexPastTheLastRecordHasNoRules)
{
    EXPECT_EQ(set.RuleIndex(3).twoChildBit0, 2);
    for (int code : {4, 32711, -1}) {
        const AnalysisRuleIndex record = set.RuleIndex(code);
        EXPECT_EQ(record.firstRule + record.oneChildBit0 + record.twoChildBit0 + record.oneChildBit1 +
                      record.twoChildBit1, 0) << code;
    }
}

TEST_F(HandMadeRules, ARightKeyListEndsWithItsEndKeyAndNeverRunsPastTheTable)
{
    EXPECT_EQ(set.RightKeys(1).size(), 3u);
    EXPECT_EQ(set.RightKeys(0).size(), 1u);
    EXPECT_TRUE(set.RightKeys(4).empty()); // no end inside the table
    EXPECT_TRUE(set.RightKeys(5).empty());
    EXPECT_TRUE(set.RightKeys(-1).empty());
}

TEST_F(HandMadeRules, AProgramStaysInsideThePool)
{
    const auto words = set.Program(rules[1]);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], 0x2000);
    EXPECT_TRUE(set.Program(rules[2]).empty());
}

} // namespace
