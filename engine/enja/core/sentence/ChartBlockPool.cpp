/*
 * Serves requests by advancing an offset through the newest used block, moves on to another block
 * when the rest is too small, and makes all of them reusable at once on release.
 */
#include "engine/enja/core/sentence/ChartBlockPool.h"

#include "engine/enja/core/shared/CoreExceptions.h"

#include <cstring>

namespace enja {

ChartBlockPool::Block ChartBlockPool::NextBlock()
{
    if (!free_.empty()) {
        Block block = std::move(free_.back());
        free_.pop_back();
        // Release keeps the old offset, so without this reset the block would still count as
        // filled.
        block.firstFree = 0;
        return block;
    }
    // Left unfilled: every request is zeroed as it is handed out.
    return {std::unique_ptr<std::byte, GiveBack>(static_cast<std::byte*>(Recycled::Take())), 0};
}

void* ChartBlockPool::Allocate(std::size_t size)
{
    void* start = AllocateUnfilled(size);
    std::memset(start, 0, size);
    return start;
}

void* ChartBlockPool::AllocateInNextBlock(std::size_t size)
{
    if (size > kLargestRequest)
        throw HitLimitException();
    const std::size_t padded = Padded(size);
    // The tail of the current block is given up: with a granule of 16, a 20-byte request needs 32
    // bytes and skips a tail of 16.
    if (used_.empty() || kLargestRequest - used_.back().firstFree < padded) {
        if (used_.size() >= blockLimit_)
            throw HitLimitException();
        used_.push_back(NextBlock());
    }
    Block& block = used_.back();
    std::byte* start = block.bytes.get() + block.firstFree;
    block.firstFree += padded;
    return start;
}

void ChartBlockPool::Release()
{
    for (Block& block : used_)
        free_.push_back(std::move(block));
    // The moved-from entries hold null pointers, which a later used_.back() must not find.
    used_.clear();
}

} // namespace enja
