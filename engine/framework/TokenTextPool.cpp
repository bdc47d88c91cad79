/*
 * Carves token texts out of large blocks, first fit, and tracks for each block how many characters
 * are handed out. Released characters do not go back to the free spans; their block is freed as a
 * whole when its count reaches 0. Spans and the start map hold list iterators, which stay valid
 * while other blocks come and go.
 */
#include "engine/framework/TokenTextPool.h"

#include "engine/framework/ThreadSpareCharacters.h"

#include <iterator>
#include <stdexcept>
#include <utility>

namespace framework {

namespace {

// Spare characters of a span that are not worth keeping.
constexpr std::size_t kMaxLostCharacters = 2;

// The characters of the block a thread let go last, kept for its next block.
using SpareBlock = ThreadSpareCharacters<TokenTextPool, TokenTextPool::kBlockSize>;

} // namespace

void TokenTextPool::BlockDeleter::operator()(char16_t* characters) const noexcept
{
    // Take hands out blocks as kBlockSize long, so a block of another size must not be kept as a
    // spare.
    if (size == kBlockSize)
        SpareBlock::Give(std::unique_ptr<char16_t[]>(characters));
    else
        delete[] characters;
}

char16_t* TokenTextPool::Allocate(std::size_t n)
{
    for (auto span = free_.begin(); span != free_.end(); ++span) {
        if (span->length < n)
            continue;
        char16_t* start = span->start;
        span->block->inUse += n;
        // Dropping the rest loses no count, as inUse holds just the n asked for. From a span of
        // 10, taking 8 drops the last 2, while taking 7 keeps 3.
        if (span->length - n <= kMaxLostCharacters) {
            free_.erase(span);
        } else {
            span->start += n;
            span->length -= n;
        }
        return start;
    }
    // With blocks of 16384, a request for 16382 gets a block of just that size, while 16381 gets a
    // full block with 3 characters left over.
    const std::size_t size = n + 2 >= kBlockSize ? n : kBlockSize;
    // Left unfilled: every span handed out is written by its taker before it is read.
    std::unique_ptr<char16_t[], BlockDeleter> characters(
        size == kBlockSize ? SpareBlock::Take().release() : std::make_unique_for_overwrite<char16_t[]>(size).release(),
        BlockDeleter{size});
    blocks_.push_back(Block{std::move(characters), size, n});
    char16_t* start = blocks_.back().characters.get();
    const Blocks::iterator block = std::prev(blocks_.end());
    byStart_.emplace(start, block);
    if (size > n)
        free_.push_back({start + n, size - n, block});
    return start;
}

void TokenTextPool::Release(const char16_t* start, std::size_t n)
{
    const Blocks::iterator block = BlockOf(start);
    if (n > block->inUse)
        throw std::logic_error("more characters given back to a text pool block than it handed out");
    block->inUse -= n;
    if (block->inUse == 0)
        FreeBlock(block);
}

TokenTextPool::Blocks::iterator TokenTextPool::BlockOf(const char16_t* character)
{
    // The block before the first one starting past the character is the only one that can hold it;
    // its end is checked below.
    auto after = byStart_.upper_bound(character);
    if (after == byStart_.begin())
        throw std::logic_error("a character outside every text pool block");
    const Blocks::iterator block = std::prev(after)->second;
    if (character >= block->characters.get() + block->size)
        throw std::logic_error("a character outside every text pool block");
    return block;
}

void TokenTextPool::FreeBlock(Blocks::iterator block)
{
    // Spans go first: one left behind would let Allocate hand out freed memory through a dead
    // iterator.
    free_.remove_if([block](const FreeSpan& span) { return span.block == block; });
    byStart_.erase(block->characters.get());
    blocks_.erase(block);
}

void TokenTextPool::Clear()
{
    free_.clear();
    byStart_.clear();
    blocks_.clear();
}

std::vector<std::size_t> TokenTextPool::BlockSizes() const
{
    std::vector<std::size_t> sizes;
    for (const Block& block : blocks_)
        sizes.push_back(block.size);
    return sizes;
}

} // namespace framework
