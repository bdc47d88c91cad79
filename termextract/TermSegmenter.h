// Cutting a candidate term, greedily from the left and longest segment first, into segments
// that the dictionary classifies as nouns, unknown words and the optional opening adjective
// or participle and inner prepositions. Each segment text is classified once per run.
#pragma once

#include "termextract/LookupEntry.h"
#include "termextract/TermRecord.h"
#include "termextract/TermSettings.h"
#include "termextract/TermStopWords.h"

#include <cstdint>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace termextract {

// The dictionary look-up the segmenter asks: records in `findings` the entries found for
// `segment` under `partOfSpeech` and returns whether the look-up completed.
class SegmentLookup {
public:
    virtual ~SegmentLookup() = default;
    virtual bool LookupSegment(std::u16string_view segment, std::u16string_view partOfSpeech, bool stopAtFirst,
                               LookupFindings& findings) = 0;
    // For each of `segments`, whether a look-up under any part of speech, stopping at the
    // first entry that counts, found one; empty where the look-up did not complete. This one
    // asks one segment after another; a lookup that can ask several at once does.
    virtual std::vector<std::optional<bool>> FindUnderAnyPartOfSpeech(const std::vector<std::u16string>& segments);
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

    // Asks ahead, all at once, the first look-up of each of `segments` that a classification
    // would make; their classifications then take its answer.
    void LookUpAhead(const std::vector<std::u16string>& segments);

    // Forgets every classification, as at the start of a run.
    void ClearCache()
    {
        cache_.clear();
        askedAhead_.clear();
    }

private:
    // What a look-up under any part of speech answered for a segment.
    enum class AnyPartOfSpeech { Present, Absent, NotAnswered };

    AnyPartOfSpeech LookUpAnyPartOfSpeech(const std::u16string& segment);
    // Whether classifying the segment looks it up at all.
    bool NeedsLookup(const std::u16string& segment) const;
    bool Found(std::u16string_view segment, std::u16string_view partOfSpeech, bool stopAtFirst);
    std::uint32_t ClassifyVerb(const std::u16string& segment);

    const TermSettings& settings_;
    SegmentLookup& lookup_;
    TermStopWords stopWords_;
    std::unordered_map<std::u16string, std::uint32_t> cache_;
    std::unordered_map<std::u16string, AnyPartOfSpeech> askedAhead_;
    LookupFindings findings_;
};

} // namespace termextract
