/*
 * Copies a reading's feature sets and picks the entry it refers to, keeping no state of its own.
 */
#include "engine/enja/core/prepare/ReadingLinks.h"

#include <algorithm>

namespace enja {

FeatureSets GetFeatureSets(const FinePOS_EX& reading)
{
    FeatureSets sets{};
    const std::optional<SemanticSlots> slots = reading.GetFirstParaphraseSlots();
    if (slots)
        std::copy(slots->begin(), slots->end(), sets.begin());
    return sets;
}

Entry_EX GetLinkedEntry(const FinePOS_EX& reading)
{
    // Goes one step only: the leader's own mark bit is not consulted.
    if (reading.GetMarkBit())
        return reading.GetCFLeader().GetEntry();
    return reading.GetEntry();
}

} // namespace enja
