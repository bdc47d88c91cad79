/*
 * Hands out token serials and takes them back in the order they were given. Serials in use and
 * released ones sit in two queues of runs, so long stretches of consecutive serials cost one entry
 * each. Places keep counting up while serials are reused. The public calls take the lock, and the
 * private helpers rely on it being held.
 */
#include "engine/framework/TokenIdGenerator.h"

#include <algorithm>
#include <limits>

namespace framework {

// A limit of 0 or less becomes 1, so at least one serial can be handed out.
TokenIdGenerator::TokenIdGenerator(std::int32_t lastSerial) : lastSerial_(std::clamp(lastSerial, 1, kLastSerial)) {}

// In line in NewId: nearly every serial handed out follows the last one in use.
inline void TokenIdGenerator::Append(VectorQueue<Run>& runs, std::uint32_t serial)
{
    // A run {5, 3} covers 5, 6 and 7: serial 8 makes it {5, 4}, while 10 starts a new run.
    if (!runs.empty() && runs.back().first + runs.back().count == serial)
        ++runs.back().count;
    else
        StartRun(runs, serial);
}

TokenCode TokenIdGenerator::NewId(std::uint32_t type)
{
    const std::lock_guard hold(lock_);
    std::uint32_t serial = 0;
    if (!released_.empty()) {
        Run& oldest = released_.front();
        serial = oldest.first++;
        if (--oldest.count == 0)
            released_.pop_front();
    } else if (highest_ < static_cast<std::uint32_t>(lastSerial_)) {
        serial = ++highest_;
    } else {
        // Thrown before any count changes, so NewId works again once serials are released.
        throw TokenSerialsExhausted();
    }
    if (releasedOnce_)
        NotePlace(serial, nextPlace_);
    ++nextPlace_;
    Append(inUse_, serial);
    ++inUseCount_;
    return (static_cast<TokenCode>(serial) << 8) | (type & 0xFFu);
}

void TokenIdGenerator::StartRun(VectorQueue<Run>& runs, std::uint32_t serial) { runs.push_back({serial, 1}); }

void TokenIdGenerator::NotePlace(std::uint32_t serial, std::uint64_t place)
{
    // Serials skipped over were handed out before the first release, so they get the place they
    // had by rule, the serial less one.
    while (places_.size() <= serial)
        places_.push_back(places_.empty() ? 0 : places_.size() - 1);
    places_[serial] = place;
}

std::uint64_t TokenIdGenerator::PlaceOf(TokenCode code) const
{
    const std::lock_guard hold(lock_);
    return PlaceOfSerial(SerialOf(code));
}

std::uint64_t TokenIdGenerator::EarliestPlaceOf(std::span<const TokenCode> codes) const
{
    std::uint64_t earliest = std::numeric_limits<std::uint64_t>::max();
    const std::lock_guard hold(lock_);
    for (TokenCode code : codes)
        if (SerialOf(code) != 0)
            earliest = std::min(earliest, PlaceOfSerial(SerialOf(code)));
    return earliest;
}

std::uint64_t TokenIdGenerator::PlaceOfSerial(std::uint32_t serial) const
{
    if (serial < places_.size())
        return places_[serial];
    return serial == 0 ? 0 : serial - 1;
}

std::uint64_t TokenIdGenerator::NextPlace() const
{
    const std::lock_guard hold(lock_);
    return nextPlace_;
}

std::vector<std::uint32_t> TokenIdGenerator::ReleaseBefore(std::uint64_t place)
{
    const std::lock_guard hold(lock_);
    // Serials in use hold consecutive places: with nextPlace_ 10 and 4 in use the oldest has place
    // 6, and ReleaseBefore(8) frees two.
    const std::uint64_t first = nextPlace_ - inUseCount_;
    std::uint64_t count = std::min(place > first ? place - first : 0, inUseCount_);
    std::vector<std::uint32_t> released;
    released.reserve(static_cast<std::size_t>(count));
    inUseCount_ -= count;
    while (count > 0) {
        Run& oldest = inUse_.front();
        const auto taken = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, oldest.count));
        for (std::uint32_t i = 0; i < taken; ++i) {
            released.push_back(oldest.first + i);
            Append(released_, oldest.first + i);
        }
        oldest.first += taken;
        oldest.count -= taken;
        count -= taken;
        if (oldest.count == 0)
            inUse_.pop_front();
    }
    releasedOnce_ = releasedOnce_ || !released.empty();
    return released;
}

} // namespace framework
