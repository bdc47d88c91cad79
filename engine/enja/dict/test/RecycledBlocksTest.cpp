// Recycled blocks: blocks let go on a thread serve the next takes on it, up to the number
// kept; the rest, and what a thread keeps when it ends, go back to the heap (the test
// binary runs under valgrind, which would report any block lost or freed twice).
#include "engine/enja/dict/RecycledBlocks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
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

TEST(RecycledAllocator, TextsUpToABlockTakeTheBlocksLetGoAndLongerOnesTheHeap)
{
    using Text = std::basic_string<char, std::char_traits<char>, enja::RecycledAllocator<char, 48>>;
    const struct {
        std::size_t first;  // the length of a text let go
        std::size_t second; // the length of the next text made
        bool sameBlock;     // whether the second takes the first's memory
    } cases[] = {
        {20, 30, true}, {47, 16, true}, {16, 47, true}, // within a block: 47 bytes and the end
        {20, 48, false}, {48, 20, false},
    };
    for (const auto& c : cases) {
        const void* firstMemory = nullptr;
        {
            const Text first(c.first, 'a');
            firstMemory = first.data();
        }
        const Text second(c.second, 'b');
        EXPECT_EQ(second.data() == firstMemory, c.sameBlock) << c.first << " then " << c.second;
        EXPECT_EQ(std::string(second), std::string(c.second, 'b'));
    }
}

struct Record : enja::RecycledMemory<Record, 1> {
    virtual ~Record() = default;
    char bytes[56] = {};
};

// Bigger than a record's block: made on the heap, and let go there through the record.
struct BiggerRecord : Record {
    char more[64] = {};
};

TEST(RecycledMemory, ARecordTakesTheBlockOfTheOneLetGoAndABiggerOneTheHeap)
{
    const Record* first = new Record;
    delete first;
    const Record* second = new Record;
    EXPECT_EQ(second, first);
    const Record* bigger = new BiggerRecord;
    EXPECT_NE(bigger, second);
    delete bigger; // back to the heap: only blocks of a record's size are kept
    delete second;
    const Record* third = new Record;
    EXPECT_EQ(third, first);
    delete third;
}

} // namespace
