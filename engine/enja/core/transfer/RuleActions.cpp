/*
 * Walks a parse tree and applies to each node the conversion codes listed for the grammar rule
 * that built it. One call runs one pass, and the pass number chooses the part of the list before
 * or after the separator. RunPass visits the nodes, RunNodeActions goes through a node's list, and
 * FindTarget picks the node that each code rebuilds. The list comes from the caller's function,
 * for which InstalledRuleActions can serve.
 */
#include "engine/enja/core/transfer/RuleActions.h"

#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <vector>

namespace enja {

namespace {

constexpr WORD kNoRule = 0xFFFF;

bool MadeByTransfer(const ParseNode& node) { return (node.flags & ParseNode::kMadeByTransfer) != 0; }

// The first node of the kind made by the transfer and not yet taken, depth first over the
// chain, entering only nodes made by the transfer.
ParseNode* FindTarget(ParseNode* chain, int kind, const std::vector<const ParseNode*>& taken)
{
    for (ParseNode* node = chain; node; node = node->Next()) {
        if (!MadeByTransfer(*node))
            continue;
        // A taken node is passed over as a target, but its children are still searched.
        if (node->kind == kind && std::find(taken.begin(), taken.end(), node) == taken.end())
            return node;
        if (ParseNode* found = FindTarget(node->FirstChild(), kind, taken))
            return found;
    }
    return nullptr;
}

void RunNodeActions(ParseNode& node, int pass, std::span<const RuleAction> actions, const NodeSourceText& sourceText)
{
    // Kept for one node and one pass: two actions with the same target kind get the first and the
    // second such node.
    std::vector<const ParseNode*> taken;
    bool running = pass == 0;
    for (const RuleAction& action : actions) {
        if (action.code == kPassSeparator) {
            // With the list A, separator, B, pass 0 runs A and stops here, while pass 1 skips A
            // and runs B. Without a separator pass 0 runs the whole list and pass 1 nothing.
            if (pass == 0)
                return;
            running = true;
            continue;
        }
        if (!running)
            continue;
        ParseNode* target = action.targetKind == 0 ? &node : FindTarget(node.FirstChild(), action.targetKind, taken);
        if (!target)
            return;
        taken.push_back(target);
        ApplyConversionCode(*target, action.code, sourceText);
    }
}

void RunPass(ParseNode* chain, int pass, const RuleActionsOf& actionsOf, const NodeSourceText& sourceText)
{
    for (ParseNode* node = chain; node; node = node->Next()) {
        RunPass(node->FirstChild(), pass, actionsOf, sourceText);
        // Rule numbers 0 and 0xFFFF stand for no rule, so the list is not asked for.
        if (node->ruleNumber != 0 && node->ruleNumber != kNoRule)
            RunNodeActions(*node, pass, actionsOf(node->ruleNumber), sourceText);
    }
}

} // namespace

std::span<const RuleAction> InstalledRuleActions(WORD ruleNumber)
{
    const GrammarTableSet& tables = GrammarTables();
    const GrammarRule* rule = tables.GrammarRuleAt(ruleNumber);
    return rule ? tables.ActionsOf(*rule) : std::span<const RuleAction>{};
}

bool ApplyRuleActions(ParseNode* root, int pass, const RuleActionsOf& actionsOf, const NodeSourceText& sourceText)
{
    RunPass(root, pass, actionsOf, sourceText);
    return true;
}

} // namespace enja
