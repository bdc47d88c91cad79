// A set of 64-bit prefixes that tells whether it may hold one: never "no" for a prefix
// that was added, seldom "yes" for another (a Bloom filter, two bits a prefix). A compiled
// dictionary keeps one of its rows' first bytes at every length, so that a look-up of a
// text that no row begins with, most look-ups of a sentence's spans, ends before the
// search of the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace enja {

class PrefixFilter {
public:
    // An empty filter, which may hold anything.
    PrefixFilter() = default;
    // Room for about count prefixes at eight bits each.
    explicit PrefixFilter(std::size_t count);

    void Add(std::uint64_t prefix);
    // Inline: it is asked once for every look-up of a compiled dictionary.
    bool MayHold(std::uint64_t prefix) const
    {
        if (words_.empty())
            return true;
        const Bits bits = BitsOf(prefix);
        return Test(bits.first) && Test(bits.second);
    }

private:
    // The two bits of a prefix, from a mix of all its bits (the finaliser of splitmix64):
    // prefixes of short texts differ only in their highest bytes.
    struct Bits {
        std::uint64_t first;
        std::uint64_t second;
    };
    Bits BitsOf(std::uint64_t prefix) const
    {
        std::uint64_t z = prefix;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        z ^= z >> 31;
        return {z & bitMask_, (z >> 32) & bitMask_};
    }
    bool Test(std::uint64_t bit) const { return (words_[bit / 64] >> (bit % 64) & 1) != 0; }

    std::vector<std::uint64_t> words_;
    std::uint64_t bitMask_ = 0; // the bit count, a power of two, less one
};

} // namespace enja
