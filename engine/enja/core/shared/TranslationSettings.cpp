/*
 * Sets the defaults in the inherited fields and packs the options into the arrays that the passes
 * read. Clone copies the whole derived object, so the fields added by this class survive a copy
 * made through the base.
 */
#include "engine/enja/core/shared/TranslationSettings.h"

#include <algorithm>

namespace enja {
namespace {

constexpr std::uint16_t kDefaultEffortLevel = 10;
constexpr std::int32_t kDefaultAnalysisLevel = 13;
constexpr std::int32_t kDefaultOutputStyle = 23;
// The "they" code whose character allows every reading grade.
constexpr std::int32_t kAllGradesCode = ')';

BYTE Flag(bool on) { return on ? 1 : 0; }

} // namespace

TranslationSettings::TranslationSettings()
{
    translationSpeed = kDefaultEffortLevel;
    properNounCode = kDefaultAnalysisLevel;
    politenessCode = kDefaultOutputStyle;
    theyCode = kAllGradesCode;
    showGLOMs = true;
}

std::unique_ptr<framework::TranslationSettings> TranslationSettings::Clone() const
{
    return std::make_unique<TranslationSettings>(*this);
}

std::array<BYTE, kOptionByteCount> TranslationSettings::OptionBytes() const
{
    return {Flag(transDialog), Flag(transParenAtEnd), Flag(shortenRepeatedLetters), fragmentFallback};
}

GenerationOptions TranslationSettings::Options() const
{
    // The 28 choices and the 20 flags at four to an option must fill the 33 options exactly; a
    // change to either array has to change the count too.
    static_assert(std::tuple_size_v<decltype(auxiliaryVerbs)> + std::tuple_size_v<decltype(technicalFields)> / 4 ==
                  kGenerationOptionCount);
    GenerationOptions options{};
    std::copy(auxiliaryVerbs.begin(), auxiliaryVerbs.end(), options.begin());
    for (std::size_t i = 0; i < technicalFields.size(); ++i) {
        // Flag 6 goes to option 28 + 1 = 29, shifted by 16 bits into byte 2. The unsigned type
        // keeps the shift into the top byte well defined.
        const auto bit = static_cast<std::uint32_t>(Flag(technicalFields[i])) << (8 * (i % 4));
        auto& option = options[auxiliaryVerbs.size() + i / 4];
        option = static_cast<std::int32_t>(static_cast<std::uint32_t>(option) | bit);
    }
    return options;
}

} // namespace enja
