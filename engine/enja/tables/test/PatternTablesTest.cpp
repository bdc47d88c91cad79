/*
 * Tests the pattern tables at three depths: the byte layout of the packed records, lookups in a
 * small hand-made set with some entries pointing outside their tables, and the built-in tables as
 * a whole. A rule names a run of elements, an element a run of operations, and an operation its
 * texts by offset into a character pool; the tests follow that chain downwards. The trigger ids
 * stored in a rule are compared with the values collected by walking the tries with a text. Entry
 * 0 of the rule table is blank, so real rules count from 1.
 */
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using enja::BuiltInGrammarTables;
using enja::GrammarTableSet;
using enja::PatternElement;
using enja::PatternOp;
using enja::PatternRule;
using enja::TriggerKind;
using enja::TriggerNode;
using enja::TriggerTrie;

// A field of a packed record, read into a value: the test macros bind their arguments by
// reference, which a packed field's address may not allow.
template <class T>
T Copy(T value)
{
    return value;
}

// The trigger ids of a rule, copied out of the packed record.
std::array<WORD, 10> Triggers(const PatternRule& rule)
{
    std::array<WORD, 10> triggers{};
    // Copying bytes from the field's offset avoids reading a WORD through an address that may be
    // misaligned. Ten WORDs from offset 32 end at byte 52, the record's whole size.
    std::memcpy(triggers.data(), reinterpret_cast<const char*>(&rule) + offsetof(PatternRule, triggers),
                sizeof triggers);
    return triggers;
}

int Code(const PatternOp& op)
{
    return static_cast<int>(op.flags >> enja::kPatternCodeShift & 0xFF);
}

bool IsAction(const PatternOp& op)
{
    return (op.flags & enja::kPatternAction) != 0;
}

// The values a text marks walking a trie as the trigger set is built: the pass value of
// every node reached and the end value of the node where the text runs out.
std::vector<int> MarkedValues(const GrammarTableSet& tables, TriggerKind kind, bool suffix, std::string_view text)
{
    // Steps from node to child one byte at a time; the root's own values are not read. In the
    // hand-made trie, "ab" passes 'a' with pass value 5 and runs out on 'b' with end value 6,
    // giving {5, 6}; "abc" finds no child for 'c' and gives {5}.
    std::vector<int> marked;
    const TriggerNode* node = tables.TrieRoot(kind, suffix);
    std::string bytes(text);
    // A suffix trie is walked from the last byte of the text, so the bytes are reversed and the
    // same loop serves both directions.
    if (suffix)
        bytes.assign(text.rbegin(), text.rend());
    for (std::size_t i = 0; node != nullptr && i < bytes.size(); ++i) {
        const TriggerNode* next = nullptr;
        for (const TriggerNode& child : tables.ChildrenOf(*node)) {
            if (child.character == static_cast<unsigned char>(bytes[i]))
                next = &child;
        }
        node = next;
        if (node == nullptr)
            break;
        if (node->passValue != 0)
            marked.push_back(node->passValue);
        // The end value counts on the last byte alone and comes after the pass value of the same
        // node, so a node holding both adds two entries.
        if (i + 1 == bytes.size() && node->endValue != 0)
            marked.push_back(node->endValue);
    }
    return marked;
}

