/*
 * Turns a parse candidate, or a dictionary reading on its own, into separate numbers for its rule,
 * dictionary entry, capitals, balance and learned weight. The candidate forms get their reading
 * through ReadingOf, which yields nothing for a candidate that is not a dictionary leaf, and then
 * hand over to the forms that take a reading. Most features only read the sentence context and the
 * installed grammar tables, but BalanceFeature writes the candidate's balance fields and
 * UserWeightFeature may set its learned flag. BalanceFeature reads those same fields from the
 * children, so the children must have been through it before their parent.
 */
#include "engine/enja/core/parse/ScoringFeatures.h"

#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/framework/DictionaryPriorities.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <cstring>
#include <string>
#include <string_view>

namespace enja {
namespace {

constexpr WORD kCapitalSequence = 12;
// Table scores and dictionary weights are whole numbers divided by this, so a score of 1024 counts
// as 0.5.
constexpr float kPreferenceUnit = 2048.0f;
// This and the next constant are indexes into the context's optionBytes; any value but 0 there
// switches the option on.
constexpr std::size_t kDialogOption = 0;
constexpr std::size_t kParenAtEndOption = 1;
constexpr int kUserDictionaryClass = 1;

// The preference of a score key in a mode; none when no row has both.
const ModeRuleScore* FindModeScore(int scoreKey, const char* mode)
{
    // The first matching row wins. The comparison is bounded by the size of the field, so a mode
    // name that fills it without a closing zero is still compared within its bounds.
    for (const ModeRuleScore& row : GrammarTables().modeRuleScores)
        if (row.scoreKey == scoreKey && std::strncmp(row.mode, mode, sizeof(row.mode)) == 0)
            return &row;
    return nullptr;
}

float RulePreference(const SentenceContext& context, int ruleNumber)
{
    const GrammarTableSet& tables = GrammarTables();
    // kNoRule is sorted out before the table is asked; a missing rule or a missing grammar rule
    // behind it both end as a preference of 0.
    const AnalysisRuleRecord* rule = ruleNumber == kNoRule ? nullptr : tables.AnalysisRuleAt(ruleNumber);
    const GrammarRule* grammarRule = rule != nullptr ? tables.GrammarRuleAt(rule->grammarRule) : nullptr;
    if (grammarRule == nullptr)
        return 0;
    int preference = grammarRule->score;
    if (rule->flags & kRuleConditionalScore) {
        // The two modes exclude each other: with paren_at_end on, the dialog rows are not tried,
        // even if no paren_at_end row exists. When no row is found the grammar rule's own score
        // stays in force.
        const ModeRuleScore* row = nullptr;
        if (context.optionBytes[kParenAtEndOption] != 0)
            row = FindModeScore(grammarRule->grammarLine, "paren_at_end");
        else if (context.optionBytes[kDialogOption] != 0)
            row = FindModeScore(grammarRule->grammarLine, "dialog");
        if (row != nullptr)
            preference = row->preference;
    }
    return static_cast<float>(preference) / kPreferenceUnit;
}

// An addition per word of the span, by dictionary class; the caller multiplies it by the word
// count, so a class 4 reading of two words loses 6.
float DictionaryKindBase(int idClass)
{
    switch (idClass) {
    case 3:
        return -0.5f;
    case 4:
        return -3.0f;
    default:
        return 0;
    }
}

// One word, " - " and one more word: the first blank begins " - " and none follows.
bool IsHyphenPairHeadword(std::string_view headword)
{
    // For "well - known" the first blank is at 4, the second word starts at 7 and no blank
    // follows, so it passes. A headword that starts with the blank, or ends right after " - ",
    // fails.
    const std::size_t blank = headword.find(' ');
    return blank != std::string_view::npos && blank > 0 && headword.substr(blank, 3) == " - " &&
           blank + 3 < headword.size() && headword.find(' ', blank + 3) == std::string_view::npos;
}

float DomainBonus(const SentenceContext& context, const DomainBits& domains)
{
    if (context.domains.IsNeutral() || domains.none())
        return 0;
    // A match of the first kind outweighs one of the second by a hair, 0.33 against 0.32, and the
    // two are not added together.
    const DomainMatch match = context.domains.MatchReading(domains);
    if (match.first)
        return 0.33f;
    return match.second ? 0.32f : 0;
}

// The capitalisation table by the cell's flags: a capital in a lower-case context, found
// capitalised, found in lower case.
float CapitalisationValue(BYTE flags)
{
    const bool inLowerCase = flags & ChartCell::kCapitalInLowerCase;
    const bool capitalised = flags & ChartCell::kFoundCapitalised;
    const bool lowerCase = flags & ChartCell::kFoundLowerCase;
    // The condition groups as (capitalised or not lower case), so 8 is given only to a word found
    // in lower case and not capitalised. Positive values are no bonus in the end:
    // CapitalisationFeature turns them into penalties or drops them.
    if (inLowerCase)
        return capitalised || !lowerCase ? -10.0f : 8.0f;
    if (capitalised)
        return lowerCase ? -1.5f : 0.0f;
    return lowerCase ? 40.0f : -5.0f;
}

bool IsAsciiCapital(char c) { return c >= 'A' && c <= 'Z'; }

constexpr DWORD kGlomTop = 20;
constexpr DWORD kFirstPhraseLevel = 14999;
// Works out at 280, so a learned value of 0.01 adds about 2.8.
constexpr float kLearnedWeightScale = 0.7f * 400;

bool IsPhraseLevel(DWORD category) { return category >= kFirstPhraseLevel; }

// A rule number without a record weighs 0, which cancels whatever balance value it would multiply.
float RuleWeight(int ruleNumber)
{
    const AnalysisRuleRecord* rule = GrammarTables().AnalysisRuleAt(ruleNumber);
    return rule != nullptr ? rule->weight : 0.0f;
}

// The balance level and value a child hands a phrase-level parent.
std::pair<BYTE, float> ChildBalance(const CandidateNode& child, float weight)
{
    // A phrase-level child passes on what BalanceFeature stored in it earlier, without a further
    // weight.
    if (IsPhraseLevel(child.category))
        return {child.balanceLevel, child.balanceValue};
    // A content constituent below phrase level starts a new level from its count: count 3 with
    // weight 0.5 gives level 3 and value 1. Level 0, returned for the rest, tells the caller that
    // the child has nothing to balance.
    if (child.flags & CandidateFields::kContent)
        return {child.balanceCount, weight * static_cast<float>(child.balanceCount - 1)};
    return {0, 0.0f};
}

// The walk of the constituents under two nodes from right to left, phrase-level nodes
// opened through their best derivation; each constituent is followed by the rule that joins
// it to the next (none for the last). A content constituent larger than the smallest one
// after it is a penalty weighted by the rule that follows it; the worst one counts.
class BalanceWalk {
public:
    static constexpr int kNotContent = -1;

