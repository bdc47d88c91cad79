/*
 * Changes the element count, moving the elements to a larger block only when the capacity is too
 * small.
 */
#include "engine/enja/core/IntArray.h"

#include <algorithm>

namespace enja {

void IntArray::Resize(std::uint32_t n, std::int32_t fill)
{
    if (n > capacity_) {
        const std::uint32_t capacity = n <= 160 ? n + 16 : static_cast<std::uint32_t>(n * 1.1);
        auto elements = std::make_unique<std::int32_t[]>(capacity);
        std::copy_n(elements_.get(), std::min(count_, capacity), elements.get());
        elements_ = std::move(elements);
        capacity_ = capacity;
    }
    // Filling starts at the old count, so slots left over from an earlier shrink are overwritten
    // too.
    if (n > count_)
        std::fill(elements_.get() + count_, elements_.get() + n, fill);
    count_ = n;
}

} // namespace enja
