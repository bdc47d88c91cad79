#include "engine/framework/TokenIdGenerator.h"

namespace framework {

TokenCode TokenIdGenerator::NewId(std::uint32_t type)
{
    std::int32_t last = counter_.load(std::memory_order_relaxed);
    do {
        if (last >= kLastSerial)
            throw TokenSerialsExhausted();
    } while (!counter_.compare_exchange_weak(last, last + 1));
    return (static_cast<TokenCode>(last + 1) << 8) | (type & 0xFFu);
}

} // namespace framework
