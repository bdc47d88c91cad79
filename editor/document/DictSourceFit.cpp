/*
 * Drops the dictionary entries whose word ranges do not fit a sentence's two texts, testing source
 * ranges against the source length and target ranges against the translation length.
 */
#include "editor/document/DictSourceFit.h"

#include <algorithm>
#include <cstdint>

namespace editor {

namespace {

bool RangesFit(const std::vector<client::TextRange>& ranges, std::size_t length)
{
    return std::all_of(ranges.begin(), ranges.end(), [length](const client::TextRange& range) {
        // The sum is formed in 64 bits so that 32-bit values cannot wrap. In a text of 10, start 8
        // with length 2 fits and length 3 does not; an empty range at 10 fits.
        return range.start <= length && std::uint64_t{range.start} + range.length <= length;
    });
}

} // namespace

void RemoveDictSourcesOutsideTexts(std::u16string_view source, std::u16string_view translation,
                                   std::vector<client::DictSourceEntry>& entries)
{
    std::erase_if(entries, [&](const client::DictSourceEntry& entry) {
        return !RangesFit(entry.SourceRanges(), source.size()) || !RangesFit(entry.TargetRanges(), translation.size());
    });
}

} // namespace editor
