#include "engine/enja/core/transfer/PatternRuleIndex.h"

#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <bit>

namespace enja {

namespace {

constexpr std::size_t kTriggerCount = kTriggerSetWords * 32;

// The rules of [from, end) in an ascending list, appended.
void AppendRange(const std::vector<std::uint32_t>& list, std::size_t from, std::size_t end,
                 std::vector<std::uint32_t>& numbers)
{
    const auto first = std::lower_bound(list.begin(), list.end(), from);
    const auto last = std::lower_bound(first, list.end(), end);
    numbers.insert(numbers.end(), first, last);
}

} // namespace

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
                               std::vector<std::uint32_t>& numbers) const
{
    numbers.clear();
    AppendRange(untriggered_, from, end, numbers);
    AppendOfTriggers(triggers, from, end, numbers);
    std::sort(numbers.begin(), numbers.end());
}

void PatternRuleIndex::AddOffered(const TriggerSet& added, std::size_t from, std::size_t end,
                                  std::vector<std::uint32_t>& numbers) const
{
    const auto kept = static_cast<std::ptrdiff_t>(numbers.size());
    AppendOfTriggers(added, from, end, numbers);
    std::sort(numbers.begin() + kept, numbers.end());
    std::inplace_merge(numbers.begin(), numbers.begin() + kept, numbers.end());
}

void PatternRuleIndex::AppendOfTriggers(const TriggerSet& triggers, std::size_t from, std::size_t end,
                                        std::vector<std::uint32_t>& numbers) const
{
    for (std::size_t word = 0; word < triggers.size(); ++word)
        for (DWORD bits = triggers[word] & firstTriggers_[word]; bits != 0; bits &= bits - 1) {
            const std::size_t trigger = word * 32 + static_cast<std::size_t>(std::countr_zero(bits));
            AppendRange(byTrigger_[trigger], from, end, numbers);
        }
}

const PatternRuleIndex& InstalledPatternRuleIndex()
{
    struct Kept {
        std::uint64_t generation = 0;
        const PatternRule* rules = nullptr;
        std::size_t count = 0;
        std::unique_ptr<PatternRuleIndex> index;
    };
    thread_local Kept kept;
    const std::uint64_t generation = GrammarTablesGeneration();
    const std::span<const PatternRule> rules = GrammarTables().patternRules;
    if (!kept.index || kept.generation != generation || kept.rules != rules.data() || kept.count != rules.size()) {
        kept.index = std::make_unique<PatternRuleIndex>(rules);
        kept.generation = generation;
        kept.rules = rules.data();
        kept.count = rules.size();
    }
    return *kept.index;
}

} // namespace enja
