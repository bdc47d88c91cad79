// The scoring of the English analysis: every candidate constituent gets a weighted sum of
// seven named features. The chart parse asks for the base score of a rule application and
// for the score of a dictionary reading it enters as a leaf.
#pragma once

#include "engine/enja/core/parse/ScoringFeatures.h"
#include "engine/enja/core/parse/SelectionEvaluator.h"

#include <array>

namespace enja {

// One scoring feature: its name and its weight.
struct ScoringFeature {
    const char* name;
    float weight;
};

// The features in the order they are added.
enum ScoringFeatureIndex { kRulePreference, kBalance, kDictionaryPreference, kCapitalisation, kSelection, kDistance,
                           kUserWeight };
extern const std::array<ScoringFeature, 7> kScoringFeatures;

// The parts of a dictionary leaf's score that its reading alone decides, weighted but for
// the reading's dictionary preference; the feature sets the leaf takes from the reading;
// and, when the user's weight counts, the learning interface of the reading's dictionary:
// the same for every translation of the reading.
struct LeafReadingScore {
    float rulePreference = 0;
    float dictionaryPreference = 0;
    float capitalisation = 0;
    float selection = 0;
    float distance = 0;
    FeatureSets sets{};
    DictionaryLearningInterface_* learning = nullptr;
};

// What a rule's selection program makes of a candidate's two children (the right one null
// for a one-child rule): the candidate's sets and the "selres" and "dist" values. Children
// with the same sets and vectors give the same outcome, which their candidates can share.
struct SelectionOutcome {
    FeatureSets sets{};
    float selres = 0;
    float dist = 0;
};

class CandidateScorer {
public:
    explicit CandidateScorer(const SentenceContext& context) : context_(context) {}

    // The weighted sum of the seven features of a candidate built by a rule from its
    // children (both null for a leaf, the right one for a one-child rule). Writes the
    // candidate's balance fields, its feature sets and its learned flag.
    float Score(ScoredCandidate& candidate, const CandidateNode* left, const CandidateNode* right, int ruleNumber);
    // The weighted rule preference that Score begins with: for a rule's candidates of one
    // item the same whatever their children, so it is worked out once for them all; and
    // Score from it.
    float RulePart(const ScoredCandidate& candidate, int ruleNumber) const;
    float Score(ScoredCandidate& candidate, const CandidateNode* left, const CandidateNode* right, int ruleNumber,
                float rulePart);
    // The selection outcome of a candidate built by a rule, which is no dictionary leaf, and
    // Score of such a candidate with its outcome given: the same sum as Score.
    SelectionOutcome RuleSelection(const ScoredCandidate& candidate, const CandidateNode* left,
                                   const CandidateNode* right, int ruleNumber);
    float Score(ScoredCandidate& candidate, const CandidateNode* left, const CandidateNode* right, int ruleNumber,
                float rulePart, const SelectionOutcome& selection);

    // The reading's part of the score of a dictionary leaf with a reading, whatever its
    // translation; and from it the leaf's score with its translation, the sum Score gives.
    // ScoreLeaf writes the leaf's feature sets and learned flag.
    LeafReadingScore ScoreLeafReading(const ScoredCandidate& leaf);
    float ScoreLeaf(ScoredCandidate& leaf, const LeafReadingScore& reading) const;

    // The score of an application of an analysis rule that makes a category, before its
    // children are known: the weighted rule preference.
    float RuleBaseScore(WORD category, int ruleNumber) const;
    // The score of a dictionary reading entered into the chart: the weighted dictionary
    // preference and capitalisation agreement.
    float LeafScore(const ScoredReading& reading) const;

private:
    // "selres": compares the children's sets by the rule's selection program and builds
    // the candidate's; a leaf takes its reading's sets. Leaves "dist" behind.
    float SelectionFeature(ScoredCandidate& candidate, const CandidateNode* left, const CandidateNode* right,
                           int ruleNumber);
    SelectionChild ChildOf(const CandidateNode* node) const;
    // RuleBaseScore when the score is not remembered under the installed tables and options.
    [[gnu::noinline]] float RememberRuleBaseScore(WORD category, int ruleNumber) const;
    float WorkOutRuleBaseScore(WORD category, int ruleNumber) const;

    const SentenceContext& context_;
    SelectionEvaluator selection_;
};

// Moves a learned weight a small step towards 1, never past it.
float NudgeWeightTowardOne(float weight);

} // namespace enja
