// The readers of the pattern tables and trigger tries of a GrammarTableSet: each checks a
// record against the bounds of its table before handing it out.
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/TableSlice.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace enja {

using tables::Slice;

const PatternRule* GrammarTableSet::PatternRuleAt(int number) const
{
    return tables::NumberedRecord(patternRules, number);
}

std::span<const PatternElement> GrammarTableSet::ElementsOf(const PatternRule& rule) const
{
    return Slice(patternElements, rule.elements, rule.elementCount);
}

std::span<const PatternOp> GrammarTableSet::OperationsOf(const PatternElement& element) const
{
    return Slice(patternOps, element.operations, element.operationCount);
}

std::string_view GrammarTableSet::PatternText(DWORD offset) const
{
    return tables::ZeroEndedText(patternTexts, offset);
}

} // namespace enja
