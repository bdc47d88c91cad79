// Whether a dictionary reading may become a leaf of the sentence's analysis: a reading
// is skipped when it is domain-specific and fits none of the sentence's domains (unless
// the user has taught one of its translations), when the sentence's reading-grade option
// refuses its grade, or when the user has switched its translation off.
#pragma once

#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/dict/Handles.h"

namespace enja {

// The tests a reading with one of its translations fails.
struct LeafSkipReasons {
    bool outsideDomains = false;
    bool refusedGrade = false;
    bool switchedOff = false;

    bool Any() const { return outsideDomains || refusedGrade || switchedOff; }
};

LeafSkipReasons LeafSkipTest(const SentenceContext& context, const Reading& reading, const Paraphrase_EX& paraphrase);

// The reading's dictionary learns, and has a learned weight for one of its translations.
bool HasLearnedParaphrase(const Reading& reading);

// The reading is domain-specific, fits none of the sentence's domains and has no learned
// translation. A domain outside 1 to 80 throws std::out_of_range.
bool IsOutsideDomains(const SentenceContext& context, const Reading& reading);

} // namespace enja
