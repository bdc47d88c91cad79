// The rewriting dictionary around one dictionary of a translation: look-ups in it pass
// through the rule sets the front end gives the dictionary's id.
#pragma once

#include "engine/enja/dict/Handles.h"

namespace enja {

// A new rewriting dictionary with its own temporary dictionary; two made over one
// dictionary are independent.
Dictionary_EX MakeRewritingDictionary(const Dictionary_EX& dictionary);

} // namespace enja
