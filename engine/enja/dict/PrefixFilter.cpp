/*
 * Sizes the bit table and sets two bits per prefix, the same two that MayHold tests.
 */
#include "engine/enja/dict/PrefixFilter.h"

#include <algorithm>
#include <bit>

namespace enja {

namespace {

constexpr std::size_t kBitsPerPrefix = 8;

} // namespace

PrefixFilter::PrefixFilter(std::size_t count)
{
    // A power of two lets bitMask_ pick a bit: 100 prefixes ask for 800 bits and get 1024.
    const std::uint64_t bits = std::bit_ceil(std::max<std::uint64_t>(64, count * kBitsPerPrefix));
    words_.assign(bits / 64, 0);
    bitMask_ = bits - 1;
}

void PrefixFilter::Add(std::uint64_t prefix)
{
    if (words_.empty())
        return;
    const Bits bits = BitsOf(prefix);
    words_[bits.first / 64] |= std::uint64_t{1} << (bits.first % 64);
    words_[bits.second / 64] |= std::uint64_t{1} << (bits.second % 64);
}

} // namespace enja
