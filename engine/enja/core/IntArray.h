// A small array of 32-bit integers with its own growth rule, for index lists of the
// transfer pattern matcher and the engine server's translation memory: it grows to the
// size asked for plus 16 up to 160 elements, and by a tenth more beyond.
#pragma once

#include <cstdint>
#include <memory>

namespace enja {

class IntArray {
public:
    std::uint32_t Count() const { return count_; }
    std::uint32_t Capacity() const { return capacity_; }
    std::int32_t& operator[](std::uint32_t index) { return elements_[index]; }
    std::int32_t operator[](std::uint32_t index) const { return elements_[index]; }

    // Makes the count n; new elements get fill. A smaller n keeps the capacity.
    void Resize(std::uint32_t n, std::int32_t fill);

private:
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = 0;
    std::unique_ptr<std::int32_t[]> elements_;
};

} // namespace enja
