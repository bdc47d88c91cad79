// The settings of one translation run, filled from the engine's preferences by the engine
// server and copied whole by every translation chain: the opened dictionaries, the
// numeric and flag options the translation core reads, the user sentence-end file and the
// translation-memory archives. Each field holds its initial value until the preferences
// set it.
#pragma once

#include "engine/framework/RunDictionaries.h"
#include "engine/framework/TranslationMemoryArchive.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace framework {

// "TranslationSpeed": "Fastest" 100, "Faster" 75, "Balanced" 50, "Better" 25, "Best" 0.
// "Politeness": "Da" 0, "Desu" 1, "Dearu" 2. "InputTextDomainType": "General" 0,
// "Technical" 1. "ProperNouns": "English" 0, "Japanese" 1, "JapEng" 2. "TheyTransType":
// "Any" 0, "Human" 1, "NonHuman" 2, "Combined" 3. "DigitTranslation": "DBCS" 0, "ASCII" 1,
// "Unchanged" 2. "TranslationOfYou": "Include" 0, "Remove" 1. "FuzzyStrength": "Loose" 50,
// "Similar" 60, "Close" 70, "Closest" 85.
struct RunSettings {
    static constexpr std::size_t kAuxiliaryVerbCount = 28;
    static constexpr std::size_t kTechnicalFieldCount = 20;

    // Null when the run has no dictionaries; copies of the settings share the list.
    std::shared_ptr<const RunDictionaries> dictionaries;
    std::int32_t speed = 50;
    bool honorPriority = false;
    bool honorPriority2 = false;
    bool showArts = false;
    bool transDialog = false;
    bool transParenAtEnd = false;
    bool shortenRepeatedLetters = false;
    std::int32_t politeness = 1;
    // "AuxVerbCan" to "AuxVerbShouldnotbe"; 0 lets the translation core choose.
    std::array<std::int32_t, kAuxiliaryVerbCount> auxiliaryVerbs{};
    std::int32_t inputTextDomain = 1;
    std::int32_t properNouns = 1;
    // Always 1: no preference sets it.
    std::int32_t breadth = 1;
    std::int32_t theyTransType = 0;
    std::int32_t digitTranslation = 2;
    std::int32_t translationOfYou = 0;
    bool showGLOMs = true;
    bool useFuzzy = true;
    bool allowFuzzyMatchOfAnyFormality = false;
    std::int32_t fuzzyStrength = 85;
    // "tech0" to "tech19".
    std::array<bool, kTechnicalFieldCount> technicalFields{};
    // Empty when no user sentence-end rules are used.
    std::filesystem::path userSentenceEndFile;
    std::vector<TBEDictionaryHandle> translationMemories;
};

} // namespace framework
