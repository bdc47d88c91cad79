// One dictionary translation of one sense of an entry, as the alternative-word services
// pass it around: the FinePOS (the sense) and the paraphrase (the translation). Copies
// cross to the engine server on the heap; every receiver frees the copy it is handed.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "platform/base/Types.h"

#include <memory>

namespace enja {

struct TranslationChoice {
    FinePOS_EX finePOS;
    BYTE flag = 0;
    Paraphrase_EX paraphrase;

    // The same translation: the same entry and FinePOS, the same entry and paraphrase.
    bool IsSame(const TranslationChoice& other) const
    {
        return finePOS.IsSame(other.finePOS) && paraphrase.IsSame(other.paraphrase);
    }
};

using TranslationChoicePtr = std::unique_ptr<TranslationChoice>;

} // namespace enja
