#include "editor/commands/LastKeystrokeTime.h"

#include <atomic>

namespace editor {
namespace {

std::atomic<std::uint64_t> lastKeystroke{0};

} // namespace

std::uint64_t LastKeystrokeTime()
{
    return lastKeystroke.load(std::memory_order_relaxed);
}

void SetLastKeystrokeTime(std::uint64_t tick)
{
    lastKeystroke.store(tick, std::memory_order_relaxed);
}

} // namespace editor
