// A partition cuts a store's text into elements (paragraphs, sentences), each a marker, which
// a view lays out into rows one element at a time. The elements tile the text from 0 to one
// past its end, so text typed at the end joins the last element.
//
// The partition hears of every change as an owner of its store: elements emptied by the
// change leave, ElementTextChanged lets a subclass cut or join the changed element, and the
// elements merged away are taken out of the store in one call. Watchers (the views) hear
// which elements' rows must be laid out again and which elements left.
#pragma once

#include "platform/textkit/core/Marker.h"
#include "platform/textkit/core/MarkerOwner.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace textkit {

class MultiRowPartition;
class TextStore;

// One element of a partition.
class PartitionMarker : public Marker {
public:
    explicit PartitionMarker(MultiRowPartition& partition) : partition_(partition) {}

    MultiRowPartition& GetPartition() const { return partition_; }

    // The element's rows are no longer good: the partition's watchers lay them out again.
    virtual void DropCachedLayout();
    void DidUpdateText(const UpdateInfo& update) override;

private:
    MultiRowPartition& partition_;
};

class PartitionWatcher {
public:
    virtual ~PartitionWatcher() = default;
    virtual void ElementLayoutDropped(PartitionMarker& element) = 0;
    // The element left the partition; it is deleted soon after.
    virtual void ElementRemoved(PartitionMarker& element) = 0;
};

class MultiRowPartition : public MarkerOwner {
public:
    // Registers with the store, which must outlive the partition. There are no elements
    // until BuildAllElements runs.
    explicit MultiRowPartition(TextStore& store);
    ~MultiRowPartition() override;
    MultiRowPartition(const MultiRowPartition&) = delete;
    MultiRowPartition& operator=(const MultiRowPartition&) = delete;

    TextStore& GetTextStore() const override { return store_; }

    // Replaces every element; this one makes a single element over the whole text.
    virtual void BuildAllElements();
    // After a change whose text went into the element (the update's range start lies in it).
    virtual void ElementTextChanged(PartitionMarker* element, const UpdateInfo& update);
    // Makes the marker of a new element that will follow after (null: the first element).
    virtual std::unique_ptr<PartitionMarker> NewElementMarker(PartitionMarker* after);

    // The element holding position (0 to the text's length). Throws std::out_of_range past it.
    PartitionMarker* GetElementContainingPosition(std::size_t position) const;
    PartitionMarker* GetPreviousElement(PartitionMarker* element) const;
    PartitionMarker* GetNextElement(PartitionMarker* element) const;
    const std::vector<std::unique_ptr<PartitionMarker>>& GetElements() const { return elements_; }

    // Cuts the element in two at the position, which must lie strictly inside it.
    void Split(PartitionMarker* element, std::size_t at);
    // Joins the following element to this one; the following one waits for RemoveMergedElements.
    void MergeWithNext(PartitionMarker* element);
    // Takes the merged-away elements out of the store in one call and deletes them.
    void RemoveMergedElements();

    void AddWatcher(PartitionWatcher* watcher);
    void RemoveWatcher(PartitionWatcher* watcher);
    void NotifyLayoutDropped(PartitionMarker& element);

    void DidUpdateText(const UpdateInfo& update) override;

protected:
    // Appends an element over [start, end) behind the last one; for BuildAllElements.
    PartitionMarker* AppendElement(std::size_t start, std::size_t end);
    // Sends every element to the merged-away list.
    void ClearElements();

private:
    std::size_t IndexOf(const PartitionMarker* element) const;
    void Leave(std::size_t index);

    TextStore& store_;
    std::vector<std::unique_ptr<PartitionMarker>> elements_;
    std::vector<std::unique_ptr<PartitionMarker>> merged_;
    std::vector<PartitionWatcher*> watchers_;
};

// The default partition: an element ends after every LF.
class LineBasedPartition : public MultiRowPartition {
public:
    using MultiRowPartition::MultiRowPartition;

    void BuildAllElements() override;
    void ElementTextChanged(PartitionMarker* element, const UpdateInfo& update) override;

private:
    bool EndsWithLineFeed(const PartitionMarker* element) const;
};

} // namespace textkit
