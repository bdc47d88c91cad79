/*
 * Exercises the constraint, analysis-rule and transfer-rule tables, on hand-made sets with entries
 * that run past their pools and on the built-in grammar. A first child's category code selects an
 * index record, which gives a run of analysis rules and two lists of right keys; an analysis rule
 * names its program in a word pool and a grammar rule, whose items carry template records.
 * Constraints, programs and feature-set texts are addressed in steps of four words, so index 1
 * means word 4. A run that would leave its table is expected to come back empty, not shortened.
 */
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace {

// A field of a packed record, read into a value: the test macros bind their arguments by
// reference, which a packed field's address may not allow.
template <class T>
T Copy(T value)
{
    return value;
}

using enja::BuiltInGrammarTables;
using enja::AnalysisRuleIndex;
using enja::AnalysisRuleRecord;
using enja::GrammarRule;
using enja::GrammarTableSet;
using enja::RuleAction;
using enja::RuleItem;
using enja::TemplateRecord;
using enja::RightKeyPair;

constexpr int kXNP3 = 8;

TEST(BuiltInGrammarTables, TheCommaListMemberTestIsConstraint2428OnTheThirdNounPhraseType)
{
    const auto& tables = BuiltInGrammarTables();
    // Records start every four words, so number 2428 begins at word 9712 and the pool needs 9716
    // words to hold its four.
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
    // The two bits of 0x300 in a head word each add one mask as long as the type's word count:
    // record 1 is 1 + 2 * 1 = 3 words. Record 4 has one mask of seven words, so its 8 words from
    // word 16 would end at 24, while the pool holds 20.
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
            // A found record is a view into the pool itself, not a copy. The address is compared
            // only when the view holds something.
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
    EXPECT_EQ(Copy(tables.analysisRules[0].result), 0u);
    EXPECT_EQ(tables.commaListRules.size(), tables.analysisRules.size());
    for (std::size_t code = 0; code < tables.analysisRuleIndex.size(); ++code) {
        const AnalysisRuleIndex record = tables.RuleIndex(static_cast<int>(code));
        // An index record has two right-key lists, one per bit value, and each must agree with the
        // two-child count of the same bit.
        for (int bit = 0; bit < 2; ++bit) {
            SCOPED_TRACE(testing::Message() << "code " << code << " bit " << bit);
            const auto list = tables.RightKeys(record.rightKeys[bit]);
            ASSERT_FALSE(list.empty());
            int total = 0;
            // The last pair is the end mark, so it stays out of both the sum and the ordering.
            // Keys 8 and 12 with count 1 each would sum to 2.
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
        // Code 3 starts at rule 1 with two two-child rules of bit 0. Its bit-0 list starts at pair
        // 1, where the counts 1 and 1 add up to that 2; its bit-1 list starts at pair 0, a bare
        // end pair.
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
    EXPECT_EQ(Copy(set.AnalysisRuleAt(1)->result), 7u);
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
    // One code just past the four records, one far past them and one negative. Adding the five
    // numbers lets a single check cover them.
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

// Read on to its end pair, the onward list is the list itself; it is empty wherever the
// list is.
TEST_F(HandMadeRules, AnOnwardRightKeyListHoldsTheListUpToItsEnd)
{
    for (int start = -1; start <= 5; ++start) {
        SCOPED_TRACE(start);
        const auto list = set.RightKeys(start);
        const auto onward = set.RightKeysOnward(start);
        ASSERT_EQ(onward.empty(), list.empty());
        // This must hold before std::equal runs, because that call takes its length from the first
        // range and would read past a shorter second one.
        ASSERT_GE(onward.size(), list.size());
        EXPECT_TRUE(std::equal(list.begin(), list.end(), onward.begin(), [](const RightKeyPair& a, const RightKeyPair& b) {
            return a.key == b.key && a.count == b.count;
        }));
    }
    // The onward list does not stop at an end pair: from 0 it holds all five pairs, while
    // RightKeys(0) holds one.
    EXPECT_EQ(set.RightKeysOnward(0).size(), set.rightKeyLists.size());
}

TEST_F(HandMadeRules, AProgramStaysInsideThePool)
{
    // Rule 1 reads words 4 to 6. Rule 2 asks for five words from word 4, which would end at 9 in a
    // pool of eight, and gets nothing.
    const auto words = set.Program(rules[1]);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], 0x2000);
    EXPECT_TRUE(set.Program(rules[2]).empty());
}

TEST(GrammarTableSet, AFeatureSetTextIsReadUpToItsZeroInsideTheProgramPool)
{
    // "N human" from index 1, then at index 3 a text without its zero.
    const std::vector<WORD> pool = {0, 0, 0, 0, 'N' | ' ' << 8, 'h' | 'u' << 8, 'm' | 'a' << 8, 'n',
                                    0, 0, 0, 0, 'a' | 'b' << 8};
    // Each word packs two characters, low byte first, so words 4 to 7 spell "N human" and the
    // empty high byte of the last one is the ending zero. Index 2 starts on a zero, index 3 reads
    // "ab" to the pool's end without meeting one, and index 4 starts beyond the pool.
    GrammarTableSet set;
    set.programPool = pool;
    EXPECT_EQ(set.FeatureSetText(1), "N human");
    EXPECT_EQ(set.FeatureSetText(2), "");
    EXPECT_TRUE(set.FeatureSetText(3).empty());
    EXPECT_TRUE(set.FeatureSetText(4).empty());
    EXPECT_TRUE(set.FeatureSetText(0).empty());
    EXPECT_TRUE(set.FeatureSetText(-2).empty());
}

TEST(TransferRecords, HaveTheirPackedSizes)
{
    EXPECT_EQ(sizeof(GrammarRule), 22u);
    EXPECT_EQ(offsetof(GrammarRule, firstItem), 14u);
    EXPECT_EQ(offsetof(GrammarRule, firstAction), 20u);
    EXPECT_EQ(sizeof(RuleItem), 6u);
    EXPECT_EQ(sizeof(TemplateRecord), 6u);
    EXPECT_EQ(offsetof(TemplateRecord, childCount), 5u);
    EXPECT_EQ(sizeof(RuleAction), 4u);
}

// Takes the node at position of a preorder list, given as the number of nodes each adopts,
// and the nodes it adopts; false when the list runs out first.
bool TakeNode(const std::vector<int>& adopted, std::size_t& position)
{
    // The position is shared by the whole recursion, so each call starts where the one before
    // stopped. For {2, 0, 1, 0} the first node takes the second and the third, which takes the
    // fourth, and position ends at 4. For {2, 0} the second adoption finds the list used up and
    // the answer is false.
    if (position >= adopted.size())
        return false;
    const int children = adopted[position++];
    for (int i = 0; i < children; ++i) {
        if (!TakeNode(adopted, position))
            return false;
    }
    return true;
}

// Whether the template records of a rule's items adopt only nodes that follow them in the
// preorder list of records and constituents.
bool TemplatesStayInsideTheRule(const GrammarTableSet& tables, const GrammarRule& rule)
{
    // Flattens the rule into adoption counts: an item's template records come first, then a 0 for
    // its constituent, which adopts nothing. The terminator, with operation 0, stands for no
    // constituent. The hand-made rule gives {2, 0, 0, 0}.
    std::vector<int> adopted;
    for (const RuleItem& item : tables.ItemsOf(rule)) {
        for (const TemplateRecord& record : tables.TemplatesOf(item))
            adopted.push_back(record.childCount);
        if (item.operation != 0)
            adopted.push_back(0);
    }
    std::size_t position = 0;
    // Several trees may stand side by side, so they are taken one after another until the list is
    // used up. In {2, 0, 0, 0}, NP' takes NP and Nom, and VP is left as a tree of its own.
    while (position < adopted.size()) {
        if (!TakeNode(adopted, position))
            return false;
    }
    return true;
}

// A hand-made rule S0 -> {NP'/2} NP {Nom} VP, with one action.
class HandMadeGrammarRule : public testing::Test {
protected:
    void SetUp() override
    {
        rules[1] = {0, 4, -2048, 43, 0, 21, 3, 1, 1, 1};
        set.grammarRules = rules;
        set.ruleItems = items;
        set.templateRecords = templates;
        set.ruleActions = actions;
    }

    std::array<GrammarRule, 2> rules{};
    std::array<RuleItem, 4> items = {{{}, {26, 21, 1, 1}, {52, 21, 1, 2}, {0, 0, 0, 3}}};
    std::array<TemplateRecord, 3> templates = {{{}, {26, 22, 2}, {25, 21, 0}}};
    std::array<RuleAction, 2> actions = {{{}, {1, 0}}};
    GrammarTableSet set;
};

TEST_F(HandMadeGrammarRule, ItemsTemplatesAndActionsAreReadInsideTheirTables)
{
    const GrammarRule* rule = set.GrammarRuleAt(1);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(set.GrammarRuleAt(0), nullptr);
    EXPECT_EQ(set.GrammarRuleAt(2), nullptr);
    const auto ruleItems = set.ItemsOf(*rule);
    ASSERT_EQ(ruleItems.size(), 3u);
    ASSERT_EQ(set.TemplatesOf(ruleItems[0]).size(), 1u);
    EXPECT_EQ(Copy(set.TemplatesOf(ruleItems[0])[0].mark), 22);
    EXPECT_EQ(Copy(set.TemplatesOf(ruleItems[1])[0].kind), 25u);
    EXPECT_TRUE(set.TemplatesOf(ruleItems[2]).empty());
    ASSERT_EQ(set.ActionsOf(*rule).size(), 1u);
    EXPECT_EQ(set.ActionsOf(*rule)[0].code, 1);

    // Three items from index 2 would need index 4 in a table of four; two actions from index 1
    // would need index 2 in a table of two.
    GrammarRule pastTheEnd = *rule;
    pastTheEnd.firstItem = 2;
    EXPECT_TRUE(set.ItemsOf(pastTheEnd).empty());
    pastTheEnd.actionCount = 2;
    EXPECT_TRUE(set.ActionsOf(pastTheEnd).empty());
}

TEST_F(HandMadeGrammarRule, TemplatePreorderCountsStayInsideTheRule)
{
    EXPECT_TRUE(TemplatesStayInsideTheRule(set, rules[1]));
    // Changing the fixture's array is enough, since the set views it and holds no copy of the
    // records. The counts become {4, 0, 0, 0}, with three nodes left for four adoptions.
    templates[1].childCount = 4; // NP' would adopt NP, Nom, VP and one node more
    EXPECT_FALSE(TemplatesStayInsideTheRule(set, rules[1]));
    templates[1].childCount = 2;
    templates[2].childCount = 1; // Nom adopts VP
    EXPECT_TRUE(TemplatesStayInsideTheRule(set, rules[1]));
}

TEST(BuiltInGrammarTables, GrammarRulesTakeConsecutiveItemsEndingWithTheirTerminator)
{
    const auto& tables = BuiltInGrammarTables();
    ASSERT_FALSE(tables.grammarRules.empty());
    EXPECT_EQ(Copy(tables.grammarRules[0].itemCount), 0);
    // Both counters run on across the rules: items and template records are handed out in order
    // from 1, so a start must equal 1 plus the counts before it, and the totals must end at the
    // table sizes.
    std::size_t nextItem = 1;
    std::size_t nextRecord = 1;
    for (std::size_t number = 1; number < tables.grammarRules.size(); ++number) {
        SCOPED_TRACE(number);
        const GrammarRule& rule = tables.grammarRules[number];
        EXPECT_EQ(Copy(rule.firstItem), nextItem);
        nextItem += rule.itemCount;
        const auto items = tables.ItemsOf(rule);
        ASSERT_EQ(items.size(), Copy(rule.itemCount));
        ASSERT_GE(items.size(), 2u);
        EXPECT_LE(items.size(), 15u);
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Operation 0 must appear on the last item and nowhere earlier, which is what lets it
            // mark the end.
            EXPECT_EQ(items[i].operation == 0, i + 1 == items.size());
            EXPECT_EQ(items[i].firstRecord, nextRecord);
            nextRecord += items[i].recordCount;
        }
        EXPECT_TRUE(TemplatesStayInsideTheRule(tables, rule));
        EXPECT_EQ(tables.ActionsOf(rule).size(), Copy(rule.actionCount));
    }
    EXPECT_EQ(nextItem, tables.ruleItems.size());
    EXPECT_EQ(nextRecord, tables.templateRecords.size());
}

// The two-child analysis rule filed under a first child that builds a result from it and a
// second child; none when the grammar has no such rule.
const AnalysisRuleRecord* TwoChildRule(const GrammarTableSet& tables, const char* first, const char* result,
                                       const char* second)
{
    const auto code = [&](const char* name) { return static_cast<DWORD>(*tables.CategoryCode(name)); };
    const AnalysisRuleIndex index = tables.RuleIndex(static_cast<int>(code(first)));
    // The four groups filed under a first child lie in one run from firstRule, so their counts add
    // up to the run's length. One-child rules are scanned too; comparing the second child picks
    // out the wanted rule.
    const int count = index.oneChildBit0 + index.twoChildBit0 + index.oneChildBit1 + index.twoChildBit1;
    for (int k = 0; k < count; ++k) {
        const AnalysisRuleRecord* rule = tables.AnalysisRuleAt(index.firstRule + k);
        if (rule != nullptr && Copy(rule->result) == code(result) && Copy(rule->secondChild) == code(second))
            return rule;
    }
    return nullptr;
}

TEST(BuiltInGrammarTables, TheSentenceRulesAreFiledUnderTheirFirstChildren)
{
    const auto& tables = BuiltInGrammarTables();
    const auto code = [&](const char* name) { return static_cast<int>(*tables.CategoryCode(name)); };
    struct Case {
        const char* firstChild;
        const char* result;
        const char* secondChild;
    };
    for (const Case& c : {Case{"ART", "NP", "N"}, Case{"VT01", "VP", "NP"}, Case{"NP", "S0", "VP"},
                          Case{"S0", "S", "PRD"}}) {
        SCOPED_TRACE(c.firstChild);
        const AnalysisRuleIndex index = tables.RuleIndex(code(c.firstChild));
        EXPECT_GE(index.twoChildBit0, 1);
        const AnalysisRuleRecord* rule = TwoChildRule(tables, c.firstChild, c.result, c.secondChild);
        ASSERT_NE(rule, nullptr);
        bool keyed = false;
        // Keys are twice the second child's code, so a code of 12 is looked for as 24. The walk
        // also meets the end pair, whose key 0xFFFF is odd and cannot equal a doubled code.
        for (const RightKeyPair& key : tables.RightKeys(index.rightKeys[0]))
            keyed = keyed || key.key == 2 * code(c.secondChild);
        EXPECT_TRUE(keyed);
        const GrammarRule* grammarRule = tables.GrammarRuleAt(rule->grammarRule);
        ASSERT_NE(grammarRule, nullptr);
        EXPECT_EQ(Copy(grammarRule->label), code(c.result));
    }
}

TEST(BuiltInGrammarTables, TheDeclarativeClauseWrapsItsSubjectAsAMovableFillerWithANomSibling)
{
    const auto& tables = BuiltInGrammarTables();
    const AnalysisRuleRecord* rule = TwoChildRule(tables, "NP", "S0", "VP");
    ASSERT_NE(rule, nullptr);
    const GrammarRule* clause = tables.GrammarRuleAt(rule->grammarRule);
    ASSERT_NE(clause, nullptr);
    const auto items = tables.ItemsOf(*clause);
    ASSERT_EQ(items.size(), 3u);
    const auto filler = tables.TemplatesOf(items[0]);
    ASSERT_EQ(filler.size(), 1u);
    EXPECT_EQ(Copy(filler[0].kind), static_cast<DWORD>(*tables.CategoryCode("NP")));
    EXPECT_EQ(Copy(filler[0].mark), 22);
    // In preorder the two adopted nodes are the subject constituent of the same item and the Nom
    // template of the next one. That makes Nom the subject's sibling and leaves VP outside the
    // wrapper.
    EXPECT_EQ(filler[0].childCount, 2);
    const auto nom = tables.TemplatesOf(items[1]);
    ASSERT_EQ(nom.size(), 1u);
    EXPECT_EQ(Copy(nom[0].kind), static_cast<DWORD>(*tables.CategoryCode("Nom")));
    EXPECT_EQ(nom[0].childCount, 0);
    EXPECT_EQ(items[2].operation, 0);
}

} // namespace
