// The English-to-Japanese engine program's body: the shared server start-up serving
// TranslationEngine, with the program's registration and the translation core's start-up
// before the first engine object is made. The engine program runs it with the chains the
// core provides; the test engine program with the test chains.
#pragma once

#include "engine/enja/server/TranslationChains.h"
#include "engine/enja/tables/GrammarTables.h"

#include <memory>

namespace enja {

// Installs the chains for every run of the program, the engine's translation-memory
// archive and the user-data folder look-up of the installation, then serves.
int RunEngineEnJa(int argc, char** argv, std::shared_ptr<const TranslationChains> chains);
// The same with the grammar tables the translation core starts with in place of the
// built-in grammar's.
int RunEngineEnJa(int argc, char** argv, std::shared_ptr<const TranslationChains> chains,
                  const GrammarTableSet& grammar);

} // namespace enja
