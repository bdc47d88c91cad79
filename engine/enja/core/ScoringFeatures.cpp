/*
 * Computes three separate score parts for the chart parse from a constant context and one
 * candidate or reading. RuleScoreFeature looks a rule up in the grammar tables and then adjusts
 * for the candidate's category and flags. DictionaryPreferenceFeature adds up the reading's
 * weight, its dictionary's standing and its domain match, while CapitalisationFeature compares the
 * headword with the word flags of a chart cell. The functions keep no state, so they can be called
 * in any order.
 */
#include "engine/enja/core/ScoringFeatures.h"

#include "engine/enja/tables/GrammarTables.h"
#include "engine/framework/DictionaryPriorities.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace enja {
namespace {

constexpr WORD kCapitalSequence = 12;
constexpr float kPreferenceUnit = 2048.0f;
constexpr std::size_t kDialogOption = 0;
constexpr std::size_t kParenAtEndOption = 1;
constexpr int kUserDictionaryClass = 1;

// The preference of a score key in a mode; none when no row has both.
const ModeRuleScore* FindModeScore(int scoreKey, const char* mode)
{
    // The first row that fits both key and mode wins; mode names are compared over at most
    // sizeof(row.mode) characters.
    for (const ModeRuleScore& row : GrammarTables().modeRuleScores)
        if (row.scoreKey == scoreKey && std::strncmp(row.mode, mode, sizeof(row.mode)) == 0)
            return &row;
    return nullptr;
}

float RulePreference(const SentenceContext& context, int ruleNumber)
{
    const GrammarTableSet& tables = GrammarTables();
    // The number leads to an analysis rule and from there to its grammar rule; a missing link at
    // either step gives a preference of 0.
    const AnalysisRuleRecord* rule = ruleNumber == kNoRule ? nullptr : tables.AnalysisRuleAt(ruleNumber);
    const GrammarRule* grammarRule = rule != nullptr ? tables.GrammarRuleAt(rule->grammarRule) : nullptr;
    if (grammarRule == nullptr)
        return 0;
    int preference = grammarRule->score;
    if (rule->flags & kRuleConditionalScore) {
        const ModeRuleScore* row = nullptr;
        // The paren-at-end option is tested first and hides the dialog option when both are set.
        // If the chosen mode has no row, the grammar rule's own score stays.
        if (context.optionBytes[kParenAtEndOption] != 0)
            row = FindModeScore(grammarRule->grammarLine, "paren_at_end");
        else if (context.optionBytes[kDialogOption] != 0)
            row = FindModeScore(grammarRule->grammarLine, "dialog");
        if (row != nullptr)
            preference = row->preference;
    }
    return static_cast<float>(preference) / kPreferenceUnit;
}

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
    // In "a - b" the blank is at 1 and the second word starts at 4. "a - " fails the size test and
    // "a - b c" fails the search for another blank.
    const std::size_t blank = headword.find(' ');
    return blank != std::string_view::npos && blank > 0 && headword.substr(blank, 3) == " - " &&
           blank + 3 < headword.size() && headword.find(' ', blank + 3) == std::string_view::npos;
}

float DomainBonus(const SentenceContext& context, const Reading& reading)
{
    if (context.domains.IsNeutral())
        return 0;
    const DomainMatch match = context.domains.MatchReading(reading.GetDomainBits());
    // A first-level match takes precedence, so the two bonuses are never added together.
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
    // In a lower-case context only a word found solely in lower case gets the positive value; one
    // found both ways, or not at all, gets -10.
    if (inLowerCase)
        return capitalised || !lowerCase ? -10.0f : 8.0f;
    if (capitalised)
        return lowerCase ? -1.5f : 0.0f;
    return lowerCase ? 40.0f : -5.0f;
}

bool IsAsciiCapital(char c) { return c >= 'A' && c <= 'Z'; }

} // namespace

float RuleScoreFeature(const SentenceContext& context, const ScoredCandidate& candidate, int ruleNumber)
{
    constexpr WORD kNoPreference =
        ScoredCandidate::kDictionaryLeaf | ScoredCandidate::kPhrase | ScoredCandidate::kExcluded;
    // Only the table preference is dropped for these flags; the adjustments below still apply. A
    // preference of 1024 units on a capital sequence in a comma list gives 0.5 + 2 - 5 = -2.5.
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
    const Dictionary_EX dictionary = reading.GetEntry().GetDictionary();
    const int idClass = framework::DictionaryIdClass(dictionary);
    const auto priority = static_cast<float>(context.DictionaryWeight(dictionary.GetId()));
    const float words = static_cast<float>(scored.spanLength) + 1.0f;
    // A larger dictionary weight lowers the score, and the effect grows with the span: weight 5 in
    // class 3 over two words gives (-0.5 - 0.5) * 2 = -2.
    const float term = (priority * -0.1f + DictionaryKindBase(idClass)) * words;
    float preference = static_cast<float>(reading.GetWeight()) / kPreferenceUnit;
    if (idClass == kUserDictionaryClass && IsHyphenPairHeadword(reading.GetEntry().GetHeadword()))
        preference += 0.001f;
    // spanLength is one less than the word count, so a one-word reading gets nothing here.
    preference += 0.007f * static_cast<float>(scored.spanLength);
    return preference + DomainBonus(context, reading) + term;
}

float CapitalisationFeature(const SentenceContext& context, const ScoredReading& scored)
{
    // A spanLength of 0 means one word. The bound on lastWord has to be tested before the chart
    // cell is read.
    if (scored.spanLength != 0 || scored.lastWord >= context.chart.WordCount())
        return 0;
    const BYTE flags = context.chart.Cell(scored.lastWord, scored.lastWord).wordFlags;
    if (!(flags & ChartCell::kCapitalWord))
        return 0;
    const float value = CapitalisationValue(flags);
    const std::string headword = scored.reading.GetEntry().GetHeadword();
    // The table value favours lower case, so its sign is turned for a capitalised headword: 40
    // becomes -40 for "Apple" and 0 for "apple", while -5 gives 0 and -5.
    if (!headword.empty() && IsAsciiCapital(headword[0]))
        return value > 0 ? -value : 0;
    return value < 0 ? value : 0;
}

} // namespace enja
