// The translation core's one-time start-up: the grammar tables, the front end's rules and
// the factory from which every translation chain takes the core's parts. The engine calls
// it once before it builds any chain.
#pragma once

#include "engine/enja/tables/GrammarTables.h"

namespace enja {

// Installs the table set, which the caller keeps alive, the front end's rules and the
// core's chain-parts factory. Only the first call does anything.
void InitializeTranslationCore(const GrammarTableSet& tables);

} // namespace enja
