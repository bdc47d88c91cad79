// Building the result lists of the rule sets.
#pragma once

#include "engine/enja/dict/RuleSets.h"

#include <string_view>
#include <vector>

namespace enja {

// Appends (text, acceptor) when the text can be looked up, that is has at most 255
// bytes; a longer text is left out, never cut.
void AppendResult(std::vector<RuleApplicationResult>& results, std::string_view text, EntryAcceptor acceptor);

// An iterator over the results in order.
ForwardIterator<RuleApplicationResult> IterateResults(std::vector<RuleApplicationResult> results);

} // namespace enja
