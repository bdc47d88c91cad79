// Analysis of a Japanese word into the engine's dictionary notation: which rule of its
// translation class fits the word, the past forms offered to the user when the word is
// ambiguous, the internal notation (the stem in braces followed by a romanised stem marker,
// as {書}k-), and the base form of a text in that notation.
#pragma once

#include "engine/enja/dict/DictionaryData.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace enja {

using AnalysisRule = data::AnalysisRuleRow;
using AnalysisForm = data::AnalysisForm;

// Statuses of the analysis.
inline constexpr int kNoAnalysisRule = 301; // no rule of the class fits the word
inline constexpr int kNoFormForPattern = 202; // no form of the class fits the pattern

// Translation classes: 0 adjectives, 1 adverbs, 2 nouns, 3 verbs, 4 conjunctions,
// 5 prepositions, 6 adverbial phrases.
inline constexpr int kTranslationClassCount = 7;

// The form slots, numbered from 1 and named without their colon: the slot's name, null
// outside 1 to 63; the number of a name written with its colon, 0 when none; and the
// inflection pattern of the slot's name (the slot number when no pattern has the name).
const char* FormSlotName(int slot);
int FormSlotIndex(std::string_view nameWithColon);
// The number a client knows a translation's Japanese category by: the form slot of its
// name (":" and the name), 1 to 63; 0 for a category that is no slot.
int ClientJapanesePOSNumber(std::string_view japaneseCategoryName);
int PatternOfFormSlot(int slot);

// The translation class of a grammar category, by its name: "ADJ"... (not "ADJUNCT") 0,
// "ADV"... 1, "N" or "N" and one more character 2, "VI" or "VT" and a digit 3, "PREP"... 5;
// -1 for any other and for phrase codes.
int TranslationClassOfSymbol(int symbol);
// The class of exactly "N" 2, "V" 3, "ADJ" 0, "ADV" 1; 255 for any other.
int ClassFromSymbol(int symbol);

// The first rule of the class that fits the word; null when none does or the word is not
// well-formed Shift-JIS. The answer for the last (class, word) is kept.
const AnalysisRule* AnalyseJapanese(int translationClass, std::string_view word);

// The forms of a rule: those with a slot.
std::span<const AnalysisForm> FormsOf(const AnalysisRule& rule);

struct JapaneseFormsResult {
    int status = 0;    // 0, or kNoAnalysisRule
    int ambiguity = 0; // 0 with one form; with more, 1 for class 0 and 2 for class 3
    std::array<std::string, 4> pastForms; // offered past forms, when the rule has more forms
    std::span<const AnalysisForm> forms;
};
JapaneseFormsResult JapaneseForms(int translationClass, std::string_view word);

// The internal notation of the word in the form whose offered past form is pastForm (the
// first form when none is or the word is not ambiguous). Answers 0 or kNoAnalysisRule;
// notation and slot are written only when given.
int ToInternalJapanese(std::string_view word, int translationClass, std::string_view pastForm,
                       std::string* notation, std::string* slot = nullptr);

// Whether text is one of the past forms offered for the word; for a word of one form,
// whether text is empty.
bool IsOfferedPastForm(int translationClass, std::string_view word, std::string_view text);

bool CanAnalyseJapanese(int translationClass, std::string_view word);

// The kana base form of a text in the internal notation for an inflection pattern:
// answers 0, or kNoFormForPattern when no form of the class has the pattern's name as its
// slot and its stem marker right after the text's "}".
int BaseFormForPattern(std::string_view internal, int translationClass, int pattern, std::string* baseForm);

} // namespace enja
