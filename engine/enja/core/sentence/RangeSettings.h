// The user's part-of-speech settings of one sentence: ranges of the sentence's narrow
// text, each declared a word kind, a phrase kind, a group or a literal. A new setting is
// widened to whole words and refused when it would cross a stored one or nest inside or
// around a word-kind setting.
#pragma once

#include "platform/base/Types.h"

#include <span>
#include <vector>

namespace enja {

// One setting: its code (low byte the kind, bit 15 the literal flag) and its range in
// bytes of the sentence's narrow text.
struct RangeSetting {
    WORD code = 0;
    WORD start = 0;
    WORD end = 0;
    friend bool operator==(const RangeSetting&, const RangeSetting&) = default;
};
static_assert(sizeof(RangeSetting) == 6);

// The kinds of a setting code.
enum RangeKind : BYTE {
    kRangePhrase = 0,
    kRangeNoun = 1,
    kRangeVerb = 2,
    kRangeAdjective = 3,
    kRangeAdverb = 4,
    kRangeAuxiliary = 5,
    kRangeConjunction = 6,
    kRangeNounPhrase = 65,
    kRangeVerbPhrase = 66,
    kRangePrepositionalPhrase = 67,
    kRangeAdjectivePhrase = 68,
    kRangeAdverbPhrase = 69,
    kRangeGroup = 129,
    kRangeRemove = 130,
};

inline constexpr WORD kRangeLiteralFlag = 0x8000;

// Results of adding a setting.
inline constexpr int kRangeAdded = 0;
inline constexpr int kRangeNestsInWordKind = 0x83;
inline constexpr int kRangeCrosses = 0x84;

// The byte extent of a word of the sentence.
struct WordExtent {
    WORD start = 0;
    WORD end = 0;
};

// The settings of one sentence in the order they were added.
class RangeSettingList {
public:
    // Adds a setting over the sentence's words. out receives the record as stored, or the
    // stored record that caused a refusal. Kind 130 removes the setting of the same range.
    int Add(const RangeSetting& setting, std::span<const WordExtent> words, RangeSetting& out);
    // A copy of the settings; the answer is their size in bytes.
    std::size_t Copy(std::vector<RangeSetting>& out) const;
    const std::vector<RangeSetting>& Records() const { return records_; }
    void Clear() { records_.clear(); }

private:
    std::vector<RangeSetting> records_;
};

// Whether a category satisfies a setting's kind: word and phrase kinds by their feature
// class, a group by any named category.
bool RangeKindAccepts(WORD code, int category);

} // namespace enja
