#include "engine/enja/core/sentence/ChartBlockPool.h"

#include "engine/enja/core/shared/CoreExceptions.h"

#include <cstring>

namespace enja {

ChartBlockPool::~ChartBlockPool()
{
    std::vector<std::unique_ptr<std::byte[]>>& kept = Kept();
    for (std::vector<Block>* blocks : {&free_, &used_})
        for (Block& block : *blocks) {
            if (kept.size() == kKeptBlocks)
                return;
            kept.push_back(std::move(block.bytes));
        }
}

std::size_t ChartBlockPool::KeptBlocks() { return Kept().size(); }

std::vector<std::unique_ptr<std::byte[]>>& ChartBlockPool::Kept()
{
    thread_local std::vector<std::unique_ptr<std::byte[]>> kept = [] {
        std::vector<std::unique_ptr<std::byte[]>> blocks;
        blocks.reserve(kKeptBlocks);
        return blocks;
    }();
    return kept;
}

ChartBlockPool::Block ChartBlockPool::NextBlock()
{
    if (!free_.empty()) {
        Block block = std::move(free_.back());
        free_.pop_back();
        block.firstFree = 0;
        return block;
    }
    std::vector<std::unique_ptr<std::byte[]>>& kept = Kept();
    if (!kept.empty()) {
        Block block{std::move(kept.back()), 0};
        kept.pop_back();
        return block;
    }
    // Left unfilled: every request is zeroed as it is handed out.
    return {std::make_unique_for_overwrite<std::byte[]>(kLargestRequest), 0};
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
    used_.clear();
}

} // namespace enja
