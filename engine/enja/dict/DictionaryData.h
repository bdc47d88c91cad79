// The dictionary tables compiled from the readable sources under data/grammar by
// tools/grammar/grammar_tables.py: the record types of their rows and the tables.
#pragma once

#include <cstddef>

namespace enja::data {

// A dictionary feature code and its name.
struct FeatureCodeRow {
    int code;
    const char* name;
};

// A row of the entry feature table.
struct EntryFeatureRow {
    const char* name;
    int sourcePOS;
    int flagA;
    const char* subPOS[3]; // a first text "#" stands for the word
    int inflectionPattern;
    const char* suffix;
    int weight;
};

// A kana text and its romanised form.
struct KanaPair {
    const char* kana;
    const char* romaji;
};

// One way a rule reads a Japanese word; an absent text is null.
struct AnalysisForm {
    const char* condition;   // kana the word must end with
    const char* alternative; // kana that replaces the condition in the offered past form
    const char* baseEnding;  // kana the word must end with, cut off for the stem
    const char* stemMarker;  // romanised, written after the stem
    const char* slot;        // the form slot
};

// An analysis rule of a translation class: the romanised ending it fits and its forms.
struct AnalysisRuleRow {
    int translationClass;
    const char* ending;
    bool boundary; // the ending must start a syllable of the word
    AnalysisForm forms[4];
};

// A copula ending and its stem form.
struct CopulaPair {
    const char* form;
    const char* stem;
};

extern const FeatureCodeRow kFeatureCodes[];
extern const std::size_t kFeatureCodesCount;
extern const EntryFeatureRow kEntryFeatureTable[];
extern const std::size_t kEntryFeatureTableCount;
extern const KanaPair kHiraganaSingles[];
extern const std::size_t kHiraganaSinglesCount;
extern const KanaPair kKatakanaSingles[];
extern const std::size_t kKatakanaSinglesCount;
extern const KanaPair kHiraganaSyllables[];
extern const std::size_t kHiraganaSyllablesCount;
extern const char* const kFormSlotNames[];
extern const std::size_t kFormSlotNamesCount;
extern const AnalysisRuleRow kAnalysisRules[];
extern const std::size_t kAnalysisRulesCount;
extern const CopulaPair kCopulaPairs[];
extern const std::size_t kCopulaPairsCount;

} // namespace enja::data
