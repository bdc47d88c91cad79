#include "platform/textkit/core/MultiRowPartition.h"

#include "platform/textkit/core/TextStore.h"

#include <algorithm>
#include <stdexcept>

namespace textkit {

void PartitionMarker::DropCachedLayout()
{
    partition_.NotifyLayoutDropped(*this);
}

void PartitionMarker::DidUpdateText(const UpdateInfo&)
{
    DropCachedLayout();
}

MultiRowPartition::MultiRowPartition(TextStore& store) : store_(store)
{
    store_.AddMarkerOwner(this);
}

MultiRowPartition::~MultiRowPartition()
{
    ClearElements();
    RemoveMergedElements();
    store_.RemoveMarkerOwner(this);
}

void MultiRowPartition::BuildAllElements()
{
    ClearElements();
    AppendElement(0, store_.GetLength() + 1);
    RemoveMergedElements();
}

void MultiRowPartition::ElementTextChanged(PartitionMarker*, const UpdateInfo&) {}

std::unique_ptr<PartitionMarker> MultiRowPartition::NewElementMarker(PartitionMarker*)
{
    return std::make_unique<PartitionMarker>(*this);
}

PartitionMarker* MultiRowPartition::AppendElement(std::size_t start, std::size_t end)
{
    PartitionMarker* last = elements_.empty() ? nullptr : elements_.back().get();
    auto element = NewElementMarker(last);
    store_.AddMarker(element.get(), start, end - start, this);
    elements_.push_back(std::move(element));
    return elements_.back().get();
}

void MultiRowPartition::ClearElements()
{
    while (!elements_.empty()) {
        Leave(elements_.size() - 1);
    }
}

// Takes the element at index out of the partition, retired until the merged-away markers
// are removed.
void MultiRowPartition::Leave(std::size_t index)
{
    std::unique_ptr<PartitionMarker> leaving = std::move(elements_[index]);
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
    store_.PreRemoveMarker(leaving.get());
    for (PartitionWatcher* watcher : watchers_) {
        watcher->ElementRemoved(*leaving);
    }
    merged_.push_back(std::move(leaving));
}

// Elements are in the order of their starts; only an element a change emptied shares its
// start with the next one, so the search ends after a few steps.
std::size_t MultiRowPartition::IndexOf(const PartitionMarker* element) const
{
    if (element != nullptr && element->GetTextStore() == &store_) {
        const std::size_t start = element->GetStart();
        auto at = std::lower_bound(elements_.begin(), elements_.end(), start,
                                   [](const auto& held, std::size_t p) { return held->GetStart() < p; });
        for (; at != elements_.end() && (*at)->GetStart() == start; ++at) {
            if (at->get() == element) {
                return static_cast<std::size_t>(at - elements_.begin());
            }
        }
    }
    throw std::invalid_argument("textkit: not an element of this partition");
}

PartitionMarker* MultiRowPartition::GetElementContainingPosition(std::size_t position) const
{
    if (position > store_.GetLength()) {
        throw std::out_of_range("textkit: position outside the text");
    }
    if (elements_.empty()) {
        throw std::logic_error("textkit: the partition has no elements yet");
    }
    // The last element starting at or before the position; an emptied element sharing its
    // start comes before the one that holds the text.
    const auto after = std::upper_bound(elements_.begin(), elements_.end(), position,
                                        [](std::size_t p, const auto& element) { return p < element->GetStart(); });
    return after == elements_.begin() ? elements_.front().get() : std::prev(after)->get();
}

PartitionMarker* MultiRowPartition::GetPreviousElement(PartitionMarker* element) const
{
    const std::size_t index = IndexOf(element);
    return index == 0 ? nullptr : elements_[index - 1].get();
}

PartitionMarker* MultiRowPartition::GetNextElement(PartitionMarker* element) const
{
    const std::size_t index = IndexOf(element);
    return index + 1 == elements_.size() ? nullptr : elements_[index + 1].get();
}

void MultiRowPartition::Split(PartitionMarker* element, std::size_t at)
{
    const std::size_t index = IndexOf(element);
    const std::size_t start = element->GetStart();
    const std::size_t end = element->GetEnd();
    if (at <= start || at >= end) {
        throw std::out_of_range("textkit: split point not inside the element");
    }
    auto tail = NewElementMarker(element);
    store_.AddMarker(tail.get(), at, end - at, this);
    store_.SetMarkerRange(element, start, at);
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(tail));
    element->DropCachedLayout();
}

