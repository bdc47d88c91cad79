// The actions of grammar rules over the parse tree: each node built by a rule with actions
// has its children, or those of a node made by the transfer below it, rebuilt with the
// actions' conversion codes, in two passes split by a separator in the rule's action list.
#pragma once

#include "engine/enja/core/transfer/ConversionCodes.h"
#include "engine/enja/tables/GrammarRecords.h"
#include "platform/base/Types.h"

#include <functional>
#include <span>

namespace enja {

class ParseNode;

// The actions of a grammar rule by its number; empty for a rule without actions.
using RuleActionsOf = std::function<std::span<const RuleAction>(WORD ruleNumber)>;

// The actions the installed tables list for a grammar rule; empty for a rule outside the
// rule table and for a rule whose actions would run past the action table.
std::span<const RuleAction> InstalledRuleActions(WORD ruleNumber);

// Runs pass 0 or 1 over the tree, children before their parent. A node's action whose
// target is not found ends that node's actions. Always true.
bool ApplyRuleActions(ParseNode* root, int pass, const RuleActionsOf& actionsOf, const NodeSourceText& sourceText);

} // namespace enja
