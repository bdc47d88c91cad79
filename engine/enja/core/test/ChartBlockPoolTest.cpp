#include "engine/enja/core/parse/ChartChunkList.h"
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/sentence/ChartBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace enja {
namespace {

bool AllZero(const void* p, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(p);
    return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

TEST(ChartBlockPool, HandsOutAlignedZeroedMemoryFromOneBlock)
{
    ChartBlockPool pool;
    void* first = pool.Allocate(3);
    void* second = pool.Allocate(40);
    EXPECT_EQ(pool.UsedBlocks(), 1u);
    EXPECT_EQ(static_cast<std::byte*>(second) - static_cast<std::byte*>(first),
              static_cast<std::ptrdiff_t>(ChartBlockPool::kGranule));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % ChartBlockPool::kGranule, 0u);
    EXPECT_TRUE(AllZero(second, 40));
}

TEST(ChartBlockPool, ARequestThatDoesNotFitOpensTheNextBlock)
{
    ChartBlockPool pool;
    pool.Allocate(ChartBlockPool::kLargestRequest - ChartBlockPool::kGranule);
    pool.Allocate(ChartBlockPool::kGranule);
    EXPECT_EQ(pool.UsedBlocks(), 1u);
    pool.Allocate(1);
    EXPECT_EQ(pool.UsedBlocks(), 2u);
}

TEST(ChartBlockPool, ReleasedBlocksAreUsedAgainAndComeBackZeroed)
{
    ChartBlockPool pool;
    std::memset(pool.Allocate(ChartBlockPool::kLargestRequest), 0xAB, 64);
    std::memset(pool.Allocate(64), 0xAB, 64);
    ASSERT_EQ(pool.UsedBlocks(), 2u);
    pool.Release();
    EXPECT_EQ(pool.UsedBlocks(), 0u);
    EXPECT_EQ(pool.FreeBlocks(), 2u);
    void* again = pool.Allocate(64);
    EXPECT_EQ(pool.UsedBlocks(), 1u);
    EXPECT_EQ(pool.FreeBlocks(), 1u);
    EXPECT_TRUE(AllZero(again, 64));
}

// Unfilled requests share the blocks, alignment and limits of zeroed ones, and a zeroed
// request over bytes an unfilled one wrote comes back zeroed.
TEST(ChartBlockPool, UnfilledRequestsTakeTheSameRoomAndLimits)
{
    ChartBlockPool pool(2);
    void* first = pool.AllocateUnfilled(5);
    void* second = pool.Allocate(8);
    EXPECT_EQ(static_cast<std::byte*>(second) - static_cast<std::byte*>(first),
              static_cast<std::ptrdiff_t>(ChartBlockPool::kGranule));
    std::memset(pool.AllocateUnfilled(ChartBlockPool::kLargestRequest), 0xCD, ChartBlockPool::kLargestRequest);
    EXPECT_EQ(pool.UsedBlocks(), 2u);
    EXPECT_THROW(pool.AllocateUnfilled(ChartBlockPool::kLargestRequest), HitLimitException);
    EXPECT_THROW(pool.AllocateUnfilled(ChartBlockPool::kLargestRequest + 1), HitLimitException);
    pool.Release();
    for (int block = 0; block < 2; ++block)
        EXPECT_TRUE(AllZero(pool.Allocate(ChartBlockPool::kLargestRequest), ChartBlockPool::kLargestRequest));
}

// A finished pool leaves up to kKeptBlocks of its blocks, written or not, to the next pools
// of its thread, which hand them out zeroed where zeroing is asked for before they take new
// ones; another thread keeps its own. Each thread here starts with none kept.
TEST(ChartBlockPool, AThreadKeepsAFewBlocksOfItsFinishedPoolsForItsNextOnes)
{
    constexpr std::size_t kKept = ChartBlockPool::kKeptBlocks;
    std::set<void*> written;
    std::thread([&] {
        EXPECT_EQ(ChartBlockPool::KeptBlocks(), 0u);
        {
            ChartBlockPool pool;
            for (std::size_t block = 0; block < kKept + 1; ++block) {
                void* start = pool.AllocateUnfilled(ChartBlockPool::kLargestRequest);
                std::memset(start, 0xAB, ChartBlockPool::kLargestRequest);
                written.insert(start);
            }
            pool.Release();
            pool.Allocate(1);
        }
        EXPECT_EQ(ChartBlockPool::KeptBlocks(), kKept);
        std::thread([] { EXPECT_EQ(ChartBlockPool::KeptBlocks(), 0u); }).join();
        {
            ChartBlockPool pool;
            for (std::size_t block = 0; block < kKept; ++block) {
                void* start = pool.Allocate(ChartBlockPool::kLargestRequest);
                EXPECT_EQ(written.count(start), 1u) << block;
                EXPECT_TRUE(AllZero(start, ChartBlockPool::kLargestRequest)) << block;
            }
            EXPECT_EQ(ChartBlockPool::KeptBlocks(), 0u);
            pool.Allocate(ChartBlockPool::kLargestRequest);
            EXPECT_EQ(pool.UsedBlocks(), kKept + 1);
        }
        EXPECT_EQ(ChartBlockPool::KeptBlocks(), kKept);
    }).join();
}

// Records appended and inserted across many chunks read back in the order a vector keeps.
TEST(ChartChunkList, KeepsTheOrderOfAppendsAndInsertionsAcrossChunks)
{
    struct Record {
        int value;
        WORD tag;
    };
    ChartBlockPool pool;
    ChartChunkList<Record> list;
    std::vector<int> expected;
    for (int n = 0; n < 70; ++n) {
        if (n % 3 == 0) {
            list.Append(pool, {n, static_cast<WORD>(n)});
            expected.push_back(n);
        } else {
            const std::size_t at = static_cast<std::size_t>(n * 7) % (expected.size() + 1);
            list.InsertAt(pool, at, {n, static_cast<WORD>(n)});
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), n);
        }
    }
    ASSERT_EQ(list.Count(), expected.size());
    std::vector<int> visited;
    list.ForEach([&visited](Record& r) {
        EXPECT_EQ(r.tag, static_cast<WORD>(r.value));
        visited.push_back(r.value);
    });
    EXPECT_EQ(visited, expected);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(list.At(i).value, expected[i]);
    list.At(25).value = -1;
    EXPECT_EQ(list.At(25).value, -1);
}

TEST(ChartBlockPool, ARequestLargerThanABlockHitsTheLimit)
{
    ChartBlockPool pool;
    EXPECT_NO_THROW(pool.Allocate(ChartBlockPool::kLargestRequest));
    EXPECT_THROW(pool.Allocate(ChartBlockPool::kLargestRequest + 1), HitLimitException);
    EXPECT_EQ(pool.UsedBlocks(), 1u);
}

TEST(ChartBlockPool, APoolStopsAtItsBlockLimitAndServesAgainAfterARelease)
{
    ChartBlockPool pool(2);
    pool.Allocate(ChartBlockPool::kLargestRequest);
    pool.Allocate(ChartBlockPool::kLargestRequest);
    EXPECT_THROW(pool.Allocate(1), HitLimitException);
    EXPECT_EQ(pool.UsedBlocks(), 2u);
    pool.Release();
    EXPECT_NO_THROW(pool.Allocate(ChartBlockPool::kLargestRequest));
}

} // namespace
} // namespace enja
