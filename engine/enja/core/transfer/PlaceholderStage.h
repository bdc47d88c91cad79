// The placeholders of the grammar machine: the constituents that the grammar rules made up
// are filled from elsewhere in the tree. A "<t4>" takes the made-up "S1" clause that
// follows one of its ancestors; an "<e>" gap takes the phrase fronted in the clause that
// holds it, which leaves a complement node in its place; "<t2>" and "<t3>" slots take a
// movable comparison clause and an auxiliary found among the nodes of their rule.
// Placeholders with nothing to fill them stay in the tree.
#pragma once

#include "engine/enja/core/transfer/ParseNode.h"

#include <vector>

namespace enja {

// Resolves the "<t4>", then the "<e>", then the "<t2>" and "<t3>" placeholders. Always true.
bool PlaceholderStage(ParseNode* root);

// The nodes whose children a preorder search from the root entered on its way to the
// first node of the kind, followed by that node; [root] when the root has the kind, empty
// when no node below the root has it.
std::vector<ParseNode*> PathToFirstOfKind(ParseNode* root, int kind);

void ResolveT4Placeholders(ParseNode* root);
void ResolveGapPlaceholders(ParseNode* root);
// For the node and each of its following siblings, then their children: a node not made
// by the transfer fills the last "<t2>" and the last "<t3>" among its children and the
// children of the transfer's nodes below them. An unfilled slot is logged with the grammar
// line of the node's rule.
void FillRuleSlots(ParseNode* node);

} // namespace enja
