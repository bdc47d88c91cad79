/*
 * Carries out each change as a round: listeners are gathered, before hooks run, the text and the
 * markers move, followers hear of it and after hooks run. Hooks may come back into the store, so
 * rounds nest, and rounds_ holds those under way so that removals can strike listeners from them.
 * changeCount_ tells a round whether a nested one changed the text beneath it. Ranges live in
 * markers_, while each marker carries its store, owner, order and retired flag. Owners, markers
 * and followers are held by plain pointer and not deleted here.
 */
#include "platform/textkit/core/TextStore.h"

#include "platform/textkit/core/Marker.h"
#include "platform/textkit/core/MarkerOwner.h"
#include "platform/textkit/core/UpdateFollower.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace textkit {

// The markers and owners that hear of one change. Markers removed and owners unregistered
// while the change runs are set to null here, so that nothing calls them afterwards.
struct TextStore::Round {
    std::vector<Marker*> markers;
    std::vector<MarkerOwner*> owners;
};

// Registers the round for as long as Replace runs, also when a hook throws. Rounds nest strictly,
// so the last one in the list is the one that ends.
class TextStore::RoundScope {
public:
    RoundScope(TextStore& store, Round& round) : store_(store) { store_.rounds_.push_back(&round); }
    ~RoundScope() { store_.rounds_.pop_back(); }
    RoundScope(const RoundScope&) = delete;
    RoundScope& operator=(const RoundScope&) = delete;

private:
    TextStore& store_;
};

