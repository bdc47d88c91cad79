// Cutting a candidate term, greedily from the left and longest segment first, into segments
// that the dictionary classifies as nouns, unknown words and the optional opening adjective
// or participle and inner prepositions. Each segment text is classified once per run.
#pragma once

#include "termextract/LookupEntry.h"
#include "termextract/TermRecord.h"
#include "termextract/TermSettings.h"
#include "termextract/TermStopWords.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace termextract {

// The dictionary look-up the segmenter asks: records in `findings` the entries found for
// `segment` under `partOfSpeech` and returns whether the look-up completed.
class SegmentLookup {
public:
    virtual ~SegmentLookup() = default;
    virtual bool LookupSegment(std::u16string_view segment, std::u16string_view partOfSpeech, bool stopAtFirst,
                               LookupFindings& findings) = 0;
};

class TermSegmenter {
public:
    TermSegmenter(const TermSettings& settings, SegmentLookup& lookup);

    // Fills the record's segments, codes and kind and returns the term's code: a noun or
    // unknown code when the term is kept, else the code that refused it (0 for an unknown
    // word while unknown words are not allowed).
    std::uint32_t SegmentTerm(TermRecord& record);
    // The code of one segment; `first` when it opens the term, `single` when it is one word.
    std::uint32_t ClassifySegment(const std::u16string& segment, bool first, bool single);

    // Forgets every classification, as at the start of a run.
    void ClearCache() { cache_.clear(); }

private:
    // What a look-up under any part of speech answered for a segment.
    enum class AnyPartOfSpeech { Present, Absent, NotAnswered };

    AnyPartOfSpeech LookUpAnyPartOfSpeech(std::u16string_view segment);
    bool Found(std::u16string_view segment, std::u16string_view partOfSpeech, bool stopAtFirst);
    std::uint32_t ClassifyVerb(const std::u16string& segment);

    const TermSettings& settings_;
    SegmentLookup& lookup_;
    TermStopWords stopWords_;
    std::map<std::u16string, std::uint32_t, std::less<>> cache_;
    LookupFindings findings_;
};

} // namespace termextract
