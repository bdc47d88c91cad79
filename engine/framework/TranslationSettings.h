// The part of the translation core's option block that a chain fills from the run
// settings: the dictionary priorities and the codes and flags of the translation options.
// The translation core derives its full block from it, with defaults of its own; the
// chain keeps one and gives the translator stage a copy.
#pragma once

#include "engine/framework/DictionaryPriorities.h"

#include <array>
#include <cstdint>
#include <memory>

namespace framework {

class TranslationSettings {
public:
    virtual ~TranslationSettings() = default;
    // A copy of the whole block, of the most derived class.
    virtual std::unique_ptr<TranslationSettings> Clone() const { return std::make_unique<TranslationSettings>(*this); }

    DictionaryPriorities dictionaryPriorities;
    // 8, 20 or 50.
    std::int32_t breadthCount = 20;
    bool transDialog = false;
    bool transParenAtEnd = false;
    bool shortenRepeatedLetters = false;
    bool showArts = false;
    bool showGLOMs = true;
    // A percentage: 100 is fastest.
    std::uint16_t translationSpeed = 50;
    // 11 English, 12 Japanese, 13 both.
    std::int32_t properNounCode = 12;
    // 41 any, 42 human, 43 non-human, 44 combined.
    std::int32_t theyCode = 41;
    // 21 plain, 22 polite, 23 written style.
    std::int32_t politenessCode = 22;
    std::array<std::int32_t, 28> auxiliaryVerbs{};
    std::array<bool, 20> technicalFields{};
    // 0 include, 1 remove.
    std::int32_t translationOfYou = 0;
    // The digit converter's mode: 0 leaves digits, 1 makes them half width, 2 full width.
    std::int32_t digitMode = 0;
};

} // namespace framework
