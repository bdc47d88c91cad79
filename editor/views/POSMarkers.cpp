/*
 * Keeps a pane's part-of-speech markers in step with the selected sentence by removing the old set
 * and building a new one. The text store gets raw pointers while markers_ owns the objects, so a
 * marker has to leave the store before it is destroyed. Each change also drops or refreshes the
 * affected layout, so that the pane is drawn with the current markers.
 */
#include "editor/views/POSMarkers.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/SentenceSelection.h"
#include "editor/views/SCBParitition.h"
#include "editor/views/TAHilightStyleMarker.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"

namespace editor {

// The pane and the base font are kept by reference and pointer, not copied, so both must outlive
// this object, whose destructor still uses the pane.
POSMarkers::POSMarkers(textkit::WordWrappedTextInteractor& pane, const TAPOSStyleMarker::BaseFontSpecifier* baseFont)
    : pane_(pane), baseFont_(baseFont)
{
}

POSMarkers::~POSMarkers()
{
    Delete();
}

void POSMarkers::Delete()
{
    if (markers_.empty())
        return;
    textkit::TextStore* store = pane_.GetTextStore();
    const auto& partition = pane_.GetPartition();
    for (const auto& marker : markers_) {
        // A marker that is not in the pane's present store is not removed from it; clearing the
        // list below just destroys it.
        if (store == nullptr || marker->GetTextStore() != store)
            continue;
        if (partition != nullptr) {
            // The marker's position is needed to find its row, so this comes before the marker is
            // taken out of the store.
            if (textkit::PartitionMarker* element = partition->GetElementContainingPosition(marker->GetStart()))
                element->DropCachedLayout();
        }
        store->RemoveMarker(marker.get());
    }
    markers_.clear();
    if (store != nullptr)
        pane_.Refresh();
}

void POSMarkers::Rebuild(bool settingMode, const SentenceSelection& selection, const SentenceDatabase& database,
                         std::optional<textkit::TextRange> highlightedWord)
{
    // Deleting comes before the checks, so leaving setting mode or selecting several sentences
    // also clears the old markers.
    Delete();
    textkit::TextStore* store = pane_.GetTextStore();
    if (!settingMode || store == nullptr || selection.sentenceCount != 1 || selection.start == -1 ||
        (selection.side != eSelectionSource && selection.side != eSelectionTranslation) ||
        selection.sentenceIndex >= database.GetSentenceCount())
        return;
    const SentenceInfo& sentence = database.GetSentence(selection.sentenceIndex);
    // Source offsets are used for a selection on the translation side too.
    const std::size_t start = sentence.GetSrcStart();
    const std::size_t length = sentence.GetSrcEnd() - start;
    std::optional<textkit::TextRange> word;
    // The plan works with offsets from the sentence's start: in a sentence at 40, a word at 45 to
    // 49 becomes 5 to 9. A word that starts earlier is ignored, as the unsigned subtraction would
    // wrap round.
    if (highlightedWord && highlightedWord->start >= start)
        word = textkit::TextRange{highlightedWord->start - start, highlightedWord->end - start};
    for (POSMarkerSpan& span : PlanPOSMarkers(sentence.GetPOSSettings(), length, word)) {
        SCBParitition& partition = SCBParitition::Of(pane_);
        // Only the layers are moved out of the span; its offsets and flag are still read below.
        auto marker = std::make_unique<TAPOSStyleMarker>(std::move(span.layers), baseFont_);
        if (span.onHighlightedWord) {
            textkit::IncrementalFontSpecification colour;
            colour.SetTextColor(WordHilightStyleMarker::kRed);
            marker->SetFontSpecification(colour);
        }
        // Turns the span back into store offsets: 5 to 9 in a sentence at 40 gives position 45 and
        // length 4.
        store->AddMarker(marker.get(), start + span.from, span.to - span.from, pane_.GetMarkerOwner());
        markers_.push_back(std::move(marker));
        pane_.Refresh();
        partition.RefreshSentence(selection.sentenceIndex);
    }
}

} // namespace editor
