// The attachment grammar of the tests: the grammar's tables compiled with a small rule set
// in which a prepositional phrase attaches to the noun before it or to the verb phrase,
// so that a sentence such as "The boy reads a book in the library." has two analyses.
// Its dictionary's compiled path is ATTACHMENT_GRAMMAR_DICTIONARY in the targets that use it.
#pragma once

#include "engine/enja/tables/GrammarTables.h"

namespace enja::data::attachment {

// The compiled tables, to install with InstallGrammarTables.
const GrammarTableSet& TableSet();

} // namespace enja::data::attachment
