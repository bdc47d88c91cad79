#include "editor/views/SCBParitition.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include <algorithm>
#include <stdexcept>

namespace editor {

using textkit::PartitionMarker;

SCBParitition::SCBParitition(textkit::TextStore& store, SCBParititionPane& pane, const SentenceDatabase& database,
                             bool sourceSide)
    : LineBasedPartition(store), pane_(pane), database_(database), sourceSide_(sourceSide)
{
}

SCBParitition& SCBParitition::Of(const textkit::WordWrappedTextInteractor& view)
{
    auto* partition = dynamic_cast<SCBParitition*>(view.GetPartition().get());
    if (partition == nullptr)
        throw std::logic_error("the pane's partition does not cut at sentences");
    return *partition;
}

bool SCBParitition::HasSentences() const
{
    return database_.GetSentenceCount() > 0;
}

std::size_t SCBParitition::SentenceAt(std::size_t position) const
{
    return sourceSide_ ? database_.FindSentenceBySrcPos(position) : database_.FindSentenceByTrgPos(position);
}

SCBParitition::Span SCBParitition::SpanOf(std::size_t index) const
{
    const SentenceInfo& sentence = database_.GetSentence(index);
    const textkit::Marker& marker = sourceSide_ ? sentence.SrcMarker() : sentence.TrgMarker();
    const std::size_t leading =
        sourceSide_ ? sentence.CountSrcLeadingWhiteSpace() : sentence.CountTrgLeadingWhiteSpace();
    return {marker.GetStart(), std::min(marker.GetStart() + leading, marker.GetEnd()), marker.GetEnd()};
}

void SCBParitition::BuildAllElements()
{
    LineBasedPartition::BuildAllElements();
    pane_.RefreshPane();
    if (HasSentences())
        ApplySentenceBoundariesInRange(0, GetTextStore().GetLength() + 1);
    RemoveMergedElements();
}

void SCBParitition::ApplySentenceBoundariesInRange(std::size_t from, std::size_t to)
{
    if (!HasSentences())
        return;
    const std::size_t length = GetTextStore().GetLength();
    PartitionMarker* element = GetElementContainingPosition(std::min(from, length));
    while (true) {
        const std::size_t end = element->GetEnd();
        ApplySentenceBoundaries(element, true);
        if (end >= to || end > length)
            break;
        element = GetElementContainingPosition(end);
    }
    RemoveMergedElements();
}

// The rule's cuts at sentence ends continue with the element behind the cut, in a loop
// rather than by recursion, so that a line of many sentences needs no deep stack; an element
// joined with the next is looked at again until it ends where an element may end.
void SCBParitition::ApplySentenceBoundaries(PartitionMarker* element, bool scanLineFeeds)
{
    while (element != nullptr) {
        const Span span = SpanOf(SentenceAt(element->GetStart()));
        if (scanLineFeeds)
            SplitAtLineFeeds(element, span);
        PartitionMarker* next = GetNextElement(element);
        if (span.end < element->GetEnd()) {
            Split(element, span.end);
            RefreshRange(span.start, span.end);
            element = GetNextElement(element);
            continue;
        }
        // A sentence's end always ends an element, even that of a sentence of white space
        // only, whose every character is leading white space.
        if (element->GetEnd() == span.end || (span.content < element->GetEnd() && EndsAfterLineFeed(element)))
            return;
        if (next == nullptr)
            return;
        // The joined element is looked at again: it may still lie in the leading white space
        // or end inside a line.
        Join(element);
        RefreshRange(span.start, span.end);
    }
}

void SCBParitition::SplitAtLineFeeds(PartitionMarker* element, const Span& span)
{
    auto& marker = static_cast<SCBParititionMarker&>(*element);
    if (!marker.MayHoldLineFeeds())
        return;
    // Once cut, only the leading white space of the element's sentence keeps its line
    // feeds inside it; what lies behind the sentence is cut off later with the mark.
    if (element->GetEnd() <= span.end)
        marker.SetMayHoldLineFeeds(element->GetStart() < span.content);
    const std::size_t a = std::max(span.content, element->GetStart());
    const std::size_t b = std::min(element->GetEnd(), span.end);
    if (a + 1 >= b)
        return;
    const std::u16string text = GetTextStore().CopyOut(a, b - 1);
    for (std::size_t p = b - 1; p-- > a;) {
        if (text[p - a] == u'\n') {
            Split(element, p + 1);
            ApplySentenceBoundaries(GetNextElement(element), true);
            RefreshRange(span.start, span.end);
        }
    }
}

void SCBParitition::Join(PartitionMarker* element)
{
    auto& marker = static_cast<SCBParititionMarker&>(*element);
    const auto& next = static_cast<const SCBParititionMarker&>(*GetNextElement(element));
    marker.SetMayHoldLineFeeds(marker.MayHoldLineFeeds() || next.MayHoldLineFeeds() || EndsAfterLineFeed(element));
    MergeWithNext(element);
}

bool SCBParitition::EndsAfterLineFeed(const PartitionMarker* element) const
{
    const std::size_t end = element->GetEnd();
    return end > element->GetStart() && end <= GetTextStore().GetLength() &&
           GetTextStore().GetCharAt(end - 1) == u'\n';
}

void SCBParitition::ElementTextChanged(PartitionMarker* element, const textkit::UpdateInfo& update)
{
    if (!HasSentences()) {
        LineBasedPartition::ElementTextChanged(element, update);
        return;
    }
    // A deletion at an element's start shortened the element before it, which may now end
    // where no element may end.
    if (PartitionMarker* previous = GetPreviousElement(element);
        previous != nullptr && update.from == element->GetStart()) {
        ApplyAfterChange(previous, update);
        element = GetElementContainingPosition(update.from);
    }
    ApplyAfterChange(element, update);
}

void SCBParitition::ApplyAfterChange(PartitionMarker* element, const textkit::UpdateInfo& update)
{
    const textkit::TextStore& store = GetTextStore();
    const std::size_t low = std::max(update.from, element->GetStart());
    for (std::size_t i = std::min(update.from + update.InsertedLength(), element->GetEnd()); i > low; --i) {
        if (i < element->GetEnd() && store.GetCharAt(i - 1) == u'\n')
            Split(element, i);
    }
    PartitionMarker* next = GetNextElement(element);
    if (element->GetLength() == 0) {
        if (next != nullptr)
            Join(element);
        return;
    }
    if (next != nullptr && !EndsAfterLineFeed(element)) {
        const std::size_t lastSentence = SentenceAt(std::min(element->GetEnd() - 1, store.GetLength()));
        if (SpanOf(lastSentence).end != element->GetEnd()) {
            Join(element);
            return;
        }
    }
    const Span span = SpanOf(SentenceAt(element->GetStart()));
    if (update.from <= span.content) {
        // The change may have moved where the sentence's content starts, and so which of
        // its line feeds end elements: its elements are cut afresh.
        ApplySentenceBoundariesInRange(span.start, span.end);
    } else {
        ApplySentenceBoundaries(element, false);
    }
    RefreshRange(span.start, span.end);
}

void SCBParitition::RefreshRange(std::size_t from, std::size_t to)
{
    if (busy_) {
        pane_.RefreshPane();
        return;
    }
    busy_ = true;
    try {
        const std::size_t top = pane_.GetPaneTopPosition();
        if (to >= top && from <= top + kVisibleReach)
            pane_.RefreshPane();
    } catch (...) {
        busy_ = false;
        throw;
    }
    busy_ = false;
}

void SCBParitition::RefreshSentence(std::size_t sentence)
{
    const Span span = SpanOf(sentence);
    RefreshRange(span.start, span.end);
    PartitionMarker* element = GetElementContainingPosition(std::min(span.start, GetTextStore().GetLength()));
    while (element != nullptr) {
        element->DropCachedLayout();
        if (element->GetEnd() >= span.end)
            break;
        element = GetNextElement(element);
    }
}

// A tail cut off an element may hold what the element held.
std::unique_ptr<PartitionMarker> SCBParitition::NewElementMarker(PartitionMarker* after)
{
    auto marker = std::make_unique<SCBParititionMarker>(*this);
    if (const auto* before = dynamic_cast<const SCBParititionMarker*>(after))
        marker->SetMayHoldLineFeeds(before->MayHoldLineFeeds());
    return marker;
}

void SCBParititionMarker::DropCachedLayout()
{
    PartitionMarker::DropCachedLayout();
    if (GetTextStore() != nullptr && partition_.HasSentences())
        partition_.GetPane().InvalidateSentenceLayout(partition_.SentenceAt(GetStart()));
}

} // namespace editor
