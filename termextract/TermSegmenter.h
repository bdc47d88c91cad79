// Cutting a candidate term, greedily from the left and longest segment first, into segments
// that the dictionary classifies as nouns, unknown words and the optional opening adjective
// or participle and inner prepositions. Each segment text is classified once per run.
#pragma once

#include "termextract/LookupEntry.h"
#include "termextract/TermRecord.h"
#include "termextract/TermSettings.h"
#include "termextract/TermStopWords.h"
#include "termextract/TextTable.h"

#include <cstdint>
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
    virtual std::vector<std::optional<bool>> FindUnderAnyPartOfSpeech(const std::vector<std::u16string_view>& segments);
};

class TermSegmenter {
public:
    TermSegmenter(const TermSettings& settings, SegmentLookup& lookup);

    // Fills the record's segments, codes and kind from `term`, words joined by single blanks,
    // and returns the term's code: a noun or unknown code when the term is kept, else the
    // code that refused it (0 for an unknown word while unknown words are not allowed).
    std::uint32_t SegmentTerm(std::u16string_view term, TermRecord& record);
    // The code of one segment; `first` when it opens the term, `single` when it is one word.
    std::uint32_t ClassifySegment(std::u16string_view segment, bool first, bool single);

    // Asks ahead, all at once, the first look-up of each of `segments` that a classification
    // would make; their classifications then take its answer.
    void LookUpAhead(const std::vector<std::u16string_view>& segments);

    // Forgets every classification, as at the start of a run.
    void ClearCache() { classes_.Clear(); }

private:
    // What a look-up under any part of speech answered for a segment.
    enum class AnyPartOfSpeech : std::uint8_t { NotAnswered, Present, Absent };
    // What the run knows of a segment text: its code once a term was cut with it, and the
    // answer of the look-up asked ahead for it.
    struct SegmentClass {
        std::uint32_t code = 0;
        bool classified = false;
        AnyPartOfSpeech ahead = AnyPartOfSpeech::NotAnswered;
    };

    // The code of a segment not classified yet, with the answer asked ahead for it if any.
    std::uint32_t Classify(std::u16string_view segment, AnyPartOfSpeech ahead, bool first, bool single);
    AnyPartOfSpeech LookUpAnyPartOfSpeech(std::u16string_view segment);
    // Whether classifying the segment looks it up at all.
    bool NeedsLookup(std::u16string_view segment) const;
    bool Found(std::u16string_view segment, std::u16string_view partOfSpeech, bool stopAtFirst);
    std::uint32_t ClassifyVerb(std::u16string_view segment);

    const TermSettings& settings_;
    SegmentLookup& lookup_;
    TermStopWords stopWords_;
    TextTable<SegmentClass> classes_;
    LookupFindings findings_;
    // The segments asked ahead at once, a list kept from one batch to the next.
    std::vector<std::u16string_view> asked_;
    // Where each word of the term being cut starts and ends.
    std::vector<std::pair<std::size_t, std::size_t>> words_;
};

} // namespace termextract
