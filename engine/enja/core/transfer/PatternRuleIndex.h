// The pattern rules by one trigger each names, its key: the one that the fewest rules name,
// so the one least likely to be in a sentence. A rule runs only when all its triggers are
// in the sentence, so the rules worth testing are those whose key is there and those that
// name none; the index offers them as a set of rule numbers, read in ascending order,
// without visiting the others.
#pragma once

#include "engine/enja/core/transfer/PatternActions.h"
#include "engine/enja/tables/PatternRecords.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace enja {

// Rule numbers below a bound, one bit each.
class RuleNumberSet {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Empty, for numbers below the bound.
    void Reset(std::size_t bound);
    // A number at or past the bound is left out. In line, as NextFrom: the rule loop of
    // every sentence adds and reads its numbers one by one.
    void Add(std::size_t number)
    {
        if (number < bound_)
            words_[number / kWordBits] |= std::uint64_t{1} << (number % kWordBits);
    }
    // The least number of the set not below `from`; kNone when there is none.
    std::size_t NextFrom(std::size_t from) const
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

private:
    static constexpr std::size_t kWordBits = 64;

    std::size_t bound_ = 0;
    std::vector<std::uint64_t> words_;
};

class PatternRuleIndex {
public:
    explicit PatternRuleIndex(std::span<const PatternRule> rules);

    // The numbers from `from` up to `end` (excluded) of the rules that name no trigger or
    // whose key is in the set, in place of numbers' content.
    void Offered(const TriggerSet& triggers, std::size_t from, std::size_t end, RuleNumberSet& numbers) const;
    // Adds to numbers those from `from` up to `end` of the rules whose key is in the set
    // but not among the seen triggers, and marks those keys seen.
    void AddOffered(const TriggerSet& triggers, TriggerSet& seen, std::size_t from, std::size_t end,
                    RuleNumberSet& numbers) const;

private:
    // Adds the rules of [from, end) of a key.
    void AddOfKey(std::size_t key, std::size_t from, std::size_t end, RuleNumberSet& numbers) const;

    // The triggers that are some rule's key, and the words of the set that hold any.
    TriggerSet keys_{};
    std::vector<std::uint16_t> keyWords_;
    // The rules by key, ascending within a key, in one list: key k's rules are those from
    // keyStart_[k] up to keyStart_[k + 1]; key 0's are the rules that name no trigger.
    std::vector<std::uint32_t> keyStart_;
    std::vector<std::uint32_t> keyed_;
};

// The index of the installed tables' pattern rules, made once per installation on each
// thread.
const PatternRuleIndex& InstalledPatternRuleIndex();

} // namespace enja
