// Hands out the token codes of one chain: serials from 1 upward, each with the type asked
// for. The chain releases the serials of tokens it no longer uses, by their place in the
// order serials were handed out, and the generator hands released serials out again
// before new ones, so that a request of any length runs in a bounded set of serials.
// Thread-safe, so that stages and other objects may share a chain's generator.
#pragma once

#include "engine/framework/TokenCode.h"
#include "engine/framework/VectorQueue.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <stdexcept>
#include <vector>

namespace framework {

// Every serial a token code can hold is in use at once; the request fails rather than
// reuse serials whose texts and sentences are still in use.
class TokenSerialsExhausted : public std::runtime_error {
public:
    TokenSerialsExhausted()
        : std::runtime_error("the text runs on too long without a sentence end: more than 16,777,215 words and "
                             "marks would be in use at once")
    {
    }
};

class TokenIdGenerator {
public:
    static constexpr std::int32_t kLastSerial = 0xFFFFFF;

    // A generator whose serials go up to `lastSerial` (at most kLastSerial).
    explicit TokenIdGenerator(std::int32_t lastSerial = kLastSerial);

    // A new code of the type: the serial released longest ago, else the next serial never
    // handed out, so that the serials in use stay few; throws TokenSerialsExhausted when
    // every serial up to the last is in use.
    TokenCode NewId(std::uint32_t type);

    // The place of the code's serial in the order serials were handed out: 0 for the
    // first serial handed out, 1 for the next, and so on; a serial handed out again takes
    // its new place. Meaningful for serials in use.
    std::uint64_t PlaceOf(TokenCode code) const;
    // The earliest PlaceOf the codes whose serial is not 0, asked under one lock; the
    // highest place a code can take when there are none.
    std::uint64_t EarliestPlaceOf(std::span<const TokenCode> codes) const;
    // The place the next serial will take.
    std::uint64_t NextPlace() const;
    // Releases the serials in use whose place comes before `place`, and answers them in
    // the order they were handed out; the caller forgets what it keeps under them.
    std::vector<std::uint32_t> ReleaseBefore(std::uint64_t place);
    std::int32_t LastSerial() const { return lastSerial_; }

private:
    // Serials handed out one after another, from `first` on.
    struct Run {
        std::uint32_t first;
        std::uint32_t count;
    };
    // Adds the serial to the runs, lengthening the last one when the serial follows it.
    static void Append(VectorQueue<Run>& runs, std::uint32_t serial);
    static void StartRun(VectorQueue<Run>& runs, std::uint32_t serial);
    // Keeps the serial's place, once a serial has been released; before that, a serial's
    // place is the serial less one and nothing is kept.
    void NotePlace(std::uint32_t serial, std::uint64_t place);
    // PlaceOf, under the lock the caller holds.
    std::uint64_t PlaceOfSerial(std::uint32_t serial) const;

    // Nothing under the lock takes it again, so a plain mutex, cheaper than a re-entrant
    // one, serves.
    mutable std::mutex lock_;
    const std::int32_t lastSerial_;
    std::uint32_t highest_ = 0; // the highest serial handed out so far
    std::uint64_t nextPlace_ = 0;
    // The serials in use in the order they were handed out, and how many there are; the
    // first one's place is nextPlace_ - inUseCount_.
    VectorQueue<Run> inUse_;
    std::uint64_t inUseCount_ = 0;
    VectorQueue<Run> released_;
    bool releasedOnce_ = false;
    std::vector<std::uint64_t> places_; // by serial, once a serial has been released
};

} // namespace framework
