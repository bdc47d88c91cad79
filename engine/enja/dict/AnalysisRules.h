// What the English analysis front end lends the dictionaries: the rewrite rule sets
// through which look-ups in a dictionary pass, and the regular inflection of English
// words. The front end installs them at start-up; until then a rewriting dictionary or an
// inflection fallback cannot be made.
#pragma once

#include "engine/enja/dict/RuleSets.h"
#include "platform/base/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace enja {

class AnalysisRules {
public:
    virtual ~AnalysisRules() = default;
    // The rule sets of a dictionary with the id, in the order a look-up applies them.
    virtual std::vector<RuleSet> RuleSetsFor(WORD dictionaryId) const = 0;
    // The text inflected by the regular spelling rules for the inflection code.
    virtual std::string InflectByRule(std::string_view text, int code) const = 0;
};

// Makes the rules the ones the dictionaries use (null: none). The caller keeps them alive
// while they are installed.
void InstallAnalysisRules(const AnalysisRules* rules);
// The installed rules; std::logic_error when none are installed.
const AnalysisRules& InstalledAnalysisRules();

} // namespace enja
