/*
 * Sums a candidate's weighted features into one score. The general Score works the parts out in
 * one go; RulePart, RuleSelection and ScoreLeafReading work out parts ahead, which the other Score
 * overloads and ScoreLeaf combine, so a caller can reuse them. Selection and distance both come
 * from the shared selection_ object, which is reset before each use and read straight after. Rule
 * base scores are remembered per thread until the grammar tables or the option bytes change.
 */
#include "engine/enja/core/parse/CandidateScorer.h"

#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace enja {

// Weighted indexes this table by ScoringFeatureIndex, so the order of the entries must match that
// enumeration. A rulep value of 2 adds 2 * 0.178 = 0.356.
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

// The base scores of rules by rule number under one installation of the grammar tables
// and one set of option bytes.
struct RuleBaseScores {
    struct Score {
        bool known = false;
        WORD category = 0;
        float score = 0;
    };
    std::uint64_t generation = 0;
    std::array<BYTE, kOptionByteCount> options{};
    std::vector<Score> byRule;
};

float Weighted(ScoringFeatureIndex feature, float value) { return value * kScoringFeatures[feature].weight; }

// The parse asks for the same rules' base scores in every sentence; they change only with
// the grammar tables and the option bytes that choose a mode's preferences.
RuleBaseScores& KnownRuleBaseScores()
{
    thread_local RuleBaseScores known;
    return known;
}

} // namespace

float CandidateScorer::Score(ScoredCandidate& candidate, const CandidateNode* left, const CandidateNode* right,
                             int ruleNumber)
{
    if (left == nullptr && (candidate.flags & CandidateFields::kDictionaryLeaf) && candidate.reading)
        return ScoreLeaf(candidate, ScoreLeafReading(candidate));
    return Score(candidate, left, right, ruleNumber, RulePart(candidate, ruleNumber));
}

float CandidateScorer::RulePart(const ScoredCandidate& candidate, int ruleNumber) const
{
    // The mask keeps the low 15 bits of the number: 0x8005 is scored as rule 5.
    return Weighted(kRulePreference, RuleScoreFeature(context_, candidate, ruleNumber & 0x7FFF));
}

float CandidateScorer::Score(ScoredCandidate& candidate, const CandidateNode* left, const CandidateNode* right,
                             int ruleNumber, float rulePart)
{
    const int rule = ruleNumber & 0x7FFF;
    float sum = rulePart;
    if (left != nullptr)
        sum += Weighted(kBalance, BalanceFeature(candidate, left, right, rule));
    const bool dictionaryLeaf = candidate.flags & CandidateFields::kDictionaryLeaf;
    if (dictionaryLeaf) {
        sum += Weighted(kDictionaryPreference, DictionaryPreferenceFeature(context_, candidate));
        sum += Weighted(kCapitalisation, CapitalisationFeature(context_, candidate));
    }
    sum += Weighted(kSelection, SelectionFeature(candidate, left, right, rule));
    // Dist is what the selection run inside SelectionFeature left behind, so this line has to
    // follow the one above.
    sum += Weighted(kDistance, selection_.Dist());
    const float userWeight = context_.userWeight.weight;
    // The user part takes its weight from the context, not from the usertot entry; a weight of
    // about zero skips the work.
    if (dictionaryLeaf && userWeight > 1e-7f)
        sum += UserWeightFeature(candidate) * userWeight;
    return sum;
}

SelectionOutcome CandidateScorer::RuleSelection(const ScoredCandidate& candidate, const CandidateNode* left,
                                                const CandidateNode* right, int ruleNumber)
{
    SelectionOutcome outcome;
    // The program works on a copy of the sets, so the candidate stays as it was until a Score
    // overload stores the outcome in it. A childless group keeps the reset values.
    outcome.sets = candidate.sets;
    selection_.ResetValues();
    if (!(candidate.flags & CandidateFields::kChildlessGroup))
        selection_.RunSelectionProgram(outcome.sets, ChildOf(left), ChildOf(right), ruleNumber & 0x7FFF);
    outcome.selres = selection_.Selres();
    outcome.dist = selection_.Dist();
    return outcome;
}

// For candidates built by a rule: no dictionary, capitalisation or user part is added. rulePart
// and selection must have been worked out for the same candidate, rule and children.
float CandidateScorer::Score(ScoredCandidate& candidate, const CandidateNode* left, const CandidateNode* right,
                             int ruleNumber, float rulePart, const SelectionOutcome& selection)
{
    float sum = rulePart;
    if (left != nullptr)
        sum += Weighted(kBalance, BalanceFeature(candidate, left, right, ruleNumber & 0x7FFF));
    candidate.sets = selection.sets;
    sum += Weighted(kSelection, selection.selres);
    sum += Weighted(kDistance, selection.dist);
    return sum;
}

LeafReadingScore CandidateScorer::ScoreLeafReading(const ScoredCandidate& leaf)
{
    LeafReadingScore parts;
    parts.rulePreference = Weighted(kRulePreference, RuleScoreFeature(context_, leaf, kNoRule & 0x7FFF));
    // Left unweighted, because ScoreLeaf adds the translation's preference first: 1.0 for the
    // reading and 0.5 for the translation give 1.5 * 0.18 = 0.27.
    parts.dictionaryPreference =
        DictionaryPreferenceFeature(context_, ScoredReading{leaf.spanLength, leaf.lastWord, *leaf.reading});
    parts.capitalisation = Weighted(kCapitalisation, CapitalisationFeature(context_, leaf));
    selection_.ResetValues();
    parts.sets = leaf.sets;
    AssignLeafSelectionSets(parts.sets, *leaf.reading);
    parts.selection = Weighted(kSelection, selection_.Selres());
    parts.distance = Weighted(kDistance, selection_.Dist());
    // ScoreLeaf reads learning under the same threshold, so the two tests must agree.
    if (context_.userWeight.weight > 1e-7f)
        parts.learning = ReadingLearning(*leaf.reading);
    return parts;
}

