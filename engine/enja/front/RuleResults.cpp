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