void MultiRowPartition::MergeWithNext(PartitionMarker* element)
{
    const std::size_t index = IndexOf(element);
    if (index + 1 == elements_.size()) {
        throw std::invalid_argument("textkit: the last element has no element to merge with");
    }
    const std::size_t end = elements_[index + 1]->GetEnd();
    Leave(index + 1);
    store_.SetMarkerRange(element, element->GetStart(), end);
    element->DropCachedLayout();
}

void MultiRowPartition::RemoveMergedElements()
{
    std::vector<Marker*> leaving;
    for (const auto& element : merged_) {
        leaving.push_back(element.get());
    }
    store_.RemoveMarkers(leaving);
    merged_.clear();
}

void MultiRowPartition::AddWatcher(PartitionWatcher* watcher)
{
    watchers_.push_back(watcher);
}

void MultiRowPartition::RemoveWatcher(PartitionWatcher* watcher)
{
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), watcher), watchers_.end());
}

void MultiRowPartition::NotifyLayoutDropped(PartitionMarker& element)
{
    for (PartitionWatcher* watcher : watchers_) {
        watcher->ElementLayoutDropped(element);
    }
}

// After every marker heard of the change: the elements it emptied leave (never the last),
// the element the change went into is looked at, and the merged-away markers go.
void MultiRowPartition::DidUpdateText(const UpdateInfo& update)
{
    if (elements_.empty()) {
        return;
    }
    // Only the elements the change replaced can be empty now, and those start where its
    // text went in: the search stays local in a text of many elements.
    const auto startsBefore = [](const auto& held, std::size_t p) { return held->GetStart() < p; };
    const std::size_t first = static_cast<std::size_t>(
        std::lower_bound(elements_.begin(), elements_.end(), update.from, startsBefore) - elements_.begin());
    std::size_t last = first;
    while (last + 1 < elements_.size() && elements_[last]->GetStart() <= update.from + update.InsertedLength()) {
        ++last;
    }
    for (std::size_t i = last; i-- > first;) {
        if (elements_[i]->GetLength() == 0) {
            Leave(i);
        }
    }
    ElementTextChanged(GetElementContainingPosition(update.from), update);
    RemoveMergedElements();
}

void LineBasedPartition::BuildAllElements()
{
    ClearElements();
    const std::u16string text = GetTextStore().GetText();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            AppendElement(start, i + 1);
            start = i + 1;
        }
    }
    AppendElement(start, text.size() + 1);
    RemoveMergedElements();
}

bool LineBasedPartition::EndsWithLineFeed(const PartitionMarker* element) const
{
    const std::size_t end = element->GetEnd();
    return end > element->GetStart() && end <= GetTextStore().GetLength() &&
           GetTextStore().GetCharAt(end - 1) == u'\n';
}

// Cuts the element after each LF the change inserted, then joins it with the elements after
// it (and joins the one before it with it) until each ends with an LF again.
void LineBasedPartition::ElementTextChanged(PartitionMarker* element, const UpdateInfo& update)
{
    const TextStore& store = GetTextStore();
    for (std::size_t i = update.from + update.InsertedLength(); i > update.from; --i) {
        if (i > element->GetStart() && i < element->GetEnd() && store.GetCharAt(i - 1) == u'\n') {
            Split(element, i);
        }
    }
    if (PartitionMarker* previous = GetPreviousElement(element); previous != nullptr && !EndsWithLineFeed(previous)) {
        MergeWithNext(previous);
        element = previous;
    }
    while (GetNextElement(element) != nullptr && !EndsWithLineFeed(element)) {
        MergeWithNext(element);
    }
}

} // namespace textkit
