/*
 * Checks that a rule index offers, for a set of present triggers, the rules that might match, in
 * rule order, along with the bit set of numbers that carries the answer. A rule with triggers is
 * keyed by one of them, so an offer is a candidate and not yet a match. Offered starts an answer
 * and AddOffered widens it as triggers appear, with the keys already seen passed along between
 * calls. Small hand-made rules give exact answers; for the built-in tables a plain search supplies
 * the numbers that must not be missing.
 */
#include "engine/enja/core/transfer/PatternRuleIndex.h"

#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <span>
#include <vector>

namespace enja {
namespace {

PatternRule RuleNaming(std::initializer_list<WORD> triggers)
{
    // Ids fill the slots from the first on, and the slots left over stay 0, which ends the list.
    // There may be no more ids than slots.
    PatternRule rule;
    std::size_t i = 0;
    for (const WORD trigger : triggers)
        rule.triggers[i++] = trigger;
    return rule;
}

TriggerSet SetOf(std::initializer_list<int> triggers)
{
    // Trigger 40 lands in word 40 / 32 = 1 as bit 40 % 32 = 8. The word is indexed unchecked, so
    // the number must lie inside the set.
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
    // The bound is exclusive: 199 stays, while 200 and 5000 are dropped. 64 goes in twice and
    // comes out once, and 63 and 64 lie on either side of a word's edge.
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

// Record 0 is empty, as in the tables; 20000 is a trigger past the set, which no sentence
// holds. Trigger 5 is named by four rules, 7 by two, 9, 40, 41 and 42 by one each.
const std::vector<PatternRule> kRules = {
    PatternRule{}, RuleNaming({5}), RuleNaming({}), RuleNaming({7, 5}), RuleNaming({5, 9}), RuleNaming({20000}),
    RuleNaming({7}), RuleNaming({40, 5}), RuleNaming({41, 42}), RuleNaming({7, 20000}),
};

struct OfferCase {
    const char* name;
    TriggerSet triggers;
    std::size_t from;
    std::size_t end;
    std::vector<std::uint32_t> offered;
};

TEST(PatternRuleIndex, OffersTheRulesWithoutTriggersAndThoseWhoseLeastNamedTriggerIsPresentInOrder)
{
    const std::size_t all = kRules.size();
    // A rule is offered when its key, the trigger that the fewest rules name, is in the set. With
    // only 5 present rule 1 comes, but rules 3, 4 and 7, which name 5 too, wait for their rarer 7,
    // 9 and 40. With only 9 present rule 4 comes although its 5 is absent, so the other triggers
    // still have to be tested by the caller.
    const std::vector<OfferCase> cases = {
        {"none present", SetOf({}), 1, all, {2}},
        {"a trigger many rules name offers only the rules naming nothing rarer", SetOf({5}), 1, all, {1, 2}},
        {"a trigger one rule names offers it whatever its place", SetOf({9}), 1, all, {2, 4}},
        {"rules sharing their key", SetOf({7}), 1, all, {2, 3, 6}},
        {"two keys", SetOf({5, 7}), 1, all, {1, 2, 3, 6}},
        {"a key in a later word of the set", SetOf({40}), 1, all, {2, 7}},
        {"of triggers named equally often the first is the key", SetOf({42}), 1, all, {2}},
        {"the first of equals", SetOf({41}), 1, all, {2, 8}},
        {"from and end bound the numbers", SetOf({5, 7}), 3, 6, {3}},
        {"record 0 is offered only when asked for", SetOf({}), 0, 3, {0, 2}},
        {"an empty range", SetOf({5, 7}), 4, 4, {}},
    };
    const PatternRuleIndex index(kRules);
    for (const OfferCase& c : cases) {
        RuleNumberSet offered;
        offered.Reset(all);
        // Offered has to replace what the set holds, or this 7 would show up in cases that do not
        // expect it.
        offered.Add(7);
        index.Offered(c.triggers, c.from, c.end, offered);
        EXPECT_EQ(NumbersOf(offered), c.offered) << c.name;
    }
}

TEST(PatternRuleIndex, AddedKeysMergeTheirRulesIntoTheOfferedOnesInOrderAndAreMarkedSeen)
{
    const PatternRuleIndex index(kRules);
    RuleNumberSet offered;
    offered.Reset(kRules.size());
    offered.Add(3);
    offered.Add(6);
    // 5 counts as handled, so only 9 and 40 are new. They bring rules 4 and 7, which must fall
    // into place around the 3 and 6 already there.
    TriggerSet seen = SetOf({5});
    const TriggerSet now = SetOf({5, 9, 40});
    index.AddOffered(now, seen, 3, kRules.size(), offered);
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{3, 4, 6, 7}));
    EXPECT_EQ(seen, now);
    // Keys seen before add nothing again, nor do triggers that are no key or whose rules lie
    // before the range; a trigger that is no key is not marked seen.
    RuleNumberSet again;
    again.Reset(kRules.size());
    index.AddOffered(now, seen, 1, kRules.size(), again);
    EXPECT_EQ(NumbersOf(again), (std::vector<std::uint32_t>{}));
    // 7 is new and is the key of rules 3 and 6, but both lie below the start of the range. It is
    // marked all the same, so a later call will not look at it again.
    index.AddOffered(SetOf({5, 9, 40, 7, 20}), seen, 7, kRules.size(), again);
    EXPECT_EQ(NumbersOf(again), (std::vector<std::uint32_t>{}));
    EXPECT_EQ(seen, SetOf({5, 9, 40, 7}));
}

TEST(PatternRuleIndex, ARuleNamingATriggerPastTheSetIsNeverOffered)
{
    TriggerSet all;
    all.fill(~DWORD{0});
    // With all bits set only rules 5 and 9 stay out: both name 20000, which has no bit. The set is
    // passed in without a Reset.
    RuleNumberSet offered;
    PatternRuleIndex(kRules).Offered(all, 1, kRules.size(), offered);
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{1, 2, 3, 4, 6, 7, 8}));
}

