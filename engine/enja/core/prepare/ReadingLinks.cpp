#include "engine/enja/core/prepare/ReadingLinks.h"

#include <algorithm>

namespace enja {

FeatureSets GetFeatureSets(const FinePOS_EX& reading)
{
    FeatureSets sets{};
    auto paraphrases = reading.GetParaphrases();
    if (paraphrases.AtEnd())
        return sets;
    const SemanticSlots slots = paraphrases.Current().GetSemanticSlots();
    std::copy(slots.begin(), slots.end(), sets.begin());
    return sets;
}

Entry_EX GetLinkedEntry(const FinePOS_EX& reading)
{
    if (reading.GetMarkBit())
        return reading.GetCFLeader().GetEntry();
    return reading.GetEntry();
}

} // namespace enja
