#include "engine/enja/front/RuleSetList.h"

#include "engine/enja/front/AffixRuleSet.h"
#include "engine/enja/front/MorphologyRewriter.h"
#include "engine/enja/front/TextRewriters.h"

namespace enja {

namespace {

bool IsUserDictionaryId(WORD id) { return id >= 10000 && id <= 30000; }
bool IsMidDictionaryId(WORD id) { return id >= 100 && id <= 997; }

} // namespace

std::vector<RuleSet> RuleSetsForDictionary(WORD dictionaryId)
{
    std::vector<RuleSet> ruleSets;
    if (IsUserDictionaryId(dictionaryId))
        ruleSets.emplace_back(new ZXJRewriter_EX_RewriterRuleSetRep);
    else if (IsMidDictionaryId(dictionaryId))
        ruleSets.emplace_back(new FirstWordAffix_EX_RewriterRuleSetRep);
    ruleSets.emplace_back(new HyphenRewriter_EX_RewriterRuleSetRep);
    ruleSets.emplace_back(new Affix_EX_RewriterRuleSetRep(PrefixRules()));
    ruleSets.emplace_back(new Morphology_E_Source_RewriterRuleSetRep);
    ruleSets.emplace_back(new Affix_EX_RewriterRuleSetRep(SuffixRules()));
    ruleSets.emplace_back(new CaseMatchingAcceptor_EX_RewriterRuleSetRep);
    return ruleSets;
}

} // namespace enja
