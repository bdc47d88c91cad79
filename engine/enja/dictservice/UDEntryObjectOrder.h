// The order of user-dictionary entry objects, read through their entry interfaces: parts of
// speech, the inflections of their parts of speech, the semantic slots, the preference mark
// and the postpositions, compared by UTF-16 code units.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"

namespace enja {

// True when a orders before b. Throws E_NOINTERFACE when either is no user-dictionary
// entry; a failing read of an inflection counts as the empty text.
bool UDEntryLess(IUnknown* a, IUnknown* b);

} // namespace enja
