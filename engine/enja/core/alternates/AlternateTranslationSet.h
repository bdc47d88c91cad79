// The alternative list of one word of a translated sentence: the other dictionary
// translations of the word's English source with the same gross part of speech,
// duplicates folded, the translation now in the sentence found and reported first, the
// others ordered and reported to the list's owner. The set keeps what later requests on
// the list read: the word's base form and inflection memory, the composite dictionary
// and the headword forms the word may match.
#pragma once

#include "engine/enja/core/alternates/InflectedFormGeneration.h"
#include "engine/enja/core/alternates/TranslationChoice.h"
#include "engine/enja/core/generate/CollectAlignment.h"
#include "engine/enja/dict/Handles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enja {

// What a client is told of an alternative's English part of speech.
struct SourcePOSDescriptor {
    std::int32_t grossClass = 0;
    std::int32_t verbSubtype = 0;
    std::int32_t verbPattern = 0;
    std::int32_t prepositionSubtype = 0;
    std::int32_t adjectiveSubtype = 0;
    friend bool operator==(const SourcePOSDescriptor&, const SourcePOSDescriptor&) = default;
};

struct AlternateCandidate {
    explicit AlternateCandidate(TranslationChoice translation) : choice(std::move(translation)) {}

    int sourceCategory = 0;
    std::string japaneseText; // empty once the candidate is removed or reported
    std::string englishPhrase;
    std::size_t particleOffset = 0;
    int japanesePOSNumber = 0;
    SourcePOSDescriptor descriptor;
    TranslationChoice choice;
    int kind = 0;
    int japaneseFamily = 0;
    bool enabled = true;
    float weight = 0.0f;
    std::vector<TranslationChoice> merged;
};

// A candidate whose English phrase has particle words, and those words.
struct PhraseGroup {
    std::size_t candidate = 0;
    std::vector<std::string> words;
};

struct AlternateTranslationSet {
    explicit AlternateTranslationSet(Dictionary_EX dictionaries) : composite(std::move(dictionaries)) {}

    short formIndex = -1;
    std::string rest;
    int targetFamily = -1;
    int targetFamilyOrNone = -1; // -1 when the word has no Japanese POS id
    int sourceGross = -1;
    std::string sourceWord;      // white space collapsed
    std::vector<std::string> headwordForms;
    std::string baseForm;
    InflectionMemory inflectionMemory;
    std::vector<AlternateCandidate> candidates;
    std::vector<PhraseGroup> groups;
    Dictionary_EX composite;
    int widthMode = 0;
};

// One reported alternative; the owner keeps the choice.
struct ReportedAlternative {
    WORD dictionaryId = 0;
    bool userDictionary = false;
    std::string japaneseText;
    std::string englishPhrase;
    int japanesePOSNumber = 0;
    SourcePOSDescriptor descriptor;
    int kind = 0;
    bool enabled = true;
    float weight = 0.0f;
    TranslationChoicePtr choice;
};

using AlternateReport = std::function<void(ReportedAlternative)>;

struct AlternateSettings {
    std::vector<Dictionary_EX> dictionaries; // searched in order
    int widthPreference = 2;                 // 0 full-width, 1 half-width, 2 keep
};

// The descriptor of a reading's English category and construction keys.
SourcePOSDescriptor DescribeSourcePOS(int category, const SourceSubPOS& keys);

// Builds the list for the word and reports every alternative, the current one first; null
// when memory runs out.
AlternateTranslationSet* CreateAlternateTranslationSet(std::string_view sourceWord, std::string_view targetWord,
                                                       const WordInfoRecord& record, const AlternateSettings& settings,
                                                       const AlternateReport& report);
void DestroyAlternateTranslationSet(AlternateTranslationSet* set);

// The operations of inflected-form generation on a set's width mode and inflection memory.
inline RememberedInflection FindRememberedInflection(const AlternateTranslationSet& set, std::string_view replaced,
                                                     const WordInfoRecord& record)
{
    return FindRememberedInflection(set.inflectionMemory, replaced, record);
}
inline std::string ApplyWidthMode(const AlternateTranslationSet& set, std::string text)
{
    return ApplyWidthMode(set.widthMode, std::move(text));
}
inline GeneratedForm GenerateInflectedForm(std::string_view replaced, const WordInfoRecord& replacedRecord,
                                           const AlternateTranslationSet& set, TranslationChoicePtr choice)
{
    return GenerateInflectedForm(replaced, replacedRecord, set.inflectionMemory, set.widthMode, std::move(choice));
}

// The same choice in the set's composite dictionary: the choice itself when the
// composite's copy of its entry is that entry, else the translation of the copy with the
// same key (the choice itself when the copy has none).
TranslationChoice CanonicalChoice(const AlternateTranslationSet& set, const TranslationChoice& choice);

} // namespace enja
