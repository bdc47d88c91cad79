// The part-of-speech markers of one pane, which owns them: in part-of-speech-setting mode,
// those of the one sentence that the pane's selection lies in, rebuilt whenever the
// selection or the highlighted word moves. The pane's partition must be an SCBParitition.
#pragma once

#include "editor/views/TAPOSStyleMarker.h"

#include "platform/textkit/core/TextRange.h"

#include <memory>
#include <optional>
#include <vector>

namespace textkit {
class WordWrappedTextInteractor;
} // namespace textkit

namespace editor {

class SentenceDatabase;
struct SentenceSelection;

class POSMarkers {
public:
    // The markers label in the base font, when given.
    explicit POSMarkers(textkit::WordWrappedTextInteractor& pane,
                        const TAPOSStyleMarker::BaseFontSpecifier* baseFont = nullptr);
    ~POSMarkers();
    POSMarkers(const POSMarkers&) = delete;
    POSMarkers& operator=(const POSMarkers&) = delete;

    // Takes every marker out of the store, dropping the cached rows it stood in; the pane is
    // redrawn when there was one.
    void Delete();
    // Deletes the markers and, in setting mode and for a selection with offsets inside one
    // sentence (of either side), makes those of the sentence's settings. The highlighted
    // word (its range in the source store) cuts the runs, and the run that is exactly that
    // word keeps its colour. A selection naming no sentence of the database makes none.
    void Rebuild(bool settingMode, const SentenceSelection& selection, const SentenceDatabase& database,
                 std::optional<textkit::TextRange> highlightedWord);

    const std::vector<std::unique_ptr<TAPOSStyleMarker>>& GetMarkers() const { return markers_; }

private:
    textkit::WordWrappedTextInteractor& pane_;
    const TAPOSStyleMarker::BaseFontSpecifier* baseFont_;
    std::vector<std::unique_ptr<TAPOSStyleMarker>> markers_;
};

} // namespace editor
