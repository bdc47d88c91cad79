// Names a fine part-of-speech code for clients: its part of speech ("Noun" ... "Special")
// and sub-part of speech ("Transitive", "Plain", "Adjectivish", ... or "Unknown").
// Prepositions get a sub-part of speech only from their feature texts.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <string>
#include <string_view>

namespace enja {

struct POSNames {
    std::u16string partOfSpeech;
    std::u16string subPartOfSpeech = u"Unknown";
};

POSNames FineCodeToPOSNames(std::string_view fineCode, const SourceSubPOS* featureTexts = nullptr);

} // namespace enja
