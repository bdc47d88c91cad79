/*
 * Wraps a dictionary for look-up, choosing the rule sets by the wrapped dictionary's own id.
 */
#include "engine/enja/core/prepare/RewritingDictionaries.h"

#include "engine/enja/dict/RewritingDictionary.h"
#include "engine/enja/front/RuleSetList.h"

namespace enja {

Dictionary_EX MakeRewritingDictionary(const Dictionary_EX& dictionary)
{
    return NewRewritingDictionary(dictionary, RuleSetsForDictionary(dictionary.GetId()));
}

} // namespace enja
