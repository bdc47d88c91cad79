/*
 * Replaces the global operator new and delete so that each block passes through Allocate and Free,
 * which keep a running total and its highest value in atomics shared by all threads. Sizes are
 * what malloc_usable_size reports, so both sides agree without storing a size. Once counting is
 * off, the totals stay frozen.
 */
#include "bench/enja-core/HeapMeter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};
std::atomic<bool> counting{true};

void* Allocate(std::size_t size)
{
    // A request for zero bytes must still give a non-null pointer.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    if (!counting.load(std::memory_order_relaxed))
        return block;
    const std::size_t now = inUse += malloc_usable_size(block);
    // A failed exchange reloads seen: with now 300 and another thread's peak of 350, the loop ends
    // and keeps 350.
    for (std::size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return block;
}

void Free(void* block) noexcept
{
    if (!block)
        return;
    if (counting.load(std::memory_order_relaxed))
        inUse -= malloc_usable_size(block);
    std::free(block);
}

} // namespace

std::size_t HeapInUse() { return inUse.load(); }

void ResetHeapPeak() { peak = inUse.load(); }

std::size_t HeapPeak() { return peak.load(); }

void StopHeapMeter() { counting = false; }

} // namespace bench

void* operator new(std::size_t size) { return bench::Allocate(size); }
void* operator new[](std::size_t size) { return bench::Allocate(size); }
void operator delete(void* block) noexcept { bench::Free(block); }
void operator delete[](void* block) noexcept { bench::Free(block); }
void operator delete(void* block, std::size_t) noexcept { bench::Free(block); }
void operator delete[](void* block, std::size_t) noexcept { bench::Free(block); }
