// Output of a conversion: writes into a fixed buffer, never past its end, and counts every
// unit the whole output needs so a caller can size a buffer or detect one that is too small.
#pragma once

#include <cstddef>

namespace text::codecs {

template <typename Unit>
class UnitWriter {
public:
    // A writer with a null buffer only counts.
    UnitWriter(Unit* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    void Put(Unit unit)
    {
        if (count_ < capacity_)
            buffer_[count_] = unit;
        ++count_;
    }

    std::size_t Count() const { return count_; }
    // True when the output did not fit a buffer; a writer that only counts never overflows.
    bool Overflowed() const { return buffer_ && count_ > capacity_; }

private:
    Unit* buffer_;
    std::size_t capacity_;
    std::size_t count_ = 0;
};

} // namespace text::codecs
