#include "engine/enja/core/transfer/PatternRuleIndex.h"

#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>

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

// By trigger, how many rules name it.
std::vector<std::size_t> RulesNaming(std::span<const PatternRule> rules)
{
    std::vector<std::size_t> namedBy(kTriggerCount);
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
// fewest rules name, the earliest among equals; 0 for a rule that names none. None for a
// rule naming a trigger past the set: no sentence holds it, so the rule never runs.
std::optional<WORD> KeyOf(const PatternRule& rule, const std::vector<std::size_t>& namedBy)
{
    WORD key = 0;
    for (const WORD id : rule.triggers) {
        if (id == 0)
            break;
        if (id >= kTriggerCount)
            return std::nullopt;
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

PatternRuleIndex::PatternRuleIndex(std::span<const PatternRule> rules) : byKey_(kTriggerCount)
{
    const std::vector<std::size_t> namedBy = RulesNaming(rules);
    for (std::size_t number = 0; number < rules.size(); ++number) {
        const std::optional<WORD> key = KeyOf(rules[number], namedBy);
        if (!key)
            continue;
        if (*key == 0)
            untriggered_.push_back(static_cast<std::uint32_t>(number));
        else {
            byKey_[*key].push_back(static_cast<std::uint32_t>(number));
            keys_[*key / 32] |= 1u << (*key % 32);
        }
    }
    for (std::size_t word = 0; word < keys_.size(); ++word)
        if (keys_[word] != 0)
            keyWords_.push_back(static_cast<std::uint16_t>(word));
}

void PatternRuleIndex::Offered(const TriggerSet& triggers, std::size_t from, std::size_t end,
                               RuleNumberSet& numbers) const
{
    numbers.Reset(end);
    AddRange(untriggered_, from, end, numbers);
    for (const std::uint16_t word : keyWords_)
        for (DWORD bits = triggers[word] & keys_[word]; bits != 0; bits &= bits - 1)
            AddOfKey(word, std::countr_zero(bits), from, end, numbers);
}

void PatternRuleIndex::AddOffered(const TriggerSet& triggers, TriggerSet& seen, std::size_t from, std::size_t end,
                                  RuleNumberSet& numbers) const
{
    for (const std::uint16_t word : keyWords_) {
        for (DWORD bits = triggers[word] & ~seen[word] & keys_[word]; bits != 0; bits &= bits - 1)
            AddOfKey(word, std::countr_zero(bits), from, end, numbers);
        seen[word] |= triggers[word] & keys_[word];
    }
}

void PatternRuleIndex::AddOfKey(std::size_t word, int bit, std::size_t from, std::size_t end,
                                RuleNumberSet& numbers) const
{
    AddRange(byKey_[word * 32 + static_cast<std::size_t>(bit)], from, end, numbers);
}

const PatternRuleIndex& InstalledPatternRuleIndex()
{
    return KeptForInstalledTables<PatternRuleIndex>(
        [] { return std::make_unique<PatternRuleIndex>(GrammarTables().patternRules); });
}

} // namespace enja
