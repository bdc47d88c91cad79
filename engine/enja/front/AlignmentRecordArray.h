// A growable array of fixed-size records that the engine server's translation-memory code
// uses to align the tokens of source and target strings. The records mean nothing to the
// array; its growth rule is its own: up to 160 records it grows to exactly the size asked
// for, beyond that by a tenth more.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace enja {

template <class Record>
class AlignmentRecordArray {
    static_assert(std::is_trivially_copyable_v<Record>, "alignment records are plain data");

public:
    std::uint32_t Count() const { return count_; }
    std::uint32_t Capacity() const { return capacity_; }
    Record& operator[](std::uint32_t index) { return block_[index]; }
    const Record& operator[](std::uint32_t index) const { return block_[index]; }

    // Makes the count n; new records are copies of fill.
    void SetSize(std::uint32_t n, const Record& fill)
    {
        if (n > capacity_)
            SetCapacity(n <= 160 ? n : static_cast<std::uint32_t>(n * 1.1));
        std::fill(block_.get() + std::min(count_, n), block_.get() + n, fill);
        count_ = n;
    }

    // A block of exactly n records, keeping the first ones; the count is not changed, so a
    // caller never asks for less than the count.
    void SetCapacity(std::uint32_t n)
    {
        if (n == capacity_)
            return;
        std::unique_ptr<Record[]> block;
        if (n != 0) {
            block = std::make_unique<Record[]>(n);
            std::copy_n(block_.get(), std::min(count_, n), block.get());
        }
        block_ = std::move(block);
        capacity_ = n;
    }

private:
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = 0;
    std::unique_ptr<Record[]> block_;
};

} // namespace enja
