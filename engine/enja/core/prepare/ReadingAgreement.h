// Whether a second reading's grammatical category agrees with the gross part of speech of
// a first reading, so that it may stand in for it; prepositions agree only when their
// classes allow it.
#pragma once

#include "engine/enja/core/sentence/SentenceWord.h"

namespace enja {

bool ReadingsAgree(const Reading& first, const Reading& second);
bool PrepositionClassesAgree(const Reading& first, const Reading& second);
// 0 to 3 from the reading's second construction key: 1 when its 4th character is "1",
// plus 2 when its 5th is.
int PrepositionClass(const Reading& reading);

} // namespace enja
