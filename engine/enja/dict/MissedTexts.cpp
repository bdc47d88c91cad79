/*
 * Remembers failed look-ups in a hash table with linear probing, whose slots point into one shared
 * character buffer. Add keeps at least half of the slots free, which is what lets the probing in
 * SlotOf come to an end.
 */
#include "engine/enja/dict/MissedTexts.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace enja {

std::optional<bool> MissedTexts::Find(std::string_view text) const
{
    // Before the first Add there are no slots, and SlotOf must not be called.
    if (size_ == 0 || text.empty())
        return std::nullopt;
    const Slot& slot = slots_[SlotOf(text)];
    if (slot.length == 0)
        return std::nullopt;
    return slot.maybeLonger != 0;
}

void MissedTexts::Add(std::string_view text, bool maybeLonger)
{
    constexpr std::size_t kMostBytes = std::numeric_limits<std::uint32_t>::max();
    constexpr std::size_t kLongest = std::numeric_limits<std::int32_t>::max();
    if (text.empty() || text.size() > kLongest || text.size() > kMostBytes - texts_.size())
        return;
    if (size_ >= kMostTexts)
        Clear();
    // Must come before the slot is chosen, as growing moves the slots. With 64 slots, the 33rd
    // text causes the growth.
    if ((size_ + 1) * 2 > slots_.size())
        Grow();
    Slot& slot = slots_[SlotOf(text)];
    // A text kept already retains its first maybeLonger.
    if (slot.length != 0)
        return;
    slot.offset = static_cast<std::uint32_t>(texts_.size());
    slot.length = static_cast<std::uint32_t>(text.size());
    slot.maybeLonger = maybeLonger ? 1 : 0;
    texts_ += text;
    ++size_;
}

void MissedTexts::Clear()
{
    texts_.clear();
    slots_.assign(slots_.size(), Slot{});
    size_ = 0;
}

std::size_t MissedTexts::SlotOf(std::string_view text) const
{
    // Works as a remainder because the slot count is a power of two: 64, then doubled.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::hash<std::string_view>()(text) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.length == 0 || TextOf(slot) == text)
            return i;
    }
}

void MissedTexts::Grow()
{
    std::vector<Slot> old(std::max(kFirstSlots, slots_.size() * 2));
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.length != 0)
            slots_[SlotOf(TextOf(slot))] = slot;
}

} // namespace enja
