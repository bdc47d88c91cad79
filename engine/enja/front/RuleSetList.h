// The rewrite rule sets through which every look-up in one dictionary passes, in order:
// the placeholder rewriter (user dictionaries) or the first-word plurals (dictionaries
// numbered 100 to 997), then the hyphen rewriter, the prefix rules, the spelling
// variants, the suffix rules and case matching.
#pragma once

#include "engine/enja/dict/RuleSets.h"
#include "platform/base/Types.h"

#include <vector>

namespace enja {

std::vector<RuleSet> RuleSetsForDictionary(WORD dictionaryId);

} // namespace enja
