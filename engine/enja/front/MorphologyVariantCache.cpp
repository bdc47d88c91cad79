#include "engine/enja/front/MorphologyVariantCache.h"

namespace enja {

std::size_t MorphologyVariantCache::BucketOf(std::string_view word)
{
    std::size_t sum = 0;
    for (const char c : word)
        sum += static_cast<unsigned char>(c);
    return sum % kBuckets;
}

std::optional<MorphologyVariantCache::Answer> MorphologyVariantCache::Find(std::string_view word) const
{
    if (word.empty() || word.size() > kMaxWord)
        return std::nullopt;
    const Bucket& bucket = buckets_[BucketOf(word)];
    if (bucket.word != word)
        return std::nullopt;
    return Answer{bucket.count == 1 ? std::optional<std::string>(bucket.variant) : std::nullopt};
}

void MorphologyVariantCache::Claim(std::string_view word)
{
    if (word.empty() || word.size() > kMaxWord)
        return;
    buckets_[BucketOf(word)] = Bucket{std::string(word), 0, {}};
}

void MorphologyVariantCache::Record(std::string_view word, std::string_view variant)
{
    if (word.empty() || word.size() > kMaxWord)
        return;
    Bucket& bucket = buckets_[BucketOf(word)];
    if (bucket.word != word)
        return;
    if (bucket.count == 0 && variant.size() <= kMaxWord) {
        bucket.variant = variant;
        bucket.count = 1;
    } else {
        bucket = Bucket{};
    }
}

MorphologyVariantCache& MorphologyVariantCache::Shared()
{
    static MorphologyVariantCache cache;
    return cache;
}

} // namespace enja
