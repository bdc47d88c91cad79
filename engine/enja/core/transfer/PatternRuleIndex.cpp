#include "engine/enja/core/transfer/PatternRuleIndex.h"

#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <numeric>

namespace enja {

namespace {

constexpr std::size_t kTriggerCount = kTriggerSetWords * 32;

// A rule's key when the rule never runs.
constexpr WORD kNeverRuns = 0xFFFF;
static_assert(kTriggerCount <= kNeverRuns);

// The rules of [from, end) in an ascending list, added.
void AddRange(std::span<const std::uint32_t> list, std::size_t from, std::size_t end, RuleNumberSet& numbers)
{
    // A sentence's first offer mostly starts at or before a key's first rule: no search is
    // needed then.
    auto at = list.empty() || list.front() >= from ? list.begin() : std::lower_bound(list.begin(), list.end(), from);
    for (; at != list.end() && *at < end; ++at)
        numbers.Add(*at);
}

// By trigger, how many rules name it; one count more, past the last trigger, stays 0.
std::vector<std::uint32_t> RulesNaming(std::span<const PatternRule> rules)
{
    std::vector<std::uint32_t> namedBy(kTriggerCount + 1);
    for (const PatternRule& rule : rules)
        for (const WORD id : rule.triggers) {
            if (id == 0)
                break;
            if (id < kTriggerCount)
                ++namedBy[id];
        }
    return namedBy;
}

// The trigger a rule is filed under: among those it names (up to the first 0), the one the
// fewest rules name, the earliest among equals; 0 for a rule that names none. kNeverRuns
// for a rule naming a trigger past the set: no sentence holds it.
WORD KeyOf(const PatternRule& rule, std::span<const std::uint32_t> namedBy)
{
    WORD key = 0;
    for (const WORD id : rule.triggers) {
        if (id == 0)
            break;
        if (id >= kTriggerCount)
            return kNeverRuns;
        if (key == 0 || namedBy[id] < namedBy[key])
            key = id;
    }
    return key;
}

} // namespace

void RuleNumberSet::Reset(std::size_t bound)
{
    bound_ = bound;
    words_.assign((bound + kWordBits - 1) / kWordBits, 0);
}

PatternRuleIndex::PatternRuleIndex(std::span<const PatternRule> rules) : keyStart_(RulesNaming(rules))
{
    // keyStart_ holds first how many rules name each trigger, which choose the keys, then
    // how many rules each key has, one place on, and at last where each key's rules start.
    std::vector<WORD> keys(rules.size());
    for (std::size_t number = 0; number < rules.size(); ++number)
        keys[number] = KeyOf(rules[number], keyStart_);
    std::fill(keyStart_.begin(), keyStart_.end(), 0);
    for (const WORD key : keys)
        if (key != kNeverRuns) {
            ++keyStart_[key + 1u];
            if (key != 0)
                keys_[key / 32] |= 1u << (key % 32);
        }
    std::partial_sum(keyStart_.begin(), keyStart_.end(), keyStart_.begin());
    keyed_.resize(keyStart_.back());
    // Each key's rules are placed at its start, which moves on to the next key's; moved one
    // place back, the starts are as they were.
    for (std::size_t number = 0; number < rules.size(); ++number)
        if (keys[number] != kNeverRuns)
            keyed_[keyStart_[keys[number]]++] = static_cast<std::uint32_t>(number);
    std::copy_backward(keyStart_.begin(), keyStart_.end() - 1, keyStart_.end());
    keyStart_.front() = 0;
    for (std::size_t word = 0; word < keys_.size(); ++word)
        if (keys_[word] != 0)
            keyWords_.push_back(static_cast<std::uint16_t>(word));
}

void PatternRuleIndex::Offered(const TriggerSet& triggers, std::size_t from, std::size_t end,
                               RuleNumberSet& numbers) const
{
    numbers.Reset(end);
    AddOfKey(0, from, end, numbers);
    for (const std::uint16_t word : keyWords_)
        for (DWORD bits = triggers[word] & keys_[word]; bits != 0; bits &= bits - 1)
            AddOfKey(word * 32 + static_cast<std::size_t>(std::countr_zero(bits)), from, end, numbers);
}

void PatternRuleIndex::AddOffered(const TriggerSet& triggers, TriggerSet& seen, std::size_t from, std::size_t end,
                                  RuleNumberSet& numbers) const
{
    for (const std::uint16_t word : keyWords_) {
        for (DWORD bits = triggers[word] & ~seen[word] & keys_[word]; bits != 0; bits &= bits - 1)
            AddOfKey(word * 32 + static_cast<std::size_t>(std::countr_zero(bits)), from, end, numbers);
        seen[word] |= triggers[word] & keys_[word];
    }
}

void PatternRuleIndex::AddOfKey(std::size_t key, std::size_t from, std::size_t end, RuleNumberSet& numbers) const
{
    const std::span<const std::uint32_t> rules(keyed_);
    AddRange(rules.subspan(keyStart_[key], keyStart_[key + 1] - keyStart_[key]), from, end, numbers);
}

const PatternRuleIndex& InstalledPatternRuleIndex()
{
    return KeptForInstalledTables<PatternRuleIndex>(
        [] { return std::make_unique<PatternRuleIndex>(GrammarTables().patternRules); });
}

} // namespace enja