namespace {

template <typename T>
void Erase(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

// Followers are told first; the markers then lose their store, so that each can be added to
// another one. Owners get no call.
TextStore::~TextStore()
{
    for (UpdateFollower* follower : followers_) {
        follower->TextStoreGone();
    }
    markers_.ForEach([](Marker* marker) { marker->store_ = nullptr; });
}

char16_t TextStore::GetCharAt(std::size_t position) const
{
    if (position >= GetLength()) {
        throw std::out_of_range("textkit: character position outside the text");
    }
    return text_.At(position);
}

std::u16string TextStore::CopyOut(std::size_t from, std::size_t to) const
{
    if (from > to || to > GetLength()) {
        throw std::out_of_range("textkit: range outside the text");
    }
    return text_.Copy(from, to);
}

void TextStore::Replace(std::size_t from, std::size_t to, std::u16string_view text)
{
    if (from > to || to > GetLength()) {
        throw std::out_of_range("textkit: replaced range outside the text");
    }
    const UpdateInfo update{from, to, std::u16string(text)};
    // Both lists are copies: an owner registered or a marker added by a hook hears nothing of this
    // change.
    Round round{SortedMarkers(markers_.Touching(from, to)), owners_};
    RoundScope scope(*this, round);

    const std::uint64_t changesBefore = changeCount_;
    for (MarkerOwner* owner : round.owners) {
        if (owner != nullptr) {
            owner->AboutToUpdateText(update);
        }
    }
    for (Marker* marker : round.markers) {
        if (marker != nullptr && !marker->retired_) {
            marker->AboutToUpdateText(update);
        }
    }
    // Say the count was 7: a hook that called Replace made it 8, and from and to may no longer fit
    // the text. A hook that changes the text and then throws ends this change before the test.
    if (changeCount_ != changesBefore) {
        throw std::logic_error("textkit: a before hook changed the text and let its change go on");
    }
    Apply(update);
    NotifyAfter(round, update);
}

// Text and markers both stand in their new state before a follower is called.
void TextStore::Apply(const UpdateInfo& update)
{
    text_.Replace(update.from, update.to, update.text);
    markers_.Apply(update);
    ++changeCount_;
    for (UpdateFollower* follower : followers_) {
        follower->TextReplaced(update);
    }
}

void TextStore::NotifyAfter(const Round& round, const UpdateInfo& update)
{
    std::exception_ptr first;
    auto call = [&first](auto* listener, const UpdateInfo& info) {
        try {
            listener->DidUpdateText(info);
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    };
    // Indexes, not iterators: a hook may remove markers, which nulls their places.
    for (std::size_t i = 0; i < round.markers.size(); ++i) {
        Marker* marker = round.markers[i];
        // Tested again because a marker may be retired between its before hook and its after hook.
        if (marker != nullptr && !marker->retired_) {
            call(marker, update);
        }
    }
    for (std::size_t i = 0; i < round.owners.size(); ++i) {
        if (round.owners[i] != nullptr) {
            call(round.owners[i], update);
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

void TextStore::AddMarkerOwner(MarkerOwner* owner)
{
    if (owner == nullptr || &owner->GetTextStore() != this) {
        throw std::invalid_argument("textkit: the owner belongs to another store");
    }
    if (std::find(owners_.begin(), owners_.end(), owner) != owners_.end()) {
        throw std::invalid_argument("textkit: the owner is registered already");
    }
    owners_.push_back(owner);
}

// Ends the owner's hooks at once, even in rounds under way. Markers added with it stay in the
// store and keep it as their owner.
void TextStore::RemoveMarkerOwner(MarkerOwner* owner)
{
    if (std::find(owners_.begin(), owners_.end(), owner) == owners_.end()) {
        throw std::invalid_argument("textkit: the owner is not registered");
    }
    Erase(owners_, owner);
    for (Round* round : rounds_) {
        std::replace(round->owners.begin(), round->owners.end(), owner, static_cast<MarkerOwner*>(nullptr));
    }
}

// An end one past the text lets a range take in appended text. In a text of 5, inserting 2 units
// at 5 maps end 6 to 8, whereas end 5 stays.
void TextStore::CheckRange(std::size_t start, std::size_t end) const
{
    if (start > end || start > GetLength() || end > GetLength() + 1) {
        throw std::out_of_range("textkit: marker range outside the text");
    }
}

void TextStore::CheckOwnMarker(const Marker* marker) const
{
    if (marker == nullptr || marker->store_ != this) {
        throw std::invalid_argument("textkit: the marker is not in this store");
    }
}

TextStore::Range TextStore::RangeOf(const Marker& marker) const
{
    CheckOwnMarker(&marker);
    return markers_.RangeOf(marker);
}

void TextStore::AddMarker(Marker* marker, std::size_t start, std::size_t length, MarkerOwner* owner)
{
    if (marker == nullptr || marker->store_ != nullptr) {
        throw std::invalid_argument("textkit: the marker is in a store already");
    }
    if (owner == nullptr || &owner->GetTextStore() != this) {
        throw std::invalid_argument("textkit: the marker's owner belongs to another store");
    }
    if (length > GetLength() + 1) {
        throw std::out_of_range("textkit: marker range outside the text");
    }
    CheckRange(start, start + length);
    markers_.Insert(marker, {start, start + length});
    marker->store_ = this;
    marker->owner_ = owner;
    // The number only grows, so a marker taken out and added again sorts behind the others at its
    // start.
    marker->order_ = nextOrder_++;
    marker->retired_ = false;
}

// Both checks come before Erase, so a refused range leaves the marker where it was. Its owner,
// order and retired flag are kept.
void TextStore::SetMarkerRange(Marker* marker, std::size_t start, std::size_t end)
{
    CheckOwnMarker(marker);
    CheckRange(start, end);
    markers_.Erase(marker);
    markers_.Insert(marker, {start, end});
}

// Strikes the marker from all rounds under way, not just the innermost, as outer ones may still
// hold its pointer. Places are nulled rather than erased, so loops over the lists go on
// undisturbed.
void TextStore::Forget(const Marker* marker)
{
    for (Round* round : rounds_) {
        std::replace(round->markers.begin(), round->markers.end(), const_cast<Marker*>(marker),
                     static_cast<Marker*>(nullptr));
    }
}

void TextStore::RemoveMarker(Marker* marker)
{
    CheckOwnMarker(marker);
    markers_.Erase(marker);
    marker->store_ = nullptr;
    Forget(marker);
}

void TextStore::RemoveMarkers(std::span<Marker* const> markers)
{
    for (const Marker* marker : markers) {
        CheckOwnMarker(marker);
    }
    std::vector<Marker*> sorted(markers.begin(), markers.end());
    std::sort(sorted.begin(), sorted.end());
    // A repeated marker would fail its second RemoveMarker with others already gone, so duplicates
    // are found first.
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        throw std::invalid_argument("textkit: a marker is listed twice for removal");
    }
    for (Marker* marker : markers) {
        RemoveMarker(marker);
    }
}

// The marker stays in markers_, so it still moves with the text and turns up in queries; only its
// hooks stop, until it is removed and added again.
void TextStore::PreRemoveMarker(Marker* marker)
{
    CheckOwnMarker(marker);
    marker->retired_ = true;
}

std::vector<Marker*> TextStore::SortedMarkers(std::vector<Marker*> markers) const
{
    // No two markers in a store share an order_, so the result does not depend on the order of the
    // input.
    std::sort(markers.begin(), markers.end(), [this](const Marker* a, const Marker* b) {
        const std::size_t aStart = markers_.RangeOf(*a).start;
        const std::size_t bStart = markers_.RangeOf(*b).start;
        return aStart != bStart ? aStart < bStart : a->order_ < b->order_;
    });
    return markers;
}

std::vector<Marker*> TextStore::CollectMarkersInRange(std::size_t from, std::size_t to,
                                                      const MarkerOwner* owner) const
{
    std::vector<Marker*> found = markers_.Touching(from, to);
    if (owner != nullptr) {
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [owner](const Marker* marker) { return marker->owner_ != owner; }),
                    found.end());
    }
    return SortedMarkers(std::move(found));
}

std::vector<Marker*> TextStore::MarkersAt(std::size_t position) const
{
    std::vector<Marker*> found = markers_.Touching(position, position);
    // Touching also gives markers that end at position: at 5, [2, 5) goes and [5, 8) stays. An
    // empty marker at position goes too.
    found.erase(std::remove_if(found.begin(), found.end(),
                               [this, position](const Marker* marker) { return markers_.RangeOf(*marker).end == position; }),
                found.end());
    return SortedMarkers(std::move(found));
}

void TextStore::AddFollower(UpdateFollower* follower)
{
    followers_.push_back(follower);
}

void TextStore::RemoveFollower(UpdateFollower* follower)
{
    Erase(followers_, follower);
}

} // namespace textkit
