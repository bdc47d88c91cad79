#include "engine/framework/TokenTextPool.h"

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
        if (span->length - n <= kMaxLostCharacters) {
            free_.erase(span);
        } else {
            span->start += n;
            span->length -= n;
        }
        return start;
    }
    const std::size_t size = n + 2 >= kBlockSize ? n : kBlockSize;
    blocks_.push_back(std::make_unique<char16_t[]>(size));
    blockSizes_.push_back(size);
    char16_t* start = blocks_.back().get();
    if (size > n)
        free_.push_back({start + n, size - n});
    return start;
}

void TokenTextPool::Clear()
{
    free_.clear();
    blocks_.clear();
    blockSizes_.clear();
}

} // namespace framework
