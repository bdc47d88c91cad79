/*
 * Adapts the front end's free functions for rule sets and regular inflection to the interface the
 * dictionary code calls, and installs that adapter together with the word-shape rules.
 */
#include "engine/enja/front/FrontEndRules.h"

#include "engine/enja/dict/AnalysisRules.h"
#include "engine/enja/front/AffixWordShapeRules.h"
#include "engine/enja/front/RegularInflection.h"
#include "engine/enja/front/RuleSetList.h"

namespace enja {

namespace {

class FrontEndAnalysisRules : public AnalysisRules {
public:
    std::vector<RuleSet> RuleSetsFor(WORD dictionaryId) const override { return RuleSetsForDictionary(dictionaryId); }
    std::string InflectByRule(std::string_view text, int code) const override { return InflectRegularly(text, code); }
};

} // namespace

void InstallFrontEndRules()
{
    // Function-local statics are built on the first call, so a repeated call passes the same two
    // addresses again.
    static const FrontEndAnalysisRules analysisRules;
    static const AffixWordShapeRules wordShapeRules;
    InstallAnalysisRules(&analysisRules);
    InstallWordShapeRules(&wordShapeRules);
}

} // namespace enja
