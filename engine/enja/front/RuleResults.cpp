// gcc 12 reports a use after free in the shared count of the acceptor handles that
// results copied within a growing vector hold; the count is only freed by its last
// holder, so the report is false. It is silenced for this one file, where the result
// lists grow.
#pragma GCC diagnostic ignored "-Wuse-after-free"

#include "engine/enja/front/RuleResults.h"

namespace enja {

void AppendResult(std::vector<RuleApplicationResult>& results, std::string_view text, EntryAcceptor acceptor)
{
    if (auto result = RuleApplicationResult::Make(text, std::move(acceptor)))
        results.push_back(std::move(*result));
}

ForwardIterator<RuleApplicationResult> IterateResults(std::vector<RuleApplicationResult> results)
{
    return ForwardIterator<RuleApplicationResult>(
        new VectorByValueForwardIteratorRep_<RuleApplicationResult>(std::move(results)));
}

} // namespace enja
