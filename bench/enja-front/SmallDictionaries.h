// A small temporary dictionary for the look-up benchmarks: a few nouns and verbs, each
// with one reading and one translation, under the id given.
#pragma once

#include "engine/enja/dict/Handles.h"

namespace bench {

enja::Dictionary_EX SmallDictionary(WORD id);

} // namespace bench
