#include "engine/enja/core/alternates/ChoiceLearning.h"

#include "engine/enja/core/alternates/BaseFormDerivation.h"
#include "engine/enja/core/parse/CandidateScorer.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dict/LockAttemptFailed.h"
#include "engine/enja/dict/NarrowStrings.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace enja {

namespace {

DictionaryLearningInterface_* LearningOf(const TranslationChoice& choice)
{
    return choice.paraphrase.GetEntry().GetDictionary().GetLearningInterface(true);
}

std::optional<float> StoredWeight(const TranslationChoice& choice)
{
    DictionaryLearningInterface_* learning = LearningOf(choice);
    float weight = 0.0f;
    if (!learning || !learning->GetLearnedValue(choice.finePOS, choice.paraphrase, &weight))
        return std::nullopt;
    return weight;
}

using ChoiceChange = std::function<void(DictionaryLearningInterface_&, const TranslationChoice&)>;

// Applies a change to the canonical choice and to the choices folded into the first
// candidate that has exactly that choice.
void ChangeWithFolded(const AlternateTranslationSet& set, const TranslationChoice& choice, const ChoiceChange& change)
{
    const TranslationChoice canonical = CanonicalChoice(set, choice);
    const auto apply = [&change](const TranslationChoice& target) {
        if (DictionaryLearningInterface_* learning = LearningOf(target))
            change(*learning, target);
    };
    apply(canonical);
    const auto candidate = std::find_if(set.candidates.begin(), set.candidates.end(), [&](const AlternateCandidate& c) {
        return c.choice.IsSame(canonical) || c.choice.IsSame(choice);
    });
    if (candidate == set.candidates.end())
        return;
    for (const TranslationChoice& folded : candidate->merged)
        apply(folded);
}

bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
char AsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Whether the first letters are the same letter in another case.
bool CasesDiffer(std::string_view a, std::string_view b)
{
    if (a.empty() || b.empty())
        return false;
    return (IsAsciiUpper(a.front()) && IsAsciiLower(b.front())) || (IsAsciiLower(a.front()) && IsAsciiUpper(b.front()));
}

} // namespace

LearnedState ReadLearnedState(const AlternateTranslationSet& set, const TranslationChoice& choice)
{
    const std::optional<float> stored = StoredWeight(CanonicalChoice(set, choice));
    return {!stored || *stored != kDisabledWeight, stored.value_or(0.0f)};
}

void LearnChosenAlternative(const AlternateTranslationSet& set, TranslationChoicePtr choice)
{
    if (!choice)
        return;
    const TranslationChoice canonical = CanonicalChoice(set, *choice);
    DictionaryLearningInterface_* learning = LearningOf(canonical);
    if (!learning)
        return;
    try {
        float weight = 0.0f;
        if (!learning->GetLearnedValue(canonical.finePOS, canonical.paraphrase, &weight))
            weight = 0.0f;
        learning->SetLearnedValue(canonical.finePOS, canonical.paraphrase, NudgeWeightTowardOne(weight));
    } catch (const LockAttemptFailed&) {
        // Another user holds the store: this choice is not learned.
    }
}

void SetChoiceEnabled(const AlternateTranslationSet& set, TranslationChoicePtr choice, bool enabled)
{
    if (!choice)
        return;
    ChangeWithFolded(set, *choice, [enabled](DictionaryLearningInterface_& learning, const TranslationChoice& target) {
        if (enabled)
            learning.ForgetLearnedValue(target.finePOS, target.paraphrase);
        else
            learning.SetLearnedValue(target.finePOS, target.paraphrase, kDisabledWeight);
    });
}

void SetChoiceWeight(const AlternateTranslationSet& set, TranslationChoicePtr choice, float weight)
{
    if (!choice)
        return;
    ChangeWithFolded(set, *choice, [weight](DictionaryLearningInterface_& learning, const TranslationChoice& target) {
        learning.SetLearnedValue(target.finePOS, target.paraphrase, weight);
    });
}

void ResetChoiceWeight(const AlternateTranslationSet& set, TranslationChoicePtr choice)
{
    if (!choice)
        return;
    ChangeWithFolded(set, *choice, [](DictionaryLearningInterface_& learning, const TranslationChoice& target) {
        learning.ForgetLearnedValue(target.finePOS, target.paraphrase);
    });
}

float GetChoiceWeight(const AlternateTranslationSet& set, TranslationChoicePtr choice)
{
    return choice ? StoredWeight(CanonicalChoice(set, *choice)).value_or(0.0f) : 0.0f;
}

bool IsLearningAvailable(const AlternateTranslationSet& set, TranslationChoicePtr choice)
{
    return choice && LearningOf(CanonicalChoice(set, *choice)) != nullptr;
}

bool SameFamilyOrAny(const WordInfoRecord& record, bool matchAnyTranslation, const AlternateTranslationSet& set)
{
    return matchAnyTranslation || FamilyOfPOSId(record.targetPOS & 0xFF) == set.targetFamily;
}

bool CheckWordMatchesCore(std::string_view sourceWord, std::string_view targetWord, const WordInfoRecord& record,
                          bool matchAnyTranslation, bool matchCaseExactly, AlternateTranslationSet& set)
{
    const std::string source = CollapseSpaceA(sourceWord);
    if (matchCaseExactly && !set.headwordForms.empty() && CasesDiffer(source, set.headwordForms.front()))
        return false;
    const bool known = std::any_of(set.headwordForms.begin(), set.headwordForms.end(),
                                   [&source](const std::string& form) { return EqualIgnoringAsciiCase(source, form); });
    if (!known)
        return false;
    if (IsRememberedInflection(set.inflectionMemory, targetWord, record))
        return true;
    DerivedBaseForm derived = DeriveBaseForm(targetWord, {record.targetPOS, record.romanisedLength},
                                             FamilyOfPOSId(record.targetPOS & 0xFF));
    if (!matchAnyTranslation && derived.base != set.baseForm)
        return false;
    set.inflectionMemory.push_back({std::string(targetWord), std::move(derived.rest), derived.form, record.targetPOS,
                                    record.romanisedLength, derived.copulaPair});
    return true;
}

} // namespace enja
