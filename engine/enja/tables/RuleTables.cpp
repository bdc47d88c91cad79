// The readers of the rule tables of a GrammarTableSet: each checks a record against the
// bounds of its table before handing it out.
#include "engine/enja/tables/GrammarTables.h"

namespace enja {

namespace {

constexpr WORD kRequireMask = 0x100;
constexpr WORD kForbidMask = 0x200;
constexpr std::size_t kWordsPerConstraintIndex = 4;

} // namespace

std::span<const WORD> GrammarTableSet::ConstraintRecord(int index) const
{
    if (index <= 0)
        return {};
    const std::size_t start = kWordsPerConstraintIndex * static_cast<std::size_t>(index);
    if (start >= constraintPool.size())
        return {};
    const WORD head = constraintPool[start];
    const FeatureTypeRecord* type = FeatureType(head & 0xFF);
    if (type == nullptr)
        return {};
    const std::size_t masks = ((head & kRequireMask) ? 1 : 0) + ((head & kForbidMask) ? 1 : 0);
    const std::size_t length = 1 + masks * type->wordCount;
    if (length > constraintPool.size() - start)
        return {};
    return constraintPool.subspan(start, length);
}

} // namespace enja
