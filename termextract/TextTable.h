// A table of values found by their texts, for the many short texts of one run: the texts sit
// one after another in a single store and an open-addressed hash index finds them, so that a
// new text makes no allocation of its own and clearing the table frees a few blocks only.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace termextract {

template <class Value>
class TextTable {
public:
    // The value of `text`, made by default when the table does not hold the text yet; valid
    // until the next Insert or Clear.
    Value& Insert(std::u16string_view text)
    {
        if (2 * (items_.size() + 1) > slots_.size())
            Grow();
        const std::size_t hash = Hash(text);
        const std::size_t place = PlaceOf(text, hash);
        if (slots_[place] == 0) {
            items_.push_back({texts_.size(), text.size(), hash, Value()});
            texts_ += text;
            slots_[place] = items_.size();
        }
        return items_[slots_[place] - 1].value;
    }

    // The value of `text`; null when the table does not hold it.
    const Value* Find(std::u16string_view text) const
    {
        if (slots_.empty())
            return nullptr;
        const std::size_t slot = slots_[PlaceOf(text, Hash(text))];
        return slot == 0 ? nullptr : &items_[slot - 1].value;
    }

    void Clear()
    {
        items_.clear();
        slots_.clear();
        texts_.clear();
    }

    // The texts and values in the order they were added.
    std::size_t Size() const { return items_.size(); }
    std::u16string_view TextAt(std::size_t i) const { return {texts_.data() + items_[i].textStart, items_[i].textLength}; }
    const Value& ValueAt(std::size_t i) const { return items_[i].value; }

private:
    struct Item {
        std::size_t textStart;
        std::size_t textLength;
        std::size_t hash;
        Value value;
    };

    static constexpr std::size_t kFirstSlots = 1024;

    static std::size_t Hash(std::u16string_view text) { return std::hash<std::u16string_view>{}(text); }

    // The place of the slot that holds `text`, or of the free slot where it belongs.
    std::size_t PlaceOf(std::u16string_view text, std::size_t hash) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
            const std::size_t slot = slots_[place];
            if (slot == 0 || (items_[slot - 1].hash == hash && TextAt(slot - 1) == text))
                return place;
        }
    }

    // The index stays at most half full, so that a search meets a free slot soon; its
    // length is a power of two.
    void Grow()
    {
        slots_.assign(std::bit_ceil(std::max(kFirstSlots, 4 * items_.size())), 0);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            std::size_t place = items_[i].hash & mask;
            while (slots_[place] != 0)
                place = (place + 1) & mask;
            slots_[place] = i + 1;
        }
    }

    std::vector<Item> items_;
    // Each slot holds an item's index plus one, or 0 when free.
    std::vector<std::size_t> slots_;
    std::u16string texts_;
};

} // namespace termextract
