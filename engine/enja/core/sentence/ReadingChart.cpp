/*
 * Manages the storage behind the chart's cells and its table of readings. A cell keeps the slots
 * past its count zeroed, which is why Append can hand one out without clearing it. Allocate has to
 * come first for a sentence; leaf items then name their readings by the index that AddReading
 * returns.
 */
#include "engine/enja/core/sentence/ReadingChart.h"

#include "engine/enja/core/shared/CoreExceptions.h"

#include <algorithm>
#include <limits>

namespace enja {

ChartItem& ChartCell::Append()
{
    if (count_ == std::numeric_limits<WORD>::max())
        throw HitLimitException();
    // The sum is worked out wider than a WORD and capped, as 65,520 + 30 would wrap to 14. Growing
    // moves the items, so references from earlier Append calls no longer hold.
    if (count_ == capacity_)
        Resize(static_cast<WORD>(std::min<unsigned>(capacity_ + kGrowth, std::numeric_limits<WORD>::max())));
    return items_[count_++];
}

void ChartCell::Resize(WORD capacity)
{
    auto items = std::make_unique<ChartItem[]>(capacity);
    std::copy_n(items_.get(), count_, items.get());
    items_ = std::move(items);
    capacity_ = capacity;
}

void ChartCell::RemoveAt(std::size_t i)
{
    if (i >= count_)
        return;
    std::copy(items_.get() + i + 1, items_.get() + count_, items_.get() + i);
    items_[--count_] = ChartItem{};
}

void ChartCell::Clear()
{
    preferredFixed_.reset();
    ClearItems();
}

void ChartCell::ClearItems()
{
    std::fill_n(items_.get(), count_, ChartItem{});
    count_ = 0;
}

void ChartCell::ShrinkToFit()
{
    if (count_ == capacity_)
        return;
    if (count_ == 0) {
        items_.reset();
        capacity_ = 0;
        return;
    }
    Resize(count_);
}

void ReadingChart::Allocate(std::size_t wordCount)
{
    readings_.clear();
    // Room for the readings of a usual sentence: growing the table copies every reading,
    // and a reading's copy counts a reference to its entry up and down again.
    readings_.reserve(kReadingsPerWord * wordCount);
    cells_.clear();
    // Three words need 6 cells; the span of all three has the index 3 + 2 = 5, the last one.
    cells_.resize(wordCount * (wordCount + 1) / 2);
    wordCount_ = wordCount;
}

SHORT ReadingChart::AddReading(const Reading& reading)
{
    // 32,767 is the highest index a SHORT holds, so the table takes up to 32,768 readings.
    if (readings_.size() > static_cast<std::size_t>(std::numeric_limits<SHORT>::max()))
        throw HitLimitException();
    readings_.push_back(reading);
    return static_cast<SHORT>(readings_.size() - 1);
}

} // namespace enja
