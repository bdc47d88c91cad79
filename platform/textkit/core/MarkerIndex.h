// The ranges of a store's markers, kept in buckets in the order of their starts so that a
// change reads only the markers near it: buckets wholly behind the change move by one
// number each, buckets wholly before it are passed over by their largest end.
#pragma once

#include "platform/textkit/core/TextRange.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace textkit {

class Marker;
struct UpdateInfo;

// One bucket: entries by start, their positions less the bucket's pending shift.
struct MarkerBucket {
    struct Entry {
        std::size_t start = 0;
        std::size_t end = 0;
        Marker* marker = nullptr;
    };

    std::vector<Entry> entries;
    std::ptrdiff_t shift = 0;
    std::size_t maxEnd = 0;
    std::size_t index = 0;  // its place in the index's list
};

class MarkerIndex {
public:
    std::size_t Size() const { return size_; }
    void Insert(Marker* marker, TextRange range);
    void Erase(Marker* marker);
    TextRange RangeOf(const Marker& marker) const;
    // Every marker with start <= to and end >= from, in no particular order.
    std::vector<Marker*> Touching(std::size_t from, std::size_t to) const;
    // Moves every range as the update's marker rule says.
    void Apply(const UpdateInfo& update);
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (const auto& bucket : buckets_) {
            for (const auto& entry : bucket->entries) {
                visit(entry.marker);
            }
        }
    }

private:
    static void Flatten(MarkerBucket& bucket);
    static void Renumber(MarkerBucket& bucket, std::size_t from);
    static void UpdateMaxEnd(MarkerBucket& bucket);
    std::size_t BucketFor(std::size_t start) const;
    void SplitIfFull(std::size_t index);
    void RemoveBucket(std::size_t index);

    std::vector<std::unique_ptr<MarkerBucket>> buckets_;
    std::size_t size_ = 0;
};

} // namespace textkit
