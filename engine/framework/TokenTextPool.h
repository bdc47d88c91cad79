// The characters of a chain's token texts, taken from large shared blocks so that no
// token costs a heap allocation of its own. Texts are given back one at a time when their
// tokens are no longer in use; a block is freed once every text taken from it is given
// back, so that a long request holds only the blocks of the tokens it still uses.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace framework {

class TokenTextPool {
    struct Block;
    using Blocks = std::list<Block>;

public:
    static constexpr std::size_t kBlockSize = 0x4000;

    // Unused characters of a block, kept in the order they became free, with the block
    // they are in.
    struct FreeSpan {
        char16_t* start;
        std::size_t length;
        Blocks::iterator block;
    };

    // Room for n characters: from the first free span long enough (a span left with 0 to
    // 2 characters is dropped), else from a new block of kBlockSize characters, or of
    // exactly n when n + 2 reaches the block size.
    char16_t* Allocate(std::size_t n);
    // Gives back the n characters at `start` that one Allocate handed out. A block whose
    // characters are all given back is freed, and its free span dropped.
    void Release(const char16_t* start, std::size_t n);
    void Clear();

    const std::list<FreeSpan>& FreeSpans() const { return free_; }
    // The sizes of the blocks held, in the order they were made.
    std::vector<std::size_t> BlockSizes() const;

private:
    // Frees a block's characters; each thread keeps the kBlockSize characters let go last
    // for the next block of that size made on it, so that a chain after chain on one
    // thread does not take its first block from the heap every time.
    struct BlockDeleter {
        std::size_t size;
        void operator()(char16_t* characters) const noexcept;
    };
    struct Block {
        std::unique_ptr<char16_t[], BlockDeleter> characters;
        std::size_t size;
        std::size_t inUse; // characters handed out and not given back
    };

    // The block holding the character.
    Blocks::iterator BlockOf(const char16_t* character);
    void FreeBlock(Blocks::iterator block);

    Blocks blocks_;
    std::map<const char16_t*, Blocks::iterator> byStart_;
    std::list<FreeSpan> free_;
};

} // namespace framework
