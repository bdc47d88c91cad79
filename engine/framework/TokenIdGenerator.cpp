#include "engine/framework/TokenIdGenerator.h"

#include <algorithm>

namespace framework {

TokenIdGenerator::TokenIdGenerator(std::int32_t lastSerial) : lastSerial_(std::clamp(lastSerial, 1, kLastSerial)) {}

TokenCode TokenIdGenerator::NewId(std::uint32_t type)
{
    base::CriticalSectionLock hold(lock_);
    std::uint32_t serial = 0;
    if (!released_.empty()) {
        serial = released_.front();
        released_.pop_front();
    } else if (highest_ < static_cast<std::uint32_t>(lastSerial_)) {
        serial = ++highest_;
        places_.resize(serial + 1);
    } else {
        throw TokenSerialsExhausted();
    }
    places_[serial] = nextPlace_++;
    inUse_.push_back(serial);
    return (static_cast<TokenCode>(serial) << 8) | (type & 0xFFu);
}

std::uint64_t TokenIdGenerator::PlaceOf(TokenCode code) const
{
    const std::uint32_t serial = SerialOf(code);
    base::CriticalSectionLock hold(lock_);
    return serial < places_.size() ? places_[serial] : 0;
}

std::uint64_t TokenIdGenerator::NextPlace() const
{
    base::CriticalSectionLock hold(lock_);
    return nextPlace_;
}

std::vector<std::uint32_t> TokenIdGenerator::ReleaseBefore(std::uint64_t place)
{
    base::CriticalSectionLock hold(lock_);
    const std::uint64_t first = nextPlace_ - inUse_.size();
    const std::uint64_t before = place > first ? place - first : 0;
    const auto count = static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(before, inUse_.size()));
    std::vector<std::uint32_t> released(inUse_.begin(), inUse_.begin() + count);
    inUse_.erase(inUse_.begin(), inUse_.begin() + count);
    released_.insert(released_.end(), released.begin(), released.end());
    return released;
}

} // namespace framework
