#include "engine/enja/core/CandidateScorer.h"

#include <algorithm>

namespace enja {

const std::array<ScoringFeature, 7> kScoringFeatures = {{
    {"rulep", 0.178f},
    {"sbal", 0.0123f},
    {"dictp", 0.18f},
    {"caps", 0.034f},
    {"selres", 0.16f},
    {"dist", 0.021f},
    {"usertot", 0.11f},
}};

namespace {

constexpr WORD kLastWordCategory = 14999;

float Weighted(ScoringFeatureIndex feature, float value) { return value * kScoringFeatures[feature].weight; }

} // namespace

float CandidateScorer::RuleBaseScore(WORD category, int ruleNumber) const
{
    // A candidate that has only the category: no entry, no children, no marks.
    ScoredCandidate candidate;
    candidate.category = category;
    candidate.flags = category == 0 || category > kLastWordCategory ? ScoredCandidate::kPhrase : 0;
    return Weighted(kRulePreference, RuleScoreFeature(context_, candidate, ruleNumber & 0x7FFF));
}

float CandidateScorer::LeafScore(const ScoredReading& reading) const
{
    return Weighted(kDictionaryPreference, DictionaryPreferenceFeature(context_, reading)) +
           Weighted(kCapitalisation, CapitalisationFeature(context_, reading));
}

float NudgeWeightTowardOne(float weight) { return std::min(1.0f, weight + (1.0f - weight) * 0.0025f); }

} // namespace enja
