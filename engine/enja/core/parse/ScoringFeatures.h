// The scoring features of the English analysis that the chart parse needs before the
// forest evaluation: the rule preference of a rule application and the reading-level
// dictionary preference and capitalisation agreement of a dictionary reading. Each is a
// value that the candidate scorer weights and adds.
#pragma once

#include "engine/enja/core/sentence/CandidateNode.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "platform/base/Types.h"

namespace enja {

// The candidate being scored: the fields of the node it becomes.
using ScoredCandidate = CandidateFields;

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

// "sbal": 0 unless a coordination of unequal parts joins the children, then a penalty
// that grows with the cube of the imbalance; writes the candidate's balance count, level
// and value, which the nodes above read.
float BalanceFeature(ScoredCandidate& candidate, const CandidateNode* left, const CandidateNode* right, int ruleNumber);

// "dictp", "caps" and "usertot" of a candidate: 0 unless it is a leaf with a dictionary
// entry. The candidate forms add the translation's preference and domain bonus to the
// reading's dictionary preference, and the user's learned weight of the translation.
float DictionaryPreferenceFeature(const SentenceContext& context, const ScoredCandidate& candidate);
float CapitalisationFeature(const SentenceContext& context, const ScoredCandidate& candidate);
float UserWeightFeature(ScoredCandidate& candidate);
// "usertot" with the learning interface of the candidate's reading's dictionary given, as
// that dictionary answers it (null: none that learns).
float UserWeightFeature(ScoredCandidate& candidate, DictionaryLearningInterface_* learning);
// The learning interface UserWeightFeature asks of a reading's dictionary.
DictionaryLearningInterface_* ReadingLearning(const FinePOS_EX& reading);

// The part of a leaf's "dictp" that its translation adds: the translation's preference in
// 1/2048 units and the bonus of its own domains.
float TranslationPreferenceFeature(const SentenceContext& context, const Paraphrase_EX& translation);

// "caps" of a reading: for a one-word reading of a word that begins with a capital, how
// well the headword's capital agrees with where the dictionaries found the word; only
// penalties count.
float CapitalisationFeature(const SentenceContext& context, const ScoredReading& reading);

} // namespace enja
