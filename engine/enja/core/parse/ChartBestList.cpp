/*
 * Keeps scored entries in falling order in a fixed array: Reset sets the room, and Insert finds
 * the place by score, picks the slot to give up and shifts what lies between.
 */
#include "engine/enja/core/parse/ChartBestList.h"

#include <algorithm>

namespace enja {

namespace {

constexpr BYTE kEntryFlagBits = 0x90; // bits 4 and 7 of a head's flags tell entries apart

} // namespace

void ChartBestList::Reset(int width)
{
    width_ = std::clamp(width, 0, kMaxWidth);
    count_ = 0;
}

std::size_t ChartBestList::FindSameEntry(std::size_t from, WORD key, const ChartDerivation& head) const
{
    for (std::size_t i = from; i < count_; ++i) {
        const ChartBestElement& e = elements_[i];
        if (e.key == key && (e.head.flags & kEntryFlagBits) == (head.flags & kEntryFlagBits) &&
            e.head.vectorOffset == head.vectorOffset)
            return i;
    }
    return count_;
}

void ChartBestList::Insert(float score, WORD key, const ChartDerivation& head, bool dedup)
{
    if (!Ranks(key))
        return;
    const auto end = elements_.begin() + static_cast<std::ptrdiff_t>(count_);
    const auto place = static_cast<std::size_t>(
        std::find_if(elements_.begin(), end, [score](const ChartBestElement& e) { return e.score < score; }) -
        elements_.begin());
    if (place >= static_cast<std::size_t>(width_))
        return;
    // The search starts at the place, so an equal entry that already scores at least as high stays
    // where it is.
    std::size_t last = dedup ? FindSameEntry(place, key, head) : count_;
    if (last == count_) {
        if (count_ < static_cast<std::size_t>(width_))
            ++count_;
        last = count_ - 1;
    }
    // Shifts [place, last) down by one over the slot given up: with width 3 and scores 9, 7, 5, an
    // 8 without dedup gives 9, 8, 7.
    std::copy_backward(elements_.begin() + place, elements_.begin() + last, elements_.begin() + last + 1);
    elements_[place] = {score, key, head};
}

} // namespace enja
