// Recycled blocks: blocks let go on a thread serve the next takes on it, up to the number
// kept; the rest, and what a thread keeps when it ends, go back to the heap (the test
// binary runs under valgrind, which would report any block lost or freed twice).
#include "engine/enja/dict/RecycledBlocks.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

using Blocks = enja::RecycledBlocks<24, 2>;

TEST(RecycledBlocks, BlocksLetGoServeTheNextTakesUpToTheNumberKept)
{
    void* first = Blocks::Take();
    void* second = Blocks::Take();
    void* third = Blocks::Take();
    Blocks::Give(first);
    Blocks::Give(second);
    Blocks::Give(third); // beyond the two kept: freed
    const std::set<void*> taken = {Blocks::Take(), Blocks::Take()};
    EXPECT_EQ(taken, (std::set<void*>{first, second}));
    for (void* block : taken)
        Blocks::Give(block);
}

TEST(RecycledBlocks, ABlockMadeOnOneThreadServesTheThreadThatLetItGo)
{
    using OtherBlocks = enja::RecycledBlocks<40, 1>;
    void* made = nullptr;
    std::thread([&made] {
        made = OtherBlocks::Take();
        OtherBlocks::Give(OtherBlocks::Take()); // kept by the thread, freed as it ends
    }).join();
    OtherBlocks::Give(made);
    void* next = OtherBlocks::Take();
    EXPECT_EQ(next, made);
    OtherBlocks::Give(next);
}

} // namespace
