#include "engine/framework/TokenIdGenerator.h"

namespace framework {

TokenCode TokenIdGenerator::NewId(std::uint32_t type)
{
    base::CriticalSectionLock hold(lock_);
    if (counter_ >= kLastSerial)
        throw TokenSerialsExhausted();
    ++counter_;
    return (static_cast<TokenCode>(counter_) << 8) | (type & 0xFFu);
}

} // namespace framework
