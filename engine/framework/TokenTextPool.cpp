#include "engine/framework/TokenTextPool.h"

#include <iterator>
#include <stdexcept>

namespace framework {

namespace {

// Spare characters of a span that are not worth keeping.
constexpr std::size_t kMaxLostCharacters = 2;

} // namespace

char16_t* TokenTextPool::Allocate(std::size_t n)
{
    for (auto span = free_.begin(); span != free_.end(); ++span) {
        if (span->length < n)
            continue;
        char16_t* start = span->start;
        span->block->inUse += n;
        if (span->length - n <= kMaxLostCharacters) {
            free_.erase(span);
        } else {
            span->start += n;
            span->length -= n;
        }
        return start;
    }
    const std::size_t size = n + 2 >= kBlockSize ? n : kBlockSize;
    // Left unfilled: every span handed out is written by its taker before it is read.
    blocks_.push_back(Block{std::make_unique_for_overwrite<char16_t[]>(size), size, n});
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
