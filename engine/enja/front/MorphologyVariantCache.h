// The process-wide memory of the spelling-variant generator: 101 buckets, each holding a
// word of at most 24 characters with its one variant, or with none. A word's bucket is the
// sum of its bytes modulo 101; a later word of the same bucket takes it over. Only words
// with no variant or exactly one stay: a second variant, or one longer than 24
// characters, empties the bucket. Callers hold the cache's lock around a look-up and the
// generation that follows it.
#pragma once

#include "platform/base/CriticalSection.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace enja {

class MorphologyVariantCache {
public:
    static constexpr std::size_t kBuckets = 101;
    static constexpr std::size_t kMaxWord = 24;

    // What the cache knows of a word: nothing (no answer), or an answer with its one
    // variant or without any.
    struct Answer {
        std::optional<std::string> variant;
    };
    std::optional<Answer> Find(std::string_view word) const;
    // Gives the word's bucket to the word, with no variant yet; a longer word claims nothing.
    void Claim(std::string_view word);
    // Notes a variant of a word that claimed its bucket.
    void Record(std::string_view word, std::string_view variant);

    base::CriticalSection& Lock() { return lock_; }

    // The cache that every look-up of the process shares.
    static MorphologyVariantCache& Shared();

private:
    struct Bucket {
        std::string word; // empty: the bucket holds nothing
        int count = 0;
        std::string variant;
    };
    static std::size_t BucketOf(std::string_view word);

    std::array<Bucket, kBuckets> buckets_;
    base::CriticalSection lock_;
};

} // namespace enja
