// The characters of a chain's token texts, taken from large shared blocks so that no
// token costs a heap allocation of its own. Characters are never given back one text at
// a time; all of them go when the pool is cleared.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <vector>

namespace framework {

class TokenTextPool {
public:
    static constexpr std::size_t kBlockSize = 0x4000;

    // Unused characters of a block, kept in the order they became free.
    struct FreeSpan {
        char16_t* start;
        std::size_t length;
    };

    // Room for n characters: from the first free span long enough (a span left with 0 to
    // 2 characters is dropped), else from a new block of kBlockSize characters, or of
    // exactly n when n + 2 reaches the block size.
    char16_t* Allocate(std::size_t n);
    void Clear();

    const std::list<FreeSpan>& FreeSpans() const { return free_; }
    const std::vector<std::size_t>& BlockSizes() const { return blockSizes_; }

private:
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    std::vector<std::size_t> blockSizes_;
    std::list<FreeSpan> free_;
};

} // namespace framework
