/*
 * Moves parts of a parse tree into the placeholder nodes that wait for them, in three steps over
 * the same tree. The t4 step and the gap step each search for the first placeholder of their kind,
 * fill it and start again from the root, until a search fills nothing. PathToFirstOfKind hands
 * them the placeholder's ancestors, which they climb to find the filler. The t2 and t3 step makes
 * a single walk instead and searches below each node that the transfer did not make. All three
 * move nodes through FillWith, which frees the placeholder.
 */
#include "engine/enja/core/transfer/PlaceholderStage.h"

#include "engine/enja/core/shared/CoreDiagnostics.h"
#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/transfer/GrammarMachine.h"
#include "engine/enja/tables/GrammarTables.h"

#include <functional>
#include <string>

namespace enja {

namespace {

// Feature classes: clauses that can hold a gap, inner clauses, phrases that can be fronted,
// comparison clauses.
constexpr int kGapClauseClass = 0;
constexpr int kInnerClauseClass = 1;
constexpr int kFrontedPhraseClass = 2;
constexpr int kComparisonClass = 8;

bool InClass(int classNumber, const ParseNode* node)
{
    // A null node and a node of kind 0 are in no class, so callers need not test for either first.
    return node && node->kind != 0 && FeatureInClass(classNumber, node->kind);
}

bool MadeByTransfer(const ParseNode& node) { return (node.flags & ParseNode::kMadeByTransfer) != 0; }

// The filled node, freed, gives its place and following siblings to the filler, which
// leaves its own place to its next sibling.
void FillWith(ParseNode* slot, ParseNode* filler)
{
    // The filler must not hold the slot, or the slot would leave the tree with it. A t4 clause
    // stands beside an ancestor of its placeholder, and a fronted phrase stands before the child
    // that holds the gap, so neither can; FillSlot has to test for it.
    filler->Unlink();
    slot->ReplaceWith(filler);
    FreeChain(slot);
}

bool ResolveOneT4(ParseNode* root)
{
    const std::vector<ParseNode*> path = PathToFirstOfKind(root, kT4SlotKind);
    // Starts at the placeholder's parent, so the placeholder's own next sibling does not count: a
    // path of 4 nodes tries indices 2, 1 and 0. The nearest ancestor followed by a fitting clause
    // wins.
    for (std::size_t i = path.empty() ? 0 : path.size() - 1; i-- > 0;) {
        ParseNode* clause = path[i]->Next();
        if (clause && clause->kind == kS1Kind && MadeByTransfer(*clause)) {
            FillWith(path.back(), clause);
            return true;
        }
    }
    return false;
}

bool ResolveOneGap(ParseNode* root)
{
    const std::vector<ParseNode*> path = PathToFirstOfKind(root, kGapKind);
    // Pairs each path node with the child through which the gap was reached, from the gap's parent
    // upwards. A clause fits when its first child can be fronted and that child comes right after
    // it: [phrase, inner[.. gap ..]] becomes [complement, inner[.. phrase ..]].
    for (std::size_t i = path.size() < 2 ? 0 : path.size() - 1; i-- > 0;) {
        ParseNode* clause = path[i];
        ParseNode* inner = path[i + 1];
        ParseNode* fronted = clause->FirstChild();
        if (!InClass(kGapClauseClass, clause) || !InClass(kInnerClauseClass, inner) || fronted == inner ||
            fronted->Next() != inner || !InClass(kFrontedPhraseClass, fronted))
            continue;
        // Only codes below kFirstPhraseCode are looked up by name; a clause with a higher code, or
        // with a name that does not begin with Q, gets the relative complement.
        const char* name = clause->kind < kFirstPhraseCode ? GrammarTables().CategoryName(clause->kind) : nullptr;
        CreateNodeAt({clause, TreePosition::kFirstChild},
                     name && name[0] == 'Q' ? kQuestionComplementKind : kRelativeComplementKind);
        FillWith(path.back(), fronted);
        return true;
    }
    return false;
}

bool Contains(const ParseNode* node, const ParseNode* inner)
{
    for (const ParseNode* up = inner; up; up = up->Parent())
        if (up == node)
            return true;
    return false;
}

// Over the node's children, and the children of the transfer's nodes among them, in
// preorder: the last node of the slot kind and the first filler.
void FindSlotAndFiller(ParseNode* chain, int slotKind, const std::function<bool(const ParseNode&)>& isFiller,
                       ParseNode*& slot, ParseNode*& filler)
{
    for (ParseNode* node = chain; node; node = node->Next()) {
        if (node->kind == slotKind)
            slot = node;
        if (!filler && isFiller(*node))
            filler = node;
        if (MadeByTransfer(*node))
            FindSlotAndFiller(node->FirstChild(), slotKind, isFiller, slot, filler);
    }
}

void FillSlot(ParseNode& node, int slotKind, const char* slotName,
              const std::function<bool(const ParseNode&)>& isFiller)
{
    ParseNode* slot = nullptr;
    ParseNode* filler = nullptr;
    FindSlotAndFiller(node.FirstChild(), slotKind, isFiller, slot, filler);
    if (!slot)
        return;
    // A filler holding the slot cannot take its place.
    if (filler && filler != slot && !Contains(filler, slot)) {
        FillWith(slot, filler);
        return;
    }
    // Reached without a filler, or when the first one found holds the slot; no second one is
    // sought. The line is logged as 0 when the node's rule number has no rule.
    const GrammarRule* rule = GrammarTables().GrammarRuleAt(node.ruleNumber);
    const std::string line = std::to_string(rule ? rule->grammarLine : 0);
    RecordCoreDiagnostic({"nothing to fill " + std::string(slotName) + " (grammar line " + line + ")",
                          std::string(slotName) + ", " + line});
}

bool IsComparisonFiller(const ParseNode& node)
{
    return (node.flags & ParseNode::kMovableFiller) && InClass(kComparisonClass, &node);
}

bool IsAuxiliary(const ParseNode& node) { return node.kind == kAuxKind; }

} // namespace

bool PlaceholderStage(ParseNode* root)
{
    if (!root)
        return true;
    ResolveT4Placeholders(root);
    ResolveGapPlaceholders(root);
    FillRuleSlots(root);
    return true;
}

std::vector<ParseNode*> PathToFirstOfKind(ParseNode* root, int kind)
{
    // Room for the path down a usual tree at once; a deeper one grows it.
    constexpr std::size_t kUsualDepth = 16;
    std::vector<ParseNode*> path;
    path.reserve(kUsualDepth);
    path.push_back(root);
    if (root->kind == kind)
        return path;
    // From here on the last path node is the parent of the chain being searched, so each path
    // entry is the parent of the one after it. The callers rely on this when they climb.
    ParseNode* node = root->FirstChild();
    for (;;) {
        if (!node) {
            // The children of the last path node are used up, so it leaves the path and the search
            // goes on at its next sibling. Taking off the root ends the search before the root's
            // own siblings are looked at.
            ParseNode* finished = path.back();
            path.pop_back();
            if (path.empty())
                return path;
            node = finished->Next();
        } else if (node->kind == kind) {
            path.push_back(node);
            return path;
        } else if (node->FirstChild()) {
            path.push_back(node);
            node = node->FirstChild();
        } else {
            node = node->Next();
        }
    }
}

void ResolveT4Placeholders(ParseNode* root)
{
    // Searches from the root again after each fill, because the moved clause changes which
    // placeholder comes first. Each success frees one placeholder and creates none, so the loop
    // ends.
    while (ResolveOneT4(root)) {
    }
}

void ResolveGapPlaceholders(ParseNode* root)
{
    while (ResolveOneGap(root)) {
    }
}

void FillRuleSlots(ParseNode* node)
{
    for (; node; node = node->Next()) {
        // A node made by the transfer starts no search of its own: its slots belong to the search
        // from the node above it that the transfer did not make.
        if (!MadeByTransfer(*node) && node->FirstChild()) {
            FillSlot(*node, kT2SlotKind, "<t2>", IsComparisonFiller);
            FillSlot(*node, kT3SlotKind, "<t3>", IsAuxiliary);
        }
        // The first child is read only after the fills, which may have replaced or moved it.
        FillRuleSlots(node->FirstChild());
    }
}

} // namespace enja
