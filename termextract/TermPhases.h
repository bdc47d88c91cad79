// The two phases of a term-extraction run over prepared inputs: counting the runs of words
// of every sentence that the engine's sentence-end finder cuts the text into, then keeping
// the runs that recur often enough and that the segmenter accepts as terms. Both read the
// stop request between sentences or candidates and publish their step and total.
#pragma once

#include "termextract/TermCounts.h"
#include "termextract/TermRecord.h"
#include "termextract/TermSegmenter.h"
#include "termextract/TermSettings.h"

#include "platform/com/Unknown.h"

#include <atomic>
#include <string>
#include <vector>

namespace termextract {

// What a run publishes to the threads that watch it.
struct JobProgress {
    std::atomic<int> phase{0};
    std::atomic<int> step{0};
    std::atomic<int> total{0};
    std::atomic<bool> stop{false};
};

// The longest piece of the text that the sentence-end finder is handed at a time. The finder
// reads again until it has a sentence, and every sentence reads the text from its own start,
// so a piece a little longer than most sentences crosses to the engine the least.
inline constexpr std::size_t kSourcePieceLength = 1024;

// Phase 1: fills `counts` and `sentenceStarts` (offsets in code units) from `text`. Throws
// E_NOINTERFACE when `engine` has no sentence-end finder and the finder's failures. Returns
// false when a stop request ended it early.
bool AnalyseSource(IUnknown* engine, const std::u16string& text, int wordCount, TermCounts& counts,
                   std::vector<int>& sentenceStarts, JobProgress& progress);

// Phase 2: fills the maps for 1 to `settings.wordCount` words (at most eight) with the
// counted runs, in the order of their texts, that were found at least `settings.freqCount`
// times and that `segmenter` accepts, with their segments; every counted run is a candidate
// of the progress. A look-up's exception goes to the caller. Returns false when a stop
// request ended it early.
bool ExtractTerms(const TermCounts& counts, TermMaps& maps, const TermSettings& settings, TermSegmenter& segmenter,
                  JobProgress& progress);

} // namespace termextract
