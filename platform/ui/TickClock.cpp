/*
 * Times are read through one function object kept in a function-local static, so a source set once
 * serves later readings until it is replaced.
 */
#include "platform/ui/TickClock.h"

#include <chrono>

namespace ui {

namespace {

std::uint64_t SteadyMilliseconds()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

TickSource& Source()
{
    static TickSource source = SteadyMilliseconds;
    return source;
}

} // namespace

std::uint64_t TickCount64()
{
    return Source()();
}

void SetTickSource(TickSource source)
{
    // Calling an empty std::function throws, so an empty source becomes the steady clock.
    Source() = source ? std::move(source) : TickSource(SteadyMilliseconds);
}

} // namespace ui
