// FNV-1a over bytes, 64 bits: a hash that is the same in every process and build, and that
// can be fed a text piece by piece (the hash of the first piece is the start of the next).
#pragma once

#include <cstdint>
#include <string_view>

namespace base {

inline constexpr std::uint64_t kFnv1aBasis = 0xCBF29CE484222325ull;

inline std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = kFnv1aBasis)
{
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

} // namespace base
