/*
 * Moves stored ranges when characters are inserted into or removed from their text. One function
 * works out the change for a single range, and the derived adjusters apply it to the ranges of
 * their lists, which the caller owns and must keep alive.
 */
#include "common/services/TextOffsetAdjuster.h"

#include "common/services/DictSourceEntry.h"

namespace client {

void AdjustRangeForInsertion(TextRange& range, std::uint32_t offset, std::uint32_t count, bool growAtStart)
{
    // For start 5 and length 3, two characters inserted at 6 make the length 5, at 8, the range's
    // end, they change nothing, and a removal at 6 makes it 2.
    if (range.start < offset) {
        if (range.start + range.length > offset)
            range.length += count;
        return;
    }
    if (growAtStart && range.start < offset + count)
        range.length += count;
    else
        range.start += count;
}

void TextOffsetAdjuster::AdjustForInsertion(std::uint32_t, std::uint32_t, bool) {}

void TextOffsetAdjuster_TextRange::AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool growAtStart)
{
    for (std::size_t i = 0; i < count_; ++i)
        AdjustRangeForInsertion(first_[i], offset, count, growAtStart);
}

void TextOffsetAdjuster_PosSetting::AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool growAtStart)
{
    for (POSSettingEntry& setting : settings_)
        AdjustRangeForInsertion(setting.range, offset, count, growAtStart);
}

void TextOffsetAdjuster_DictSourceInfo::AdjustForInsertion(std::uint32_t offset, std::uint32_t count,
                                                           bool growAtStart)
{
    for (DictSourceEntry& entry : entries_)
        for (TextRange& range : sourceSide_ ? entry.SourceRanges() : entry.TargetRanges())
            AdjustRangeForInsertion(range, offset, count, growAtStart);
}

} // namespace client