    // The right part goes first because Visit compares a constituent with those already seen,
    // which must be the ones after it. The rule of the opened derivation joins the left part to
    // the right one, while joinAfter still belongs to whatever follows the whole node.
    void Walk(const CandidateNode& node, int joinAfter)
    {
        const DerivationScore* head = node.scores;
        // A phrase-level node without a derivation or without a left child cannot be opened and is
        // treated as a constituent itself, as is a node below phrase level.
        if (IsPhraseLevel(node.category) && head != nullptr && head->left != nullptr) {
            if (head->right != nullptr) {
                Walk(*head->right, joinAfter);
                Walk(*head->left, head->rule);
            } else {
                Walk(*head->left, joinAfter);
            }
            return;
        }
        if (node.flags & CandidateFields::kContent)
            Visit(node.balanceCount, joinAfter);
    }

    float Worst() const { return worst_; }

private:
    // The last constituent comes first and has nothing after it, so its join is never read.
    void Visit(int count, int joinAfter)
    {
        if (smallest_ != kNotContent) {
            const float f = static_cast<float>(count);
            const float m = static_cast<float>(smallest_);
            // Equal or growing sizes cost nothing. A count of 3 before a smallest count of 1 gives
            // 1 - (1 + 3) = -3.
            const float p = f > m ? 1.0f - ((f - m) * 0.5f + f / m) : 0.0f;
            // worst_ starts at 0 and is only ever lowered, so Worst() is never positive.
            worst_ = std::min(worst_, p * RuleWeight(joinAfter));
        }
        // The smallest count is updated after the comparison, so a constituent is not measured
        // against itself.
        if (smallest_ == kNotContent || count < smallest_)
            smallest_ = count;
    }