TEST(PatternRecords, HaveTheirPackedSizesAndOffsets)
{
    // Records lie back to back in their tables, so one byte of padding would shift each record
    // after the first. Within a rule the gate masks fill bytes 8 to 27, gateMaskK follows at 28
    // and the triggers run from 32 to the end.
    EXPECT_EQ(sizeof(PatternRule), 52u);
    EXPECT_EQ(offsetof(PatternRule, ruleId), 4u);
    EXPECT_EQ(offsetof(PatternRule, elementCount), 6u);
    EXPECT_EQ(offsetof(PatternRule, gateFlags), 7u);
    EXPECT_EQ(offsetof(PatternRule, gateMasks), 8u);
    EXPECT_EQ(offsetof(PatternRule, gateMaskK), 28u);
    EXPECT_EQ(offsetof(PatternRule, triggers), 32u);
    EXPECT_EQ(sizeof(PatternElement), 6u);
    EXPECT_EQ(offsetof(PatternElement, mode), 5u);
    EXPECT_EQ(sizeof(PatternOp), 12u);
    EXPECT_EQ(offsetof(PatternOp, flags), 8u);
    EXPECT_EQ(sizeof(TriggerNode), 10u);
    EXPECT_EQ(offsetof(TriggerNode, passValue), 4u);
    EXPECT_EQ(offsetof(TriggerNode, firstChild), 8u);
}

// A hand-made set: one rule of two elements, the second running past the operation table.
class HandMadePatterns : public testing::Test {
protected:
    void SetUp() override
    {
        rules[1].elements = 1;
        rules[1].elementCount = 2;
        set.patternRules = rules;
        set.patternElements = elements;
        set.patternOps = ops;
        set.patternTexts = texts;
        set.triggerNodes = nodes;
        set.triggerTries = tries;
    }

    std::array<PatternRule, 2> rules{};
    // Element 1 takes one operation from index 1. Element 2 asks for two from index 2, which would
    // need index 3 in a table of three.
    std::array<PatternElement, 3> elements = {{{}, {1, 1, 0}, {2, 2, 1}}};
    std::array<PatternOp, 3> ops = {{{}, {1, 0, 0xB00}, {4, 0, 0x101}}};
    // As offsets, 0 is an empty text, 1 is "VV", 2 is its tail "V", and 4 starts five characters
    // that reach the end without a zero.
    std::array<char, 9> texts = {'\0', 'V', 'V', '\0', 'G', 'O', 'N', 'E', 'X'};
    // The label prefix trie holds "ab"; the suffix trie's root lies past the nodes.
    std::array<TriggerNode, 4> nodes = {{{}, {0, 0, 0, 0, 1, 2}, {'a', 0, 0, 5, 1, 3}, {'b', 0, 6, 0, 0, 0}}};
    std::array<TriggerTrie, 4> tries = {{{}, {}, {1, 0}, {9, 0}}};
    GrammarTableSet set;
};

TEST_F(HandMadePatterns, RulesElementsAndOperationsAreReadInsideTheirTables)
{
    const PatternRule* rule = set.PatternRuleAt(1);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(set.PatternRuleAt(0), nullptr);
    EXPECT_EQ(set.PatternRuleAt(2), nullptr);
    EXPECT_EQ(set.PatternRuleAt(-1), nullptr);
    const auto ruleElements = set.ElementsOf(*rule);
    ASSERT_EQ(ruleElements.size(), 2u);
    ASSERT_EQ(set.OperationsOf(ruleElements[0]).size(), 1u);
    EXPECT_EQ(set.PatternText(set.OperationsOf(ruleElements[0])[0].first), "VV");
    EXPECT_TRUE(set.OperationsOf(ruleElements[1]).empty());
    // Three elements from index 1 would need index 3, one past the table. The whole run is refused
    // instead of being cut to the two that exist.
    PatternRule pastTheEnd = *rule;
    pastTheEnd.elementCount = 3;
    EXPECT_TRUE(set.ElementsOf(pastTheEnd).empty());
}

TEST_F(HandMadePatterns, ATextEndsAtItsZeroInsideThePool)
{
    EXPECT_EQ(set.PatternText(0), "");
    EXPECT_EQ(set.PatternText(2), "V");
    EXPECT_TRUE(set.PatternText(4).empty()); // "GONEX" has no zero before the end
    EXPECT_TRUE(set.PatternText(9).empty());
}

