#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/sentence/ChartBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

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
