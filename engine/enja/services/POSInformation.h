// The part-of-speech names the engine gives clients for the fine part-of-speech codes of its
// word alignments, and the dictionary form of an inflected Japanese word of a translation.
#pragma once

#include "engine/enja/core/alternates/BaseFormDerivation.h"
#include "platform/base/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace enja {

// The high-level name of a code ("Noun", "Verb", ... or "MiscOther"); none for a code whose
// category index lies outside the grammar's category table.
std::optional<std::u16string> HighLevelPOSName(UINT fineSrcPosID);

struct POSAndSubPOSName {
    std::u16string partOfSpeech;
    std::u16string subPartOfSpeech; // empty when the part of speech has none
};

// The part-of-speech name (one of the seven recognised names, else "MiscOther" with no
// sub-name) and sub-name of a code; none as for HighLevelPOSName.
std::optional<POSAndSubPOSName> POSNameAndSubPOSName(UINT fineSrcPosID);

// The same for a grammar category index.
std::optional<std::u16string> HighLevelPOSNameOfIndex(int index);
std::optional<POSAndSubPOSName> POSNameAndSubPOSNameOfIndex(int index);

// How a base form is derived from a word in code page 932 and its word information.
using BaseFormDerivation = std::function<std::string(std::string_view word, const InflectedWordInfo& info)>;

// The base form of an inflected Japanese word with its dictionary part of speech and
// romanised word length (low 16 bits of each); the word itself when it has no other or the
// derivation throws. Text outside code page 932 comes back as it came.
std::u16string JapaneseBaseForm(std::u16string_view inflected, int dictPOS, int dictWordLen,
                                const BaseFormDerivation& derive = BaseFormOfWord);

} // namespace enja
