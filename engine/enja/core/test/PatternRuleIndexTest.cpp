#include "engine/enja/core/transfer/PatternRuleIndex.h"

#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace enja {
namespace {

PatternRule RuleNaming(std::initializer_list<WORD> triggers)
{
    PatternRule rule;
    std::size_t i = 0;
    for (const WORD trigger : triggers)
        rule.triggers[i++] = trigger;
    return rule;
}

TriggerSet SetOf(std::initializer_list<int> triggers)
{
    TriggerSet set{};
    for (const int trigger : triggers)
        set[static_cast<std::size_t>(trigger / 32)] |= 1u << (trigger % 32);
    return set;
}

// The numbers of the set, ascending.
std::vector<std::uint32_t> NumbersOf(const RuleNumberSet& set)
{
    std::vector<std::uint32_t> numbers;
    for (std::size_t n = set.NextFrom(0); n != RuleNumberSet::kNone; n = set.NextFrom(n + 1))
        numbers.push_back(static_cast<std::uint32_t>(n));
    return numbers;
}

TEST(RuleNumberSet, GivesItsNumbersInAscendingOrderAcrossWordsAndKeepsToItsBound)
{
    RuleNumberSet set;
    set.Reset(200);
    for (const std::size_t n : {130u, 0u, 63u, 64u, 199u, 200u, 5000u, 64u})
        set.Add(n);
    EXPECT_EQ(NumbersOf(set), (std::vector<std::uint32_t>{0, 63, 64, 130, 199}));
    EXPECT_EQ(set.NextFrom(65), 130u);
    EXPECT_EQ(set.NextFrom(131), 199u);
    EXPECT_EQ(set.NextFrom(200), RuleNumberSet::kNone);
    EXPECT_EQ(set.NextFrom(100000), RuleNumberSet::kNone);
    set.Reset(64);
    EXPECT_EQ(set.NextFrom(0), RuleNumberSet::kNone);
    set.Add(63);
    EXPECT_EQ(NumbersOf(set), (std::vector<std::uint32_t>{63}));
    set.Reset(0);
    set.Add(0);
    EXPECT_EQ(set.NextFrom(0), RuleNumberSet::kNone);
}

// Record 0 is empty, as in the tables; 5 names a trigger past the set, which no sentence holds.
const std::vector<PatternRule> kRules = {
    PatternRule{}, RuleNaming({5}), RuleNaming({}), RuleNaming({7, 5}), RuleNaming({5, 9}), RuleNaming({20000}),
    RuleNaming({7}), RuleNaming({40, 5}),
};

struct OfferCase {
    const char* name;
    TriggerSet triggers;
    std::size_t from;
    std::size_t end;
    std::vector<std::uint32_t> offered;
};

TEST(PatternRuleIndex, OffersTheRulesWithoutTriggersAndThoseWhoseFirstTriggerIsPresentInOrder)
{
    const std::vector<OfferCase> cases = {
        {"none present", SetOf({}), 1, 8, {2}},
        {"first trigger present", SetOf({5}), 1, 8, {1, 2, 4}},
        {"a later trigger alone is not enough", SetOf({9}), 1, 8, {2}},
        {"two first triggers", SetOf({5, 7}), 1, 8, {1, 2, 3, 4, 6}},
        {"a trigger in a later word of the set", SetOf({40}), 1, 8, {2, 7}},
        {"from and end bound the numbers", SetOf({5, 7}), 3, 6, {3, 4}},
        {"record 0 is offered only when asked for", SetOf({}), 0, 3, {0, 2}},
        {"an empty range", SetOf({5, 7}), 4, 4, {}},
    };
    const PatternRuleIndex index(kRules);
    for (const OfferCase& c : cases) {
        RuleNumberSet offered;
        offered.Reset(8);
        offered.Add(7);
        index.Offered(c.triggers, c.from, c.end, offered);
        EXPECT_EQ(NumbersOf(offered), c.offered) << c.name;
    }
}

TEST(PatternRuleIndex, AddedTriggersMergeTheirRulesIntoTheOfferedOnesInOrder)
{
    const PatternRuleIndex index(kRules);
    RuleNumberSet offered;
    offered.Reset(8);
    offered.Add(3);
    offered.Add(6);
    index.AddOffered(SetOf({5, 40}), 3, 8, offered);
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{3, 4, 6, 7}));
    // A trigger no rule names first, and one whose rules lie before the range, add nothing.
    index.AddOffered(SetOf({9, 7}), 7, 8, offered);
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{3, 4, 6, 7}));
}

TEST(PatternRuleIndex, ATriggerPastTheSetIsNeverOffered)
{
    TriggerSet all;
    all.fill(~DWORD{0});
    RuleNumberSet offered;
    PatternRuleIndex(kRules).Offered(all, 1, kRules.size(), offered);
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{1, 2, 3, 4, 6, 7}));
}

TEST(PatternRuleIndex, TheInstalledIndexFollowsEachInstallation)
{
    GrammarTableSet first;
    first.patternRules = kRules;
    const std::vector<PatternRule> otherRules = {PatternRule{}, RuleNaming({7}), RuleNaming({5})};
    GrammarTableSet second;
    second.patternRules = otherRules;
    RuleNumberSet offered;
    InstallGrammarTables(first);
    InstalledPatternRuleIndex().Offered(SetOf({5}), 1, kRules.size(), offered);
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{1, 2, 4}));
    InstallGrammarTables(second);
    InstalledPatternRuleIndex().Offered(SetOf({5}), 1, otherRules.size(), offered);
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{2}));
    InstallGrammarTables(BuiltInGrammarTables());
}

} // namespace
} // namespace enja