    int smallest_ = kNotContent;
    float worst_ = 0;
};

// The penalty of parts that grow smaller from left to right, weighted by the rules
// between them.
float WordLevelBalance(const CandidateNode& left, const CandidateNode& right, int ruleNumber)
{
    // One walk serves both children, so the smallest count found on the right carries over to the
    // left. The right child is given kNoRule because nothing follows its last constituent.
    BalanceWalk walk;
    walk.Walk(right, kNoRule);
    walk.Walk(left, ruleNumber);
    // A worst value of -3 becomes 0.5 here and then -6 * 0.125 = -0.75. The limit of -50000 takes
    // over once this number passes about 20.3.
    const float cube = -walk.Worst() / 6.0f;
    return std::max(-6.0f * cube * cube * cube, -50000.0f);
}

std::optional<ScoredReading> ReadingOf(const ScoredCandidate& candidate)
{
    if (!(candidate.flags & CandidateFields::kDictionaryLeaf) || !candidate.reading)
        return std::nullopt;
    // The result holds a reference to the candidate's reading and must not be used after that
    // reading is gone.
    return ScoredReading{candidate.spanLength, candidate.lastWord, *candidate.reading};
}

// The domains a translation is marked with: the first 80 of its attribute bits.
DomainBits TranslationDomains(const Paraphrase_EX& translation)
{
    // Word 0 supplies bits 0 to 31, word 1 the bits from 32 and word 2 those from 64. The words
    // are converted to DomainBits before they are shifted, so the shift works at the width of the
    // whole set.
    const AttributeBits bits = translation.GetParaphraseAttributeBits();
    DomainBits domains(bits.words[1]);
    domains = domains << 32 | DomainBits(bits.words[0]);
    return domains | DomainBits(bits.words[2]) << 64;
}

// The bonus of a translation's own domains; a neutral run gives none, so the domains are
// gathered only when the run names some.
float TranslationDomainBonus(const SentenceContext& context, const Paraphrase_EX& translation)
{
    return context.domains.IsNeutral() ? 0 : DomainBonus(context, TranslationDomains(translation));
}

} // namespace

float RuleScoreFeature(const SentenceContext& context, const ScoredCandidate& candidate, int ruleNumber)
{
    // These flags drop the rule's preference alone; the additions and deductions below still
    // apply. With a table score of 1024, a capital sequence that crosses a hyphen run gets 0.5 + 2
    // - 5 = -2.5.
    constexpr WORD kNoPreference =
        ScoredCandidate::kDictionaryLeaf | ScoredCandidate::kPhrase | ScoredCandidate::kChildlessGroup;
    float value = (candidate.flags & kNoPreference) ? 0 : RulePreference(context, ruleNumber);
    if (candidate.category == kCapitalSequence)
        value += 2.0f;
    if (candidate.flags & ScoredCandidate::kCommaList)
        value -= 5.0f;
    if (candidate.flags & ScoredCandidate::kCrossesHyphenRun)
        value -= 5.0f;
    return value;
}

float DictionaryPreferenceFeature(const SentenceContext& context, const ScoredReading& scored)
{
    const Reading& reading = scored.reading;
    const Dictionary_EX& dictionary = reading.GetDictionary();
    const int idClass = framework::DictionaryIdClass(dictionary);
    const auto priority = static_cast<float>(context.DictionaryWeight(dictionary.GetId()));
    // spanLength is one less than the number of words, hence the 1 added here.
    const float words = static_cast<float>(scored.spanLength) + 1.0f;
    // Priority and kind count once per word: priority 2 in class 3 over two words gives (-0.2 -
    // 0.5) * 2 = -1.4, so a larger priority number lowers the score.
    const float term = (priority * -0.1f + DictionaryKindBase(idClass)) * words;
    float preference = static_cast<float>(reading.GetWeight()) / kPreferenceUnit;
    // The two small additions are close to tie-breakers: 0.001 for a hyphen pair from a user
    // dictionary and 0.007 for every word after the first.
    if (idClass == kUserDictionaryClass && IsHyphenPairHeadword(reading.GetEntry().GetHeadword()))
        preference += 0.001f;
    preference += 0.007f * static_cast<float>(scored.spanLength);
    return preference + DomainBonus(context, reading.GetDomainBits()) + term;
}

float CapitalisationFeature(const SentenceContext& context, const ScoredReading& scored)
{
    // A longer span is left out, and the bound on the word keeps the chart from being asked for a
    // cell past the sentence.
    if (scored.spanLength != 0 || scored.lastWord >= context.chart.WordCount())
        return 0;
    const BYTE flags = context.chart.Cell(scored.lastWord, scored.lastWord).wordFlags;
    if (!(flags & ChartCell::kCapitalWord))
        return 0;
    // The table's value is read against the headword's own first letter. A word found only in
    // lower case has 40, which becomes -40 for a capitalised headword and 0 for another; a word
    // found both ways has -1.5, which costs just the headword that has no capital. An empty
    // headword is treated as having none.
    const float value = CapitalisationValue(flags);
    const std::string headword = scored.reading.GetEntry().GetHeadword();
    if (!headword.empty() && IsAsciiCapital(headword[0]))
        return value > 0 ? -value : 0;
    return value < 0 ? value : 0;
}

float BalanceFeature(ScoredCandidate& candidate, const CandidateNode* left, const CandidateNode* right, int ruleNumber)
{
    // Level and value are cleared before any return, so a leaf or a one-child node reports no
    // balance of its own. The count is left as it was when there is no left child or the category
    // is kGlomTop.
    candidate.balanceLevel = 0;
    candidate.balanceValue = 0;
    if (left == nullptr || candidate.category == kGlomTop)
        return 0;
    candidate.balanceCount = left->balanceCount;
    if (right == nullptr)
        return 0;
    // The sum is held at 255 because the field is a BYTE: 200 and 100 would otherwise wrap round
    // to 44.
    candidate.balanceCount = static_cast<BYTE>(std::min(255, left->balanceCount + right->balanceCount));
    // Below phrase level the imbalance is a penalty at once. From phrase level up the function
    // returns 0 and leaves its findings in the level and value fields.
    if (!IsPhraseLevel(candidate.category))
        return WordLevelBalance(*left, *right, ruleNumber);
    const auto [leftLevel, leftValue] = ChildBalance(*left, RuleWeight(ruleNumber));
    const auto [rightLevel, rightValue] = ChildBalance(*right, 1.0f);
    // A child at level 0 has no say, so the other child's pair goes up unchanged.
    if (leftLevel == 0 || rightLevel == 0) {
        candidate.balanceLevel = leftLevel == 0 ? rightLevel : leftLevel;
        candidate.balanceValue = leftLevel == 0 ? rightValue : leftValue;
    } else {
        // The pair may mix the children: (3, 1.0) on the left and (1, 0) on the right give level 1
        // with value 1.0.
        candidate.balanceLevel = std::min(leftLevel, rightLevel);
        candidate.balanceValue = std::max(leftValue, rightValue);
    }
    return 0;
}

float DictionaryPreferenceFeature(const SentenceContext& context, const ScoredCandidate& candidate)
{
    const std::optional<ScoredReading> reading = ReadingOf(candidate);
    if (!reading)
        return 0;
    float value = DictionaryPreferenceFeature(context, *reading);
    if (candidate.translation)
        value += TranslationPreferenceFeature(context, *candidate.translation);
    return value;
}

float TranslationPreferenceFeature(const SentenceContext& context, const Paraphrase_EX& translation)
{
    return static_cast<float>(translation.GetWeight()) / kPreferenceUnit + TranslationDomainBonus(context, translation);
}

float CapitalisationFeature(const SentenceContext& context, const ScoredCandidate& candidate)
{
    const std::optional<ScoredReading> reading = ReadingOf(candidate);
    return reading ? CapitalisationFeature(context, *reading) : 0;
}

float UserWeightFeature(ScoredCandidate& candidate)
{
    // The check must come before the call, which dereferences the reading to reach its dictionary.
    if (!ReadingOf(candidate) || !candidate.translation)
        return 0;
    return UserWeightFeature(candidate, ReadingLearning(*candidate.reading));
}

DictionaryLearningInterface_* ReadingLearning(const FinePOS_EX& reading)
{
    return reading.GetDictionary().GetLearningInterface(true);
}

float UserWeightFeature(ScoredCandidate& candidate, DictionaryLearningInterface_* learning)
{
    // Repeated here because callers may come straight to this form with an interface they already
    // hold.
    if (!ReadingOf(candidate) || !candidate.translation)
        return 0;
    float weight = 0;
    if (learning == nullptr || !learning->GetLearnedValue(*candidate.reading, *candidate.translation, &weight))
        return 0;
    // Set whenever a learned value exists, even if that value is 0, and not cleared here when
    // there is none.
    candidate.flags |= CandidateFields::kLearned;
    return weight * kLearnedWeightScale;
}

} // namespace enja