TEST_F(HandMadePatterns, TrieRootsAndChildrenStayInsideTheNodes)
{
    EXPECT_EQ(MarkedValues(set, TriggerKind::FeatureNames, false, "ab"), (std::vector<int>{5, 6}));
    EXPECT_EQ(MarkedValues(set, TriggerKind::FeatureNames, false, "abc"), (std::vector<int>{5}));
    EXPECT_EQ(set.TrieRoot(TriggerKind::FeatureNames, true), nullptr);
    EXPECT_EQ(set.TrieRoot(TriggerKind::Headwords, false), nullptr);
    TriggerNode pastTheEnd = nodes[1];
    pastTheEnd.childCount = 4;
    EXPECT_TRUE(set.ChildrenOf(pastTheEnd).empty());
}

TEST(BuiltInGrammarTables, EveryPatternKeepsItsElementsOperationsTextsAndTriggersInsideTheTables)
{
    const auto& tables = BuiltInGrammarTables();
    ASSERT_GT(tables.patternRules.size(), 1u);
    EXPECT_EQ(Copy(tables.patternRules[0].elementCount), 0);
    EXPECT_EQ(tables.triggerTries.size(), 2u * enja::kTriggerKindCount);
    EXPECT_LE(tables.firstNumberPattern, tables.patternRules.size());
    // Elements are handed out to the rules from 1 without gaps: a rule starting at 1 with two
    // elements makes the next start at 3. The sum must end exactly at the table's size, so no
    // element is left over.
    std::size_t nextElement = 1;
    for (std::size_t number = 1; number < tables.patternRules.size(); ++number) {
        SCOPED_TRACE(number);
        const PatternRule& rule = tables.patternRules[number];
        EXPECT_EQ(Copy(rule.ruleId), number);
        EXPECT_EQ(Copy(rule.elements), nextElement);
        nextElement += rule.elementCount;
        const auto ruleElements = tables.ElementsOf(rule);
        // ElementsOf gives an empty run for a range outside the table, so equal counts also show
        // that the range fits. The operations below are checked the same way.
        ASSERT_EQ(ruleElements.size(), rule.elementCount);
        EXPECT_GE(ruleElements.size(), 1u);
        EXPECT_LE(ruleElements.size(), static_cast<std::size_t>(enja::kMaxPatternElements));
        for (const PatternElement& element : ruleElements) {
            ASSERT_EQ(tables.OperationsOf(element).size(), element.operationCount);
            for (const PatternOp& op : tables.OperationsOf(element))
                EXPECT_LT(Copy(op.first), tables.patternTexts.size());
        }
        for (const WORD trigger : Triggers(rule))
            EXPECT_LE(trigger, 16383);
    }
    EXPECT_EQ(nextElement, tables.patternElements.size());
    for (const TriggerNode& node : tables.triggerNodes) {
        const auto children = tables.ChildrenOf(node);
        ASSERT_EQ(children.size(), node.childCount);
        // Siblings descend strictly by character, so no two share one. MarkedValues depends on
        // that: its scan does not stop at a match, and a second match would replace the first.
        for (std::size_t i = 1; i < children.size(); ++i)
            EXPECT_GT(children[i - 1].character, children[i].character);
    }
}

// The first rule whose first element takes a node of the Japanese category.
const PatternRule* RuleForJapaneseCategory(const GrammarTableSet& tables, std::string_view category)
{
    for (std::size_t number = 1; number < tables.patternRules.size(); ++number) {
        const auto ruleElements = tables.ElementsOf(tables.patternRules[number]);
        const auto ops = ruleElements.empty() ? std::span<const PatternOp>{} : tables.OperationsOf(ruleElements[0]);
        // A test operation of code 11 is wanted here; an action with the same text does not count.
        // The emptiness check has to come first because it guards ops[0].
        if (!ops.empty() && Code(ops[0]) == 11 && !IsAction(ops[0]) && tables.PatternText(ops[0].first) == category)
            return &tables.patternRules[number];
    }
    return nullptr;
}

