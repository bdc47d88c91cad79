#include "termextract/TermCounts.h"

#include <algorithm>

namespace termextract {

void TermCounts::Count(int words, std::u16string_view text, int offset)
{
    CountedRun& run = tables_[Index(words)].Insert(text);
    if (run.count < CountedRun::kOffsetsHeld) {
        run.firstOffsets[static_cast<std::size_t>(run.count++)] = offset;
        return;
    }
    const std::size_t occurrence = occurrences_.size();
    occurrences_.push_back({offset, 0});
    if (run.count == CountedRun::kOffsetsHeld)
        run.firstOccurrence = occurrence;
    else
        occurrences_[run.lastOccurrence].next = occurrence;
    run.lastOccurrence = occurrence;
    ++run.count;
}

void TermCounts::Clear()
{
    for (TextTable<CountedRun>& table : tables_)
        table.Clear();
    occurrences_.clear();
}

namespace {

// Words hold no U+0000, so comparing these numbers orders texts as comparing their first
// four units does, a text before the longer ones it begins.
std::uint64_t LeadingUnits(std::u16string_view text)
{
    std::uint64_t units = 0;
    for (std::size_t i = 0; i < 4; ++i)
        units = (units << 16) | (i < text.size() ? text[i] : 0U);
    return units;
}

} // namespace

std::vector<OrderedRun> TermCounts::Ordered(int words) const
{
    const TextTable<CountedRun>& table = tables_[Index(words)];
    std::vector<OrderedRun> ordered;
    ordered.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i)
        ordered.push_back({table.TextAt(i), &table.ValueAt(i), LeadingUnits(table.TextAt(i))});
    // Comparing the leading units first reads a text only where they are the same.
    std::sort(ordered.begin(), ordered.end(), [](const OrderedRun& a, const OrderedRun& b) {
        return a.leadingUnits != b.leadingUnits ? a.leadingUnits < b.leadingUnits : a.text < b.text;
    });
    return ordered;
}

std::vector<int> TermCounts::OffsetsOf(const CountedRun& run) const
{
    std::vector<int> offsets;
    offsets.reserve(static_cast<std::size_t>(run.count));
    const int held = std::min(run.count, CountedRun::kOffsetsHeld);
    offsets.assign(run.firstOffsets.begin(), run.firstOffsets.begin() + held);
    std::size_t at = run.firstOccurrence;
    for (int i = held; i < run.count; ++i) {
        offsets.push_back(occurrences_[at].offset);
        at = occurrences_[at].next;
    }
    return offsets;
}

} // namespace termextract
