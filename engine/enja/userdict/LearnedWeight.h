// The learned weight that the learning fields of a user entry's form stand for: an
// explicit weight in 2048ths when any of the flag bits 0xB is set, else a use count that
// nudges the weight from 0 towards 1 once per use (at most 100 times).
#pragma once

#include "platform/base/Types.h"

namespace enja {

inline constexpr DWORD kExplicitWeightFlags = 0xB;

// Unclamped; a negative use count reads as 0.
inline double LearnedWeight(LONG value, DWORD flags)
{
    if ((flags & kExplicitWeightFlags) != 0)
        return static_cast<SHORT>(value & 0xFFFF) / 2048.0;
    double weight = 0.0;
    for (LONG n = 0; n < value && n < 100; ++n)
        weight = weight + (1.0 - weight) * 0.0025;
    return weight;
}

} // namespace enja
