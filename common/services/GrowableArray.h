// A growable array of small items with the growth rule the code-type state machine was made
// with: up to 160 items the array grows to the new count plus 16, beyond that by a tenth.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace client {

template <class Item>
class GrowableArray {
public:
    std::size_t GetCount() const noexcept { return count_; }
    std::size_t GetCapacity() const noexcept { return capacity_; }

    const Item& operator[](std::size_t index) const { return items_[index]; }
    Item& operator[](std::size_t index) { return items_[index]; }

    void Add(const Item& item) { InsertAt(item, count_); }

    // Puts the item at the index, shifting later items up; at or past the count, appends it.
    void InsertAt(const Item& item, std::size_t index)
    {
        Reserve(count_ + 1);
        index = std::min(index, count_);
        std::move_backward(items_.get() + index, items_.get() + count_, items_.get() + count_ + 1);
        items_[index] = item;
        ++count_;
    }

    // Sets the count to n, filling new slots with the item.
    void SetSize(std::size_t n, const Item& item)
    {
        Reserve(n);
        std::fill(items_.get() + std::min(n, count_), items_.get() + n, item);
        count_ = n;
    }

private:
    void Reserve(std::size_t needed)
    {
        if (needed <= capacity_)
            return;
        const std::size_t capacity = needed <= 160 ? needed + 16 : needed * 11 / 10;
        auto items = std::make_unique<Item[]>(capacity);
        std::copy(items_.get(), items_.get() + count_, items.get());
        items_ = std::move(items);
        capacity_ = capacity;
    }

    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
    std::unique_ptr<Item[]> items_;
};

} // namespace client
