// The key that names a (FinePOS, paraphrase) pair in a learning weights file: the
// headword with its lower-case sub-POS texts, the scrambled name of the FinePOS's part of
// speech with its first sub-POS text, and the paraphrase word. Keys order by their three
// texts joined with "/", code unit by code unit.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <string>

namespace enja {

// Added to every code unit of the feature text, so that the file does not show it plainly.
inline constexpr char16_t kSourceFeaturesAddend = 3;

struct LearningKey {
    std::u16string sourceText;
    std::u16string sourceFeatures; // as scrambled
    std::u16string translationKey;

    // The text keys are ordered and compared by.
    std::u16string OrderText() const;
};

LearningKey MakeLearningKey(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase);

// The feature text as files hold it: every code unit raised by the addend, modulo 65536.
std::u16string ScrambleFeatures(std::u16string_view text);

} // namespace enja
