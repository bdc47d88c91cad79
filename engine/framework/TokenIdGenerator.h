// Hands out the token codes of one chain: serials from 1 upward, each with the type asked
// for. Thread-safe, so that stages and other objects may share a chain's generator.
#pragma once

#include "engine/framework/TokenCode.h"

#include <atomic>
#include <stdexcept>

namespace framework {

// A chain has used every serial a token code can hold; the request fails rather than
// reuse serials whose texts and sentences are still in use.
class TokenSerialsExhausted : public std::runtime_error {
public:
    TokenSerialsExhausted() : std::runtime_error("the text is too long for one translation request") {}
};

class TokenIdGenerator {
public:
    static constexpr std::int32_t kLastSerial = 0xFFFFFF;

    // A new code of the type; throws TokenSerialsExhausted after serial 0xFFFFFF.
    TokenCode NewId(std::uint32_t type);

private:
    // The last serial handed out; raised by compare-and-exchange, so no serial is given
    // twice and the count never passes kLastSerial.
    std::atomic<std::int32_t> counter_{0};
};

} // namespace framework
