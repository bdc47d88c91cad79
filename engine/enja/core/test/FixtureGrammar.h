// Analysis rule tables built from a short list of rules, for the chart-parse tests and
// benchmarks: the rules filed under their first child's key with the one-child rules
// first and the two-child rules grouped by right key, the rule index, the right-key lists,
// the percolation programs and one grammar rule per analysis rule carrying its preference.
#pragma once

#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <map>
#include <vector>

namespace enja::test {

struct RuleSpec {
    WORD result = 0;
    WORD first = 0;
    WORD second = 0; // 0: a one-child rule
    BYTE firstKeyBit = 0;
    BYTE secondKeyBit = 0;
    BYTE flags = 0;
    BYTE lowestStartWord = 0;
    ConstraintTriplet firstConstraints{};
    ConstraintTriplet secondConstraints{};
    ConstraintTriplet outputConstraints{};
    std::vector<WORD> program;
    SHORT preference = 0;
};

// A rule of a result from one child or two, the other fields to be filled in.
inline RuleSpec Rule(WORD result, WORD first, WORD second = 0)
{
    RuleSpec rule;
    rule.result = result;
    rule.first = first;
    rule.second = second;
    return rule;
}

// A fully ambiguous grammar over some categories: a rule for every pair of adjacent
// constituents and every result, with preferences spread over five steps.
inline std::vector<RuleSpec> AmbiguousRules(const std::vector<WORD>& categories)
{
    std::vector<RuleSpec> rules;
    for (std::size_t left = 0; left < categories.size(); ++left)
        for (std::size_t right = 0; right < categories.size(); ++right)
            for (std::size_t result = 0; result < categories.size(); ++result) {
                RuleSpec rule = Rule(categories[result], categories[left], categories[right]);
                rule.preference = static_cast<SHORT>(-512 * ((left + 2 * right + 3 * result) % 5));
                rules.push_back(rule);
            }
    return rules;
}

class FixtureGrammar {
public:
    explicit FixtureGrammar(const std::vector<RuleSpec>& specs)
    {
        std::map<WORD, std::vector<std::size_t>> byKey;
        for (std::size_t i = 0; i < specs.size(); ++i)
            byKey[static_cast<WORD>(specs[i].first * 2 + specs[i].firstKeyBit)].push_back(i);
        WORD highest = 0;
        for (const RuleSpec& spec : specs)
            highest = std::max({highest, spec.first, spec.second, spec.result});
        index_.resize(highest + 1u);
        numbers_.resize(specs.size());
        rules_.resize(1);
        grammarRules_.resize(1);
        rightKeys_ = {{kEndOfRightKeys, 0}};
        programs_ = {0, 0, 0, 0};
        for (auto& [key, members] : byKey) {
            AnalysisRuleIndex& record = index_[key / 2];
            if ((key & 1) == 0 || record.oneChildBit0 + record.twoChildBit0 == 0)
                record.firstRule = static_cast<WORD>(rules_.size());
            std::stable_sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
                return RightKey(specs[a]) < RightKey(specs[b]);
            });
            WORD one = 0;
            WORD two = 0;
            for (std::size_t i : members)
                if (specs[i].second == 0) {
                    Add(specs, i);
                    ++one;
                }
            const auto listStart = static_cast<WORD>(rightKeys_.size());
            for (std::size_t i : members)
                if (specs[i].second != 0) {
                    Add(specs, i);
                    ++two;
                    if (rightKeys_.size() > listStart && rightKeys_.back().key == RightKey(specs[i]))
                        ++rightKeys_.back().count;
                    else
                        rightKeys_.push_back({RightKey(specs[i]), 1});
                }
            if (two != 0)
                rightKeys_.push_back({kEndOfRightKeys, 0});
            const bool bit = key & 1;
            (bit ? record.oneChildBit1 : record.oneChildBit0) = one;
            (bit ? record.twoChildBit1 : record.twoChildBit0) = two;
            record.rightKeys[bit ? 1 : 0] = two != 0 ? listStart : 0;
        }
    }

    // The rule number an entry of the list got.
    WORD NumberOf(std::size_t spec) const { return numbers_.at(spec); }

    // Puts the rule tables into a set.
    void Into(GrammarTableSet& set) const
    {
        set.analysisRules = rules_;
        set.analysisRuleIndex = index_;
        set.rightKeyLists = rightKeys_;
        set.programPool = programs_;
        set.grammarRules = grammarRules_;
    }

    std::vector<AnalysisRuleRecord>& Rules() { return rules_; }
    std::vector<AnalysisRuleIndex>& Index() { return index_; }
    std::vector<RightKeyPair>& RightKeyLists() { return rightKeys_; }

private:
    static WORD RightKey(const RuleSpec& spec) { return static_cast<WORD>(spec.second * 2 + spec.secondKeyBit); }

    void Add(const std::vector<RuleSpec>& specs, std::size_t i)
    {
        const RuleSpec& spec = specs[i];
        AnalysisRuleRecord rule;
        rule.flags = spec.flags;
        rule.lowestStartWord = spec.lowestStartWord;
        rule.result = spec.result;
        rule.firstChild = spec.first;
        rule.secondChild = spec.second;
        rule.outputConstraints = spec.outputConstraints;
        rule.firstConstraints = spec.firstConstraints;
        rule.secondConstraints = spec.secondConstraints;
        rule.grammarRule = static_cast<WORD>(grammarRules_.size());
        rule.programLength = static_cast<WORD>(spec.program.size());
        rule.programStart = static_cast<WORD>(programs_.size() / 4);
        rule.weight = 1.0f;
        programs_.insert(programs_.end(), spec.program.begin(), spec.program.end());
        programs_.resize((programs_.size() + 3) / 4 * 4);
        GrammarRule grammarRule;
        grammarRule.grammarLine = static_cast<WORD>(grammarRules_.size());
        grammarRule.score = spec.preference;
        grammarRules_.push_back(grammarRule);
        numbers_[i] = static_cast<WORD>(rules_.size());
        rules_.push_back(rule);
    }

    std::vector<AnalysisRuleRecord> rules_;
    std::vector<AnalysisRuleIndex> index_;
    std::vector<RightKeyPair> rightKeys_;
    std::vector<WORD> programs_;
    std::vector<GrammarRule> grammarRules_;
    std::vector<WORD> numbers_;
};

} // namespace enja::test