TEST(BuiltInGrammarTables, FunctionWordsWithoutJapaneseAreEmptiedOnTheirTrigger)
{
    const auto& tables = BuiltInGrammarTables();
    const PatternRule* rule = RuleForJapaneseCategory(tables, "DELETE");
    ASSERT_NE(rule, nullptr);
    ASSERT_EQ(rule->elementCount, 1);
    const auto ops = tables.OperationsOf(tables.ElementsOf(*rule)[0]);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_TRUE(IsAction(ops[1]));
    EXPECT_EQ(Code(ops[1]), 1);
    EXPECT_EQ(tables.PatternText(ops[1].first), "GONE");
    EXPECT_EQ(Copy(rule->gateFlags), 0);
    const auto triggers = Triggers(*rule);
    // One trigger id is filled and the next is zero. Walking the whole word must mark that id
    // alone, so no shorter beginning of "DELETE" carries a pass value.
    ASSERT_NE(triggers[0], 0);
    EXPECT_EQ(triggers[1], 0);
    EXPECT_EQ(MarkedValues(tables, TriggerKind::JapaneseCategories, false, "DELETE"),
              (std::vector<int>{triggers[0]}));
}

// The pattern whose first element takes any node of a Japanese category, asking nothing
// more of it (no verb's own text), and whose second element takes a node of a label; none
// when there is no such pattern.
const PatternRule* RuleForCategoryAndLabel(const GrammarTableSet& tables, const char* category, const char* label)
{
    for (const PatternRule& rule : tables.patternRules) {
        const auto ruleElements = tables.ElementsOf(rule);
        if (ruleElements.size() != 2)
            continue;
        const auto first = tables.OperationsOf(ruleElements[0]);
        const auto second = tables.OperationsOf(ruleElements[1]);
        // A second operation is acceptable only as an action: category plus action qualifies,
        // category plus a further test does not. The size is checked first so that first[1]
        // exists.
        const bool onlyTheCategory = first.size() < 2 || IsAction(first[1]);
        if (!first.empty() && !second.empty() && onlyTheCategory && tables.PatternText(first[0].first) == category &&
            tables.PatternText(second[0].first) == label)
            return &rule;
    }
    return nullptr;
}

TEST(BuiltInGrammarTables, AVerbOfTheMClassTakesThePresentAndThePastAtItsStemBoundary)
{
    const auto& tables = BuiltInGrammarTables();
    struct Case {
        const PatternRule* rule;
        const char* tense;
        const char* replacement;
    };
    const PatternRule* present = RuleForCategoryAndLabel(tables, "VCm", "Present");
    const PatternRule* past = RuleForCategoryAndLabel(tables, "VCm", "Past");
    ASSERT_NE(present, nullptr);
    ASSERT_NE(past, nullptr);
    for (const Case& c : {Case{present, "Present", "m-u"}, Case{past, "Past", "N-da"}}) {
        SCOPED_TRACE(c.tense);
        const auto ruleElements = tables.ElementsOf(*c.rule);
        ASSERT_EQ(ruleElements.size(), 2u);
        const auto verb = tables.OperationsOf(ruleElements[0]);
        ASSERT_EQ(verb.size(), 2u);
        EXPECT_EQ(Code(verb[1]), 12);
        EXPECT_EQ(tables.PatternText(verb[1].first), "m-");
        EXPECT_EQ(tables.PatternText(verb[1].second), c.replacement);
        EXPECT_EQ(ruleElements[1].mode, 2); // within the clause
        const auto tense = tables.OperationsOf(ruleElements[1]);
        ASSERT_EQ(tense.size(), 1u);
        EXPECT_EQ(tables.PatternText(tense[0].first), c.tense);
        // Walking the label trie with the tense's name must mark exactly one value, and the rule
        // keeps that value as its second trigger.
        const std::vector<int> marked = MarkedValues(tables, TriggerKind::FeatureNames, false, c.tense);
        ASSERT_EQ(marked.size(), 1u);
        EXPECT_EQ(Triggers(*c.rule)[1], marked[0]);
    }
}

} // namespace
