// The block pools of the chart parse. Both hand out memory from large blocks so that the
// chart costs no allocation per constituent: the node pool serves the working store of
// the cell being parsed and is returned whole when the cell is finished; the sentence
// arena serves the packed cells, which live until the sentence is done. Returned blocks
// go to a free list and are used again before new ones are allocated. A pool's blocks
// outlive it: a few are kept for the thread's next pools, so that every sentence parses in
// the same blocks instead of taking new ones wherever the heap has room.
#pragma once

#include "engine/enja/dict/RecycledBlocks.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace enja {

class ChartBlockPool {
public:
    // The bytes of one block; a block keeps room for its bookkeeping, so a single request
    // may take at most kLargestRequest bytes.
    static constexpr std::size_t kBlockSize = 0x3FFF8;
    static constexpr std::size_t kLargestRequest = 0x3FFF0;
    // Requests are padded to a multiple of this, which keeps every record aligned.
    static constexpr std::size_t kGranule = alignof(std::max_align_t);
    // The most blocks a thread keeps for its next pools.
    static constexpr std::size_t kKeptBlocks = 2;

    // A pool that takes at most blockLimit blocks in use at once. When it goes, it leaves
    // up to kKeptBlocks of its blocks to the thread's next pools.
    explicit ChartBlockPool(std::size_t blockLimit = SIZE_MAX) : blockLimit_(blockLimit) {}
    ChartBlockPool(const ChartBlockPool&) = delete;
    ChartBlockPool& operator=(const ChartBlockPool&) = delete;

    // size zeroed bytes from the current block, or from the next one when it has no room;
    // throws HitLimitException for a request larger than kLargestRequest and when the next
    // block would pass the limit.
    void* Allocate(std::size_t size);
    // The same without the zeroing, for a caller that writes every byte before it reads it.
    void* AllocateUnfilled(std::size_t size);
    // Moves every used block to the free list; what was handed out is gone.
    void Release();

    std::size_t UsedBlocks() const { return used_.size(); }
    std::size_t FreeBlocks() const { return free_.size(); }
    // How many blocks the thread keeps for its next pools.
    static std::size_t KeptBlocks() { return Recycled::KeptCount(); }

private:
    // The blocks a thread keeps for its next pools.
    using Recycled = RecycledBlocks<kLargestRequest, kKeptBlocks>;
    struct GiveBack {
        void operator()(std::byte* bytes) const noexcept { Recycled::Give(bytes); }
    };
    struct Block {
        std::unique_ptr<std::byte, GiveBack> bytes;
        std::size_t firstFree = 0;
    };

    // A block from the free list, else one the thread kept, else a new one.
    Block NextBlock();
    static std::size_t Padded(std::size_t size) { return (size + kGranule - 1) / kGranule * kGranule; }
    // AllocateUnfilled when the current block has no room, or there is none.
    void* AllocateInNextBlock(std::size_t size);

    std::size_t blockLimit_;
    std::vector<Block> used_; // the current block last
    std::vector<Block> free_;
};

// Most requests fit the current block, so that case is taken in line.
inline void* ChartBlockPool::AllocateUnfilled(std::size_t size)
{
    if (size <= kLargestRequest && !used_.empty()) {
        Block& block = used_.back();
        const std::size_t padded = Padded(size);
        if (kLargestRequest - block.firstFree >= padded) {
            std::byte* start = block.bytes.get() + block.firstFree;
            block.firstFree += padded;
            return start;
        }
    }
    return AllocateInNextBlock(size);
}

// The sentence's arena: packed derivation arrays and key indexes.
using SentenceArena = ChartBlockPool;
// The working store of the cell being parsed: entry and derivation chunks.
using ChartNodePool = ChartBlockPool;

} // namespace enja
