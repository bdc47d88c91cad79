/*
 * Compares the flag counts of two selections by the state a check box would show, not by the raw
 * numbers.
 */
#include "editor/document/SelectionFlagCounts.h"

namespace editor {

namespace {

enum class Share { none, all, some };

Share ShareOf(std::uint32_t count, std::uint32_t total)
{
    // Zero is tested first, so 0 of 0 is none, not all.
    return count == 0 ? Share::none : count == total ? Share::all : Share::some;
}

} // namespace

std::array<std::uint32_t, 8> SelectionFlagCounts::Counts() const
{
    return {locked, useSource, machineTranslated, postEdited, bookmarked, needsTranslation, sourceChanged, manualEnd};
}

bool CountsDiffer(const SelectionFlagCounts& a, const SelectionFlagCounts& b)
{
    if (a.total != b.total)
        return true;
    const auto first = a.Counts();
    const auto second = b.Counts();
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Of 5 sentences, counts of 2 and 3 are both some and do not differ.
        if (ShareOf(first[i], a.total) != ShareOf(second[i], b.total))
            return true;
    }
    return false;
}

} // namespace editor
