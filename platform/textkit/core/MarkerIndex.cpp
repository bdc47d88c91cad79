#include "platform/textkit/core/MarkerIndex.h"

#include "platform/textkit/core/Marker.h"
#include "platform/textkit/core/UpdateInfo.h"

#include <algorithm>

namespace textkit {

namespace {

// Buckets are cut in two when they reach this many markers.
constexpr std::size_t kFullBucket = 128;

std::size_t Shifted(std::size_t position, std::ptrdiff_t shift)
{
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(position) + shift);
}

std::size_t FirstStart(const MarkerBucket& bucket)
{
    return Shifted(bucket.entries.front().start, bucket.shift);
}

} // namespace

void MarkerIndex::Flatten(MarkerBucket& bucket)
{
    if (bucket.shift != 0) {
        for (auto& entry : bucket.entries) {
            entry.start = Shifted(entry.start, bucket.shift);
            entry.end = Shifted(entry.end, bucket.shift);
        }
        bucket.maxEnd = Shifted(bucket.maxEnd, bucket.shift);
        bucket.shift = 0;
    }
}

void MarkerIndex::Renumber(MarkerBucket& bucket, std::size_t from)
{
    for (std::size_t i = from; i < bucket.entries.size(); ++i) {
        bucket.entries[i].marker->bucket_ = &bucket;
        bucket.entries[i].marker->slot_ = i;
    }
}

void MarkerIndex::UpdateMaxEnd(MarkerBucket& bucket)
{
    bucket.maxEnd = 0;
    for (const auto& entry : bucket.entries) {
        bucket.maxEnd = std::max(bucket.maxEnd, entry.end);
    }
}

// The last bucket whose first marker starts at or before start (the first bucket if none);
// there is at least one bucket, and no bucket is empty.
std::size_t MarkerIndex::BucketFor(std::size_t start) const
{
    const auto after = std::upper_bound(buckets_.begin(), buckets_.end(), start,
                                        [](std::size_t p, const auto& bucket) { return p < FirstStart(*bucket); });
    return after == buckets_.begin() ? 0 : static_cast<std::size_t>(after - buckets_.begin()) - 1;
}

void MarkerIndex::Insert(Marker* marker, TextRange range)
{
    std::size_t index = 0;
    if (buckets_.empty()) {
        buckets_.push_back(std::make_unique<MarkerBucket>());
    } else {
        index = BucketFor(range.start);
    }
    MarkerBucket& bucket = *buckets_[index];
    Flatten(bucket);
    const auto at = std::upper_bound(bucket.entries.begin(), bucket.entries.end(), range.start,
                                     [](std::size_t p, const auto& entry) { return p < entry.start; });
    const auto slot = static_cast<std::size_t>(at - bucket.entries.begin());
    bucket.entries.insert(at, {range.start, range.end, marker});
    bucket.maxEnd = std::max(bucket.maxEnd, range.end);
    Renumber(bucket, slot);
    ++size_;
    SplitIfFull(index);
}

void MarkerIndex::SplitIfFull(std::size_t index)
{
    MarkerBucket& full = *buckets_[index];
    if (full.entries.size() < kFullBucket) {
        return;
    }
    auto tail = std::make_unique<MarkerBucket>();
    tail->shift = full.shift;
    const auto half = full.entries.begin() + static_cast<std::ptrdiff_t>(full.entries.size() / 2);
    tail->entries.assign(half, full.entries.end());
    full.entries.erase(half, full.entries.end());
    UpdateMaxEnd(full);
    UpdateMaxEnd(*tail);
    Renumber(*tail, 0);
    buckets_.insert(buckets_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(tail));
    for (std::size_t i = index + 1; i < buckets_.size(); ++i) {
        buckets_[i]->index = i;
    }
}

void MarkerIndex::RemoveBucket(std::size_t index)
{
    buckets_.erase(buckets_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < buckets_.size(); ++i) {
        buckets_[i]->index = i;
    }
}

void MarkerIndex::Erase(Marker* marker)
{
    MarkerBucket& bucket = *marker->bucket_;
    bucket.entries.erase(bucket.entries.begin() + static_cast<std::ptrdiff_t>(marker->slot_));
    Renumber(bucket, marker->slot_);
    marker->bucket_ = nullptr;
    --size_;
    if (bucket.entries.empty()) {
        RemoveBucket(bucket.index);
    } else {
        UpdateMaxEnd(bucket);
    }
}

TextRange MarkerIndex::RangeOf(const Marker& marker) const
{
    const MarkerBucket& bucket = *marker.bucket_;
    const auto& entry = bucket.entries[marker.slot_];
    return {Shifted(entry.start, bucket.shift), Shifted(entry.end, bucket.shift)};
}

std::vector<Marker*> MarkerIndex::Touching(std::size_t from, std::size_t to) const
{
    std::vector<Marker*> found;
    for (const auto& bucket : buckets_) {
        if (FirstStart(*bucket) > to) {
            break;
        }
        if (Shifted(bucket->maxEnd, bucket->shift) < from) {
            continue;
        }
        for (const auto& entry : bucket->entries) {
            if (Shifted(entry.start, bucket->shift) <= to && Shifted(entry.end, bucket->shift) >= from) {
                found.push_back(entry.marker);
            }
        }
    }
    return found;
}

// Buckets that start behind the change move whole; buckets that end at or before its start
// stay; the others have each range mapped. The mapping keeps the order of the starts.
void MarkerIndex::Apply(const UpdateInfo& update)
{
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        MarkerBucket& bucket = *buckets_[i];
        if (FirstStart(bucket) > update.to) {
            for (std::size_t j = i; j < buckets_.size(); ++j) {
                buckets_[j]->shift += update.Delta();
            }
            return;
        }
        if (Shifted(bucket.maxEnd, bucket.shift) <= update.from) {
            continue;
        }
        Flatten(bucket);
        for (auto& entry : bucket.entries) {
            entry.start = update.MapPosition(entry.start);
            entry.end = update.MapPosition(entry.end);
        }
        UpdateMaxEnd(bucket);
    }
}

} // namespace textkit
