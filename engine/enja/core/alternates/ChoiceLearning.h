// Learning from the alternatives a user chooses, and word matching: the learned weight
// of each translation lives in the learning interface of the dictionary that holds it
// (-1 marks a switched-off translation); these operations read and change it for a
// choice of an alternative list, and tell whether another occurrence of a word may take
// the same replacement.
#pragma once

#include "engine/enja/core/alternates/AlternateTranslationSet.h"

#include <string_view>

namespace enja {

// The weight that marks a switched-off translation.
inline constexpr float kDisabledWeight = -1.0f;

struct LearnedState {
    bool enabled = true;
    float weight = 0.0f;
};

// What the canonical choice's dictionary has learned of the choice.
LearnedState ReadLearnedState(const AlternateTranslationSet& set, const TranslationChoice& choice);

// Nudges the chosen translation's weight towards 1; a locked learning store leaves it.
void LearnChosenAlternative(const AlternateTranslationSet& set, TranslationChoicePtr choice);
// Enabling forgets the weight; disabling stores -1. Applied to the choice and to the
// choices folded into its candidate.
void SetChoiceEnabled(const AlternateTranslationSet& set, TranslationChoicePtr choice, bool enabled);
void SetChoiceWeight(const AlternateTranslationSet& set, TranslationChoicePtr choice, float weight);
void ResetChoiceWeight(const AlternateTranslationSet& set, TranslationChoicePtr choice);
// The learned weight; 0 without a learning interface or a stored weight.
float GetChoiceWeight(const AlternateTranslationSet& set, TranslationChoicePtr choice);
// Whether the choice's dictionary has a learning interface, stored weight or not.
bool IsLearningAvailable(const AlternateTranslationSet& set, TranslationChoicePtr choice);

// Whether the word's POS family is the set's, or any translation may match.
bool SameFamilyOrAny(const WordInfoRecord& record, bool matchAnyTranslation, const AlternateTranslationSet& set);

// Whether another occurrence (source and target word) may take the set's replacement:
// the source word is one of the set's headword forms, and the target word is remembered
// or has the set's base form. A newly accepted word is remembered with its form.
bool CheckWordMatchesCore(std::string_view sourceWord, std::string_view targetWord, const WordInfoRecord& record,
                          bool matchAnyTranslation, bool matchCaseExactly, AlternateTranslationSet& set);

} // namespace enja
