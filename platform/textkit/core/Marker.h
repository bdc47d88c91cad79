// A range [start, end) of a text store that follows every change of the text.
//
// Insert behaviour (the same for every marker, KTextEditor's ExpandLeft): text inserted at p
// goes into a marker with start <= p < end; a marker ending at p does not grow; one starting
// after p moves; a collapsed marker at p stays before the inserted text. A deletion collapses
// the positions inside it to its start. A replacement is a deletion and then an insertion.
//
// Markers whose range overlaps or adjoins a change (start <= to and end >= from) hear of it:
// AboutToUpdateText before the text changes (an exception cancels the change) and
// DidUpdateText afterwards.
#pragma once

#include "platform/textkit/core/UpdateInfo.h"

#include <cstddef>
#include <cstdint>

namespace textkit {

class MarkerIndex;
class MarkerOwner;
class TextStore;
struct MarkerBucket;

class Marker {
public:
    Marker() = default;
    Marker(const Marker&) = delete;
    Marker& operator=(const Marker&) = delete;
    // A marker still in a store takes itself out.
    virtual ~Marker();

    // The range; [0, 0) while the marker is in no store.
    std::size_t GetStart() const;
    std::size_t GetEnd() const;
    std::size_t GetLength() const { return GetEnd() - GetStart(); }
    MarkerOwner* GetOwner() const { return owner_; }
    // The store the marker is in, or null.
    TextStore* GetTextStore() const { return store_; }
    // Markers added to a store later have larger numbers.
    std::uint64_t GetAdditionOrder() const { return order_; }

    virtual void AboutToUpdateText(const UpdateInfo& update);
    virtual void DidUpdateText(const UpdateInfo& update);

private:
    friend class MarkerIndex;
    friend class TextStore;

    TextStore* store_ = nullptr;
    MarkerOwner* owner_ = nullptr;
    // Where the store's index keeps the marker's range.
    MarkerBucket* bucket_ = nullptr;
    std::size_t slot_ = 0;
    // Order of addition to the store, which breaks ties between equal starts.
    std::uint64_t order_ = 0;
    // Announced for removal: hears of no further change.
    bool retired_ = false;
};

} // namespace textkit
