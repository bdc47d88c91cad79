// A UTF-16 text shared by any number of views, with the markers that follow its changes.
//
// Every change is one Replace, described by an update record. Owners registered with the
// store and the markers the change touches hear of it in a fixed order: the owners' before
// hooks, the markers' before hooks (by start, then order of addition), the change itself,
// the markers' after hooks and the owners' after hooks. An exception from a before hook
// cancels the change; an exception from an after hook leaves the change made, the remaining
// hooks still run and the first exception reaches the caller.
#pragma once

#include "platform/textkit/core/MarkerIndex.h"
#include "platform/textkit/core/TextBlocks.h"
#include "platform/textkit/core/TextRange.h"
#include "platform/textkit/core/UpdateInfo.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace textkit {

class Marker;
class MarkerOwner;
class UpdateFollower;

class TextStore {
public:
    using Range = TextRange;

    TextStore() = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;
    // Markers still in the store are left in no store.
    ~TextStore();

    std::size_t GetLength() const { return text_.Length(); }
    char16_t GetCharAt(std::size_t position) const;
    // The text of [from, to).
    std::u16string CopyOut(std::size_t from, std::size_t to) const;
    std::u16string GetText() const { return text_.Copy(0, text_.Length()); }

    // Replaces [from, to) with text as one update. Throws std::out_of_range unless
    // from <= to <= length, whatever a before hook throws, and std::logic_error when a before
    // hook changed the text and returned (the change would land at stale positions).
    void Replace(std::size_t from, std::size_t to, std::u16string_view text);

    // How many changes are under way: 0 outside Replace, 1 in a change's hooks, 2 in a change
    // that a before hook makes, and so on.
    std::size_t GetUpdateDepth() const { return rounds_.size(); }

    void AddMarkerOwner(MarkerOwner* owner);
    void RemoveMarkerOwner(MarkerOwner* owner);

    // Adds a marker over [start, start + length) with its owner, whose store must be this one.
    // start may be the text's length and the end one past it. Misuse (a marker already in a
    // store, a foreign owner, a range outside the text) throws before anything changes.
    void AddMarker(Marker* marker, std::size_t start, std::size_t length, MarkerOwner* owner);
    void SetMarkerRange(Marker* marker, std::size_t start, std::size_t end);
    void RemoveMarker(Marker* marker);
    // Takes many markers out in one pass; throws, removing none, when one is not here.
    void RemoveMarkers(std::span<Marker* const> markers);
    // Announces a coming removal: the marker hears of no further change, this one included.
    void PreRemoveMarker(Marker* marker);

    // The owner's markers (every marker's with a null owner) that overlap or adjoin
    // [from, to], by start and order of addition.
    std::vector<Marker*> CollectMarkersInRange(std::size_t from, std::size_t to,
                                               const MarkerOwner* owner = nullptr) const;
    // The markers with start <= position < end, by start and order of addition.
    std::vector<Marker*> MarkersAt(std::size_t position) const;

    // Followers hear of every change after the markers have moved (see UpdateFollower).
    void AddFollower(UpdateFollower* follower);
    void RemoveFollower(UpdateFollower* follower);

    Range RangeOf(const Marker& marker) const;

private:
    struct Round;
    class RoundScope;

    void CheckOwnMarker(const Marker* marker) const;
    void CheckRange(std::size_t start, std::size_t end) const;
    std::vector<Marker*> SortedMarkers(std::vector<Marker*> markers) const;
    void Forget(const Marker* marker);
    void Apply(const UpdateInfo& update);
    void NotifyAfter(const Round& round, const UpdateInfo& update);

    TextBlocks text_;
    MarkerIndex markers_;
    std::vector<MarkerOwner*> owners_;
    std::vector<UpdateFollower*> followers_;
    std::vector<Round*> rounds_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t changeCount_ = 0;
};

} // namespace textkit
