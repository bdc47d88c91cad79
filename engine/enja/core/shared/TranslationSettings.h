// The translator's option block: the chain fills the framework's part from the run
// settings, and the core reads its options through this class in the form its passes
// use (user weight, effort level, analysis level, output style, generation options).
// Every sentence context starts from one.
#pragma once

#include "engine/enja/core/shared/SettingRecords.h"
#include "engine/framework/TranslationSettings.h"
#include "platform/base/Types.h"

#include <array>
#include <cstdint>

namespace enja {

inline constexpr int kGenerationOptionCount = 33;
inline constexpr int kOptionByteCount = 4;
using GenerationOptions = std::array<std::int32_t, kGenerationOptionCount>;

// Byte k of a generation option, counting from its least significant byte.
constexpr BYTE GenerationOptionByte(std::int32_t value, int k)
{
    return static_cast<BYTE>((static_cast<std::uint32_t>(value) >> (8 * k)) & 0xFF);
}

class TranslationSettings : public framework::TranslationSettings {
public:
    // The core's defaults: effort level 10, analysis level 13, output style 23, all
    // reading grades allowed, the generation switch and the fragment fallback on.
    TranslationSettings();
    std::unique_ptr<framework::TranslationSettings> Clone() const override;

    // The weight of a dictionary id: a sentence's temporary dictionaries (30001 to 32767)
    // come after all others; any other id has the weight the chain gave it.
    double DictionaryWeight(WORD id) const { return dictionaryPriorities.PriorityOf(id); }
    // Made from the breadth count 8, 20 or 50.
    UserWeightSetting UserWeight() const { return UserWeightSetting::FromPercentage(breadthCount); }
    // The dialog and paren-at-end options, the repeated-letters option and the
    // fragment-fallback switch.
    std::array<BYTE, kOptionByteCount> OptionBytes() const;
    // 0 to 100, 0 meaning no pruning.
    WORD EffortLevel() const { return translationSpeed; }
    // 11, 12 or 13, from the proper-noun code.
    std::int32_t AnalysisLevel() const { return properNounCode; }
    BYTE GenerationSwitch() const { return showGLOMs ? 1 : 0; }
    // From the "they" code: 41 allows all grades, 42 grade 1, 43 grade 2, 44 grade 3.
    ReadingGradeOption ReadingGrade() const { return ReadingGradeOption(static_cast<char>(theyCode)); }
    BYTE OptionByte() const { return showArts ? 1 : 0; }
    // 21, 22 or 23, from the politeness code.
    CodeSetting OutputStyle() const { return {politenessCode}; }
    // The "you" option and the digit mode.
    std::array<std::int32_t, 2> OptionWords() const { return {translationOfYou, digitMode}; }
    // The 28 auxiliary-verb choices, then the 20 technical flags four to an option, one
    // byte each from the least significant.
    GenerationOptions Options() const;

    // Best derivations kept per node of the sentence graph; 1 keeps the best only.
    WORD candidatesPerNode = 1;
    // Whether a failed analysis falls back to fragments; the chain never sets it.
    BYTE fragmentFallback = 1;
};

} // namespace enja