float CandidateScorer::ScoreLeaf(ScoredCandidate& leaf, const LeafReadingScore& reading) const
{
    // The parts are added in the same order as in the general Score; another order could change
    // the last bits of the float sum.
    float sum = reading.rulePreference;
    float dictionary = reading.dictionaryPreference;
    if (leaf.translation)
        dictionary += TranslationPreferenceFeature(context_, *leaf.translation);
    sum += Weighted(kDictionaryPreference, dictionary);
    sum += reading.capitalisation;
    leaf.sets = reading.sets;
    sum += reading.selection;
    sum += reading.distance;
    const float userWeight = context_.userWeight.weight;
    if (userWeight > 1e-7f)
        sum += UserWeightFeature(leaf, reading.learning) * userWeight;
    return sum;
}

float CandidateScorer::SelectionFeature(ScoredCandidate& candidate, const CandidateNode* left,
                                        const CandidateNode* right, int ruleNumber)
{
    selection_.ResetValues();
    if ((candidate.flags & CandidateFields::kDictionaryLeaf) && candidate.reading)
        AssignLeafSelectionSets(candidate.sets, *candidate.reading);
    else if (!(candidate.flags & CandidateFields::kChildlessGroup))
        selection_.RunSelectionProgram(candidate.sets, ChildOf(left), ChildOf(right), ruleNumber);
    return selection_.Selres();
}

// In line: the selection feature asks for both children of every candidate it scores.
inline SelectionChild CandidateScorer::ChildOf(const CandidateNode* node) const
{
    if (node == nullptr)
        return {};
    const ReadingChart& chart = context_.chart;
    const std::size_t last = node->lastWord;
    // A range that does not fit the chart gives the sets alone. Otherwise spanLength 2 and
    // lastWord 5 pick the cell (3, 5).
    if (last >= chart.WordCount() || node->spanLength > last)
        return {&node->sets, {}};
    return {&node->sets, &chart.Cell(last - node->spanLength, last).vectors, node->vectorOffset};
}

float CandidateScorer::RuleBaseScore(WORD category, int ruleNumber) const
{
    // A score remembered under the same tables and options is all most calls need; the
    // rest go the longer way, kept out of line.
    const RuleBaseScores& known = KnownRuleBaseScores();
    const auto number = static_cast<std::size_t>(ruleNumber & 0x7FFF);
    // The size is checked first, as the slot may not exist yet. The category is compared too,
    // since slots are picked by rule number alone.
    if (number < known.byRule.size() && known.generation == GrammarTablesGeneration() &&
        known.options == context_.optionBytes) {
        const RuleBaseScores::Score& remembered = known.byRule[number];
        if (remembered.known && remembered.category == category)
            return remembered.score;
    }
    return RememberRuleBaseScore(category, ruleNumber);
}

float CandidateScorer::RememberRuleBaseScore(WORD category, int ruleNumber) const
{
    RuleBaseScores& known = KnownRuleBaseScores();
    const std::uint64_t generation = GrammarTablesGeneration();
    // Restamping and clearing go together: a new stamp over old scores would let RuleBaseScore
    // return values from other tables or options.
    if (known.generation != generation || known.options != context_.optionBytes) {
        known.generation = generation;
        known.options = context_.optionBytes;
        known.byRule.clear();
    }
    const auto number = static_cast<std::size_t>(ruleNumber & 0x7FFF);
    if (number >= known.byRule.size())
        known.byRule.resize(number + 1);
    // Taken after the resize, which may move the slots. One slot holds one category, so a rule
    // asked for under two categories in turn is worked out each time.
    RuleBaseScores::Score& remembered = known.byRule[number];
    if (!remembered.known || remembered.category != category)
        remembered = {true, category, WorkOutRuleBaseScore(category, ruleNumber)};
    return remembered.score;
}

float CandidateScorer::WorkOutRuleBaseScore(WORD category, int ruleNumber) const
{
    // A candidate that has only the category: no entry, no children, no marks.
    ScoredCandidate candidate;
    candidate.category = category;
    // Category 0 and those above 14999 are scored as phrases, the rest without the phrase flag.
    candidate.flags = category == 0 || category > kLastWordCategory ? ScoredCandidate::kPhrase : 0;
    return Weighted(kRulePreference, RuleScoreFeature(context_, candidate, ruleNumber & 0x7FFF));
}

float CandidateScorer::LeafScore(const ScoredReading& reading) const
{
    return Weighted(kDictionaryPreference, DictionaryPreferenceFeature(context_, reading)) +
           Weighted(kCapitalisation, CapitalisationFeature(context_, reading));
}

// Closes 0.25% of the gap to 1: 0.5 becomes 0.50125. The minimum brings a weight above 1 down to
// 1.
float NudgeWeightTowardOne(float weight) { return std::min(1.0f, weight + (1.0f - weight) * 0.0025f); }

} // namespace enja