TEST(PatternRuleIndex, KeysTheLastTriggerOfTheSetAndIndexesAnEmptyList)
{
    // The highest bit of the last word. It has to be a constant expression, because braces refuse
    // to narrow a plain int to WORD.
    constexpr int kLast = static_cast<int>(kTriggerSetWords * 32 - 1);
    const std::vector<PatternRule> rules = {PatternRule{}, RuleNaming({kLast}), RuleNaming({}), RuleNaming({kLast})};
    const PatternRuleIndex index(rules);
    RuleNumberSet offered;
    index.Offered(SetOf({kLast}), 0, rules.size(), offered);
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    index.Offered(SetOf({kLast - 1}), 0, rules.size(), offered);
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{0, 2}));
    TriggerSet all;
    all.fill(~DWORD{0});
    PatternRuleIndex(std::span<const PatternRule>()).Offered(all, 0, 4, offered);
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{}));
}

// The rules of [from, end) whose triggers (up to the first 0) are all in the set.
std::vector<std::uint32_t> RulesWithAllTriggers(std::span<const PatternRule> rules, const TriggerSet& triggers,
                                                std::size_t from, std::size_t end)
{
    std::vector<std::uint32_t> numbers;
    for (std::size_t number = from; number < end; ++number) {
        bool all = true;
        for (const WORD id : rules[number].triggers) {
            if (id == 0)
                break;
            // The range test comes before the lookup, so an id past the set fails the rule instead
            // of reading outside the array.
            all = all && id / 32 < triggers.size() && (triggers[id / 32] & (1u << (id % 32))) != 0;
        }
        if (all)
            numbers.push_back(static_cast<std::uint32_t>(number));
    }
    return numbers;
}

// Whether every number of the first list is in the second; both ascending.
bool Within(const std::vector<std::uint32_t>& some, const std::vector<std::uint32_t>& numbers)
{
    return std::includes(numbers.begin(), numbers.end(), some.begin(), some.end());
}

// Sets of the triggers the built-in rules name, some of each rule's triggers in each set,
// drawn by a fixed sequence so that the test is the same at each run.
std::vector<TriggerSet> SetsOfNamedTriggers(std::span<const PatternRule> rules, std::size_t count)
{
    // The standard fixes the output of mt19937 for a given seed, and it is used raw, since
    // distributions may differ between libraries. The test on draw() % 3 keeps about two triggers
    // of three.
    std::mt19937 draw(51);
    std::vector<TriggerSet> sets(count);
    for (TriggerSet& set : sets) {
        set.fill(0);
        for (const PatternRule& rule : rules)
            for (const WORD id : rule.triggers)
                if (id != 0 && id / 32 < set.size() && draw() % 3 != 0)
                    set[id / 32] |= 1u << (id % 32);
    }
    return sets;
}

TEST(PatternRuleIndex, OffersEveryBuiltInRuleWhoseTriggersAreAllPresentBeforeAndAfterAdditions)
{
    const auto rules = BuiltInGrammarTables().patternRules;
    ASSERT_GT(rules.size(), 100u);
    const PatternRuleIndex index(rules);
    const std::vector<TriggerSet> sets = SetsOfNamedTriggers(rules, 24);
    std::size_t complete = 0;
    for (std::size_t k = 0; k + 1 < sets.size(); ++k) {
        const TriggerSet& before = sets[k];
        TriggerSet after = before;
        for (std::size_t word = 0; word < after.size(); ++word)
            after[word] |= sets[k + 1][word];
        // The start moves through the table with k and stays inside it. With 241 rules, k = 12
        // gives 1 + 240 * 12 / 24 = 121.
        const std::size_t from = 1 + (rules.size() - 1) * k / sets.size();
        RuleNumberSet offered;
        index.Offered(before, 1, rules.size(), offered);
        const auto wanted = RulesWithAllTriggers(rules, before, 1, rules.size());
        // Containment, not equality, since a rule may be offered on its key alone.
        EXPECT_TRUE(Within(wanted, NumbersOf(offered))) << k;
        complete += wanted.size();
        // Additions offer, from where they are made, the rules that the whole set offers.
        TriggerSet seen = before;
        index.AddOffered(after, seen, from, rules.size(), offered);
        RuleNumberSet whole;
        index.Offered(after, from, rules.size(), whole);
        std::vector<std::uint32_t> fromThere;
        for (const std::uint32_t n : NumbersOf(offered))
            if (n >= from)
                fromThere.push_back(n);
        EXPECT_EQ(fromThere, NumbersOf(whole)) << k;
        EXPECT_TRUE(Within(RulesWithAllTriggers(rules, after, from, rules.size()), fromThere)) << k;
    }
    // If no set completed a rule, the containment checks on the first offers would pass with
    // nothing to contain.
    EXPECT_GT(complete, 0u);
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
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{1, 2}));
    InstallGrammarTables(second);
    InstalledPatternRuleIndex().Offered(SetOf({5}), 1, otherRules.size(), offered);
    EXPECT_EQ(NumbersOf(offered), (std::vector<std::uint32_t>{2}));
    // The installed tables outlast this test, so the built-in ones are put back. EXPECT does not
    // leave the function on failure, so this line is still reached.
    InstallGrammarTables(BuiltInGrammarTables());
}

} // namespace
} // namespace enja
