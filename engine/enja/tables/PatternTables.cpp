// The reader of the pattern rules of a GrammarTableSet by number; the readers of their
// elements, operations, texts and trigger tries are in line in the header. Each checks a
// record against the bounds of its table before handing it out.
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/TableSlice.h"

namespace enja {

const PatternRule* GrammarTableSet::PatternRuleAt(int number) const
{
    return tables::NumberedRecord(patternRules, number);
}

} // namespace enja
