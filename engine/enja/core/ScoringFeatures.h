// The scoring features of the English analysis that the chart parse needs before the
// forest evaluation: the rule preference of a rule application and the reading-level
// dictionary preference and capitalisation agreement of a dictionary reading. Each is a
// value that the candidate scorer weights and adds.
#pragma once

#include "engine/enja/core/SentenceContext.h"
#include "platform/base/Types.h"

namespace enja {

// What the rule preference reads of a candidate: its category and its flags.
struct ScoredCandidate {
    // Flag bits: a leaf holding a dictionary entry, a category of 15000 or more, an item
    // the forest evaluation excluded, the comma-list mark, a span across a hyphen-run edge.
    static constexpr WORD kDictionaryLeaf = 0x04;
    static constexpr WORD kPhrase = 0x10;
    static constexpr WORD kExcluded = 0x40;
    static constexpr WORD kCommaList = 0x80;
    static constexpr WORD kCrossesHyphenRun = 0x200;

    WORD category = 0;
    WORD flags = 0;
};

// A dictionary reading over a span: its length less one, its last word and the reading.
struct ScoredReading {
    WORD spanLength = 0;
    WORD lastWord = 0;
    const Reading& reading;
};

// The rule number of "no rule".
inline constexpr int kNoRule = 0xFFFF;

// "rulep": the preference of the grammar rule behind an analysis rule, in 1/2048 units,
// taken from the dialog or paren-at-end mode table for a rule with a conditional score;
// 2 more for a capital sequence and 5 less for a comma list or a hyphen-run edge. The
// preference part is 0 for a leaf, a phrase category, an excluded item or no rule.
float RuleScoreFeature(const SentenceContext& context, const ScoredCandidate& candidate, int ruleNumber);

// "dictp" of a reading: the reading's preference in 1/2048 units, the dictionary's priority
// and kind over the span's words, and a bonus when the reading fits the sentence's domains.
float DictionaryPreferenceFeature(const SentenceContext& context, const ScoredReading& reading);

// "caps" of a reading: for a one-word reading of a word that begins with a capital, how
// well the headword's capital agrees with where the dictionaries found the word; only
// penalties count.
float CapitalisationFeature(const SentenceContext& context, const ScoredReading& reading);

} // namespace enja
