#include "engine/enja/dict/PrefixFilter.h"

#include <algorithm>
#include <bit>

namespace enja {

namespace {

constexpr std::size_t kBitsPerPrefix = 8;

} // namespace

PrefixFilter::PrefixFilter(std::size_t count)
{
    const std::uint64_t bits = std::bit_ceil(std::max<std::uint64_t>(64, count * kBitsPerPrefix));
    words_.assign(bits / 64, 0);
    bitMask_ = bits - 1;
}

// The finaliser of splitmix64: every bit of the prefix reaches every bit of the result.
PrefixFilter::Bits PrefixFilter::BitsOf(std::uint64_t prefix) const
{
    std::uint64_t z = prefix;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return {z & bitMask_, (z >> 32) & bitMask_};
}

void PrefixFilter::Add(std::uint64_t prefix)
{
    if (words_.empty())
        return;
    const Bits bits = BitsOf(prefix);
    words_[bits.first / 64] |= std::uint64_t{1} << (bits.first % 64);
    words_[bits.second / 64] |= std::uint64_t{1} << (bits.second % 64);
}

bool PrefixFilter::MayHold(std::uint64_t prefix) const
{
    if (words_.empty())
        return true;
    const Bits bits = BitsOf(prefix);
    return Test(bits.first) && Test(bits.second);
}

} // namespace enja
