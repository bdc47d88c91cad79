// The grammar machine: the first stages of the transfer, which reshape the English parse
// tree by the compiled grammar rules. Transient phrase nodes are flattened away; each node
// built by a rule gets the constituents the rule makes up and has its children re-nested
// under the new nodes of the rule's templates; temporary "@" labels are removed; and noun
// phrases made by the transfer take the semantic features of their first noun-phrase
// child. Every index read from the rule tables is checked: a node whose rule does not fit
// the tables, or whose children do not match the rule's constituents, is left as it is.
#pragma once

#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/tables/GrammarTables.h"

#include <span>

namespace enja {

// Node kinds the grammar machine makes or looks for.
inline constexpr int kAuxKind = 9;
inline constexpr int kDeSlotKind = 16;
inline constexpr int kGapKind = 18;
inline constexpr int kGoneKind = 21;
inline constexpr int kQuestionComplementKind = 36;
inline constexpr int kRelativeComplementKind = 41;
inline constexpr int kS1Kind = 45;
inline constexpr int kTSlotKind = 47;
inline constexpr int kT2SlotKind = 48;
inline constexpr int kT3SlotKind = 49;
inline constexpr int kT4SlotKind = 50;

// Operations of rule items: a constituent the parse found, one the transfer makes up (from
// the first to the last made-up operation), the terminator.
inline constexpr BYTE kFoundItem = 21;
inline constexpr BYTE kFoundMovableItem = 22;
inline constexpr BYTE kFirstMadeUpItem = 24;
inline constexpr BYTE kLastMadeUpItem = 29;
// The template mark of a node that becomes a movable filler.
inline constexpr BYTE kMovableTemplateMark = 22;

// Where a new node goes: as the node's first child, in the node's place (the node
// following it), or right after the node.
struct TreePosition {
    enum Mode { kFirstChild = 0, kInPlace = 1, kAfter = 2 };
    ParseNode* node = nullptr;
    Mode mode = kFirstChild;
};

// A blank node of the kind, made by the transfer, inserted at the position.
ParseNode* CreateNodeAt(TreePosition position, int kind);

// Replaces every node below the root whose kind is a phrase code by its children; one
// without children is removed. Always true.
bool FlattenTransientNodes(ParseNode* root);

// Applies the rules below and at the root, removes the temporary labels and lifts the
// noun features. Always true.
bool GrammarStage(ParseNode* root);

// Post-order over the node's subtree: every node with children and a rule has the rule's
// made-up constituents added and its children re-nested by the rule's templates.
void ApplyGrammarRules(ParseNode* node);

// The items of the node's rule when the rule, its items and their templates lie inside the
// tables, the items end with the terminator's place and the node has one child per found
// constituent; empty otherwise.
std::span<const RuleItem> ApplicableItems(const ParseNode& node, const GrammarTableSet& tables);

// Adds the made-up constituents of the items at their places among the node's children.
void ApplyRuleItemOps(ParseNode& node, std::span<const RuleItem> items);

// Re-nests a node's children by its rule's template records: the records of each item
// are a preorder list of new nodes, each adopting the next nodes of the sequence of
// records and constituents as its children.
class GrammarRuleCursor {
public:
    GrammarRuleCursor(std::span<const RuleItem> items, const GrammarTableSet& tables);

    void Reshape(ParseNode& node);
    // The next node in template order: a node made from the next record, else the next
    // constituent (the item advances), else a "GONE" node standing in for a missing
    // constituent (the item advances unless it is the terminator's).
    ParseNode* Next(int& childCount);
    // Takes the next node, links it as the anchor's first child or next sibling, and
    // attaches its template children below it.
    ParseNode* Attach(ParseNode* anchor, bool asFirstChild);

private:
    void EnterItem(std::size_t item);
    bool AtEnd() const;

    const GrammarTableSet& tables_;
    std::span<const RuleItem> items_;
    std::span<const TemplateRecord> records_;
    std::size_t item_ = 0;
    std::size_t record_ = 0;
    ParseNode* pending_ = nullptr;
};

// Removes, after their children, the nodes below the root whose label begins with "@".
void RemoveTemporaryLabels(ParseNode* root);

// Over the node's subtree: a noun-phrase node made by the transfer takes the first feature
// set of its first noun-phrase child whose set is an entity set, after that child's own
// subtree has been done.
void LiftNounFeatures(ParseNode& node);

// Replaces the node by its children in order and frees it; answers the first of the
// children, or the node's next sibling when it had none.
ParseNode* SpliceChildren(ParseNode* node);

} // namespace enja
