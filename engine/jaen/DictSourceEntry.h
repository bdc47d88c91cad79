// One word record of a translated sentence as the engine's readers produce it: source and
// target ranges in characters and the four attributes.
#pragma once

#include <cstdint>

namespace jaen {

inline constexpr std::uint32_t kNoDictionary = 99999;

struct DictSourceEntry {
    std::uint32_t sourceStart = 0, sourceLength = 0;
    std::uint32_t targetStart = 0, targetLength = 0;
    std::uint32_t dictId = kNoDictionary;
    std::int32_t dictWordLen = 0;
    std::uint32_t srcPos = 0;
    std::uint32_t trgPos = 0;
};

} // namespace jaen
