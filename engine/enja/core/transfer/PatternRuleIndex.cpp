#include "engine/enja/core/transfer/PatternRuleIndex.h"

#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace enja {

namespace {

constexpr std::size_t kTriggerCount = kTriggerSetWords * 32;

constexpr std::size_t kWordBits = 64;

// The rules of [from, end) in an ascending list, added.
void AddRange(const std::vector<std::uint32_t>& list, std::size_t from, std::size_t end, RuleNumberSet& numbers)
{
    for (auto at = std::lower_bound(list.begin(), list.end(), from); at != list.end() && *at < end; ++at)
        numbers.Add(*at);
}

} // namespace

void RuleNumberSet::Reset(std::size_t bound)
{
    bound_ = bound;
    words_.assign((bound + kWordBits - 1) / kWordBits, 0);
}

void RuleNumberSet::Add(std::size_t number)
{
    if (number < bound_)
        words_[number / kWordBits] |= std::uint64_t{1} << (number % kWordBits);
}

std::size_t RuleNumberSet::NextFrom(std::size_t from) const
{
    if (from >= bound_)
        return kNone;
    std::size_t word = from / kWordBits;
    std::uint64_t bits = words_[word] & (~std::uint64_t{0} << (from % kWordBits));
    while (bits == 0) {
        if (++word == words_.size())
            return kNone;
        bits = words_[word];
    }
    return word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits));
}

PatternRuleIndex::PatternRuleIndex(std::span<const PatternRule> rules) : byTrigger_(kTriggerCount)
{
    for (std::size_t number = 0; number < rules.size(); ++number) {
        const WORD first = rules[number].triggers[0];
        if (first == 0)
            untriggered_.push_back(static_cast<std::uint32_t>(number));
        else if (first < kTriggerCount) {
            byTrigger_[first].push_back(static_cast<std::uint32_t>(number));
            firstTriggers_[first / 32] |= 1u << (first % 32);
        }
        // A trigger past the set is never in a sentence: its rules are never offered.
    }
}

void PatternRuleIndex::Offered(const TriggerSet& triggers, std::size_t from, std::size_t end,
                               RuleNumberSet& numbers) const
{
    numbers.Reset(end);
    AddRange(untriggered_, from, end, numbers);
    AddOfTriggers(triggers, from, end, numbers);
}

void PatternRuleIndex::AddOffered(const TriggerSet& added, std::size_t from, std::size_t end,
                                  RuleNumberSet& numbers) const
{
    AddOfTriggers(added, from, end, numbers);
}

void PatternRuleIndex::AddOfTriggers(const TriggerSet& triggers, std::size_t from, std::size_t end,
                                     RuleNumberSet& numbers) const
{
    for (std::size_t word = 0; word < triggers.size(); ++word)
        for (DWORD bits = triggers[word] & firstTriggers_[word]; bits != 0; bits &= bits - 1) {
            const std::size_t trigger = word * 32 + static_cast<std::size_t>(std::countr_zero(bits));
            AddRange(byTrigger_[trigger], from, end, numbers);
        }
}

const PatternRuleIndex& InstalledPatternRuleIndex()
{
    return KeptForInstalledTables<PatternRuleIndex>(
        [] { return std::make_unique<PatternRuleIndex>(GrammarTables().patternRules); });
}

} // namespace enja
