/*
 * Reshapes the parse tree in place by the grammar rules and then tidies the result. GrammarStage
 * runs the rules from the leaves up, removes the "@" labels and lifts noun features;
 * FlattenTransientNodes is a separate pass that it does not call. For each node, ApplicableItems
 * decides whether the rule fits, ApplyRuleItemOps inserts the made-up constituents, and a
 * GrammarRuleCursor re-nests the children under template nodes. The order matters, because the
 * rule check counts direct children and the cursor expects the made-up ones to be in place. New
 * nodes are raw allocations that belong to the tree once linked.
 */
#include "engine/enja/core/transfer/GrammarMachine.h"

#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/parse/ScoringFeatures.h"
#include "engine/enja/core/parse/SelectionEvaluator.h"

#include <array>
#include <utility>

namespace enja {

namespace {

constexpr int kNounPhraseClass = 12;

// The kinds the made-up operations create, from the first made-up operation on.
constexpr std::array<int, kLastMadeUpItem - kFirstMadeUpItem + 1> kMadeUpKinds = {
    kGapKind, kTSlotKind, kT2SlotKind, kT3SlotKind, kT4SlotKind, kDeSlotKind};

bool IsFound(const RuleItem& item) { return item.operation == kFoundItem || item.operation == kFoundMovableItem; }
bool IsMadeUp(const RuleItem& item)
{
    // The range keeps the index into kMadeUpKinds valid: operation 24 gives entry 0 and 29 gives
    // entry 5, so the table and the two bounds must change together.
    return item.operation >= kFirstMadeUpItem && item.operation <= kLastMadeUpItem;
}

std::size_t CountChildren(const ParseNode& node)
{
    std::size_t count = 0;
    for (const ParseNode* child = node.FirstChild(); child; child = child->Next())
        ++count;
    return count;
}

ParseNode* MakeTransferNode(int kind)
{
    auto* node = new ParseNode;
    node->kind = kind;
    node->flags = ParseNode::kMadeByTransfer;
    return node;
}

void FlattenChain(ParseNode* node)
{
    while (node) {
        if (node->kind >= kFirstPhraseCode) {
            // The walk resumes at the first child spliced in, or at the next sibling if there was
            // none, so phrase nodes nested directly in one another are flattened too.
            node = SpliceChildren(node);
            continue;
        }
        FlattenChain(node->FirstChild());
        node = node->Next();
    }
}

bool IsTemporaryLabel(const ParseNode& node)
{
    const char* name = node.kind < kFirstPhraseCode ? GrammarTables().CategoryName(node.kind) : nullptr;
    return name && name[0] == '@';
}

void RemoveLabelsInChain(ParseNode* node)
{
    while (node) {
        // The children are done first, so those spliced into the chain below are already free of
        // labels and the walk can go on at the next sibling, which is fetched before the node is
        // freed.
        RemoveLabelsInChain(node->FirstChild());
        ParseNode* next = node->Next();
        if (IsTemporaryLabel(*node))
            SpliceChildren(node);
        node = next;
    }
}

bool IsNounPhrase(int kind) { return kind != 0 && FeatureInClass(kNounPhraseClass, kind); }

} // namespace

ParseNode* SpliceChildren(ParseNode* node)
{
    ParseNode* children = node->DetachFirstChild();
    ParseNode* answer = children;
    if (children) {
        ReplaceWithChain(node, children);
    } else {
        // The sibling must be read before Unlink, which clears the node's next link.
        answer = node->Next();
        node->Unlink();
    }
    // By now the node has neither siblings nor children linked, so this frees the node alone;
    // FreeChain would otherwise take them along.
    FreeChain(node);
    return answer;
}

ParseNode* CreateNodeAt(TreePosition position, int kind)
{
    ParseNode* created = MakeTransferNode(kind);
    ParseNode* node = position.node;
    switch (position.mode) {
    case TreePosition::kFirstChild:
        created->SetNext(node->DetachFirstChild());
        node->SetFirstChild(created);
        break;
    case TreePosition::kInPlace:
        node->InsertBefore(created);
        break;
    case TreePosition::kAfter:
        created->SetNext(node->DetachNext());
        node->SetNext(created);
        break;
    }
    return created;
}

bool FlattenTransientNodes(ParseNode* root)
{
    if (root)
        FlattenChain(root->FirstChild());
    return true;
}

bool GrammarStage(ParseNode* root)
{
    if (!root)
        return true;
    ApplyGrammarRules(root);
    // Labels go after the rules, since splicing one out changes its parent's child count, and
    // before the lifting, which looks at direct children and would not see a noun phrase below a
    // label.
    RemoveTemporaryLabels(root);
    LiftNounFeatures(*root);
    return true;
}

std::span<const RuleItem> ApplicableItems(const ParseNode& node, const GrammarTableSet& tables)
{
    const GrammarRule* rule = tables.GrammarRuleAt(node.ruleNumber);
    if (!rule || rule->itemCount == 0)
        return {};
    const std::span<const RuleItem> items = tables.ItemsOf(*rule);
    if (items.size() != rule->itemCount)
        return {};
    std::size_t found = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (tables.TemplatesOf(items[i]).size() != items[i].recordCount)
            return {};
        // The last item is the terminator and is not counted: found, made-up, found, terminator
        // needs a node with exactly two children.
        if (i + 1 < items.size() && IsFound(items[i]))
            ++found;
    }
    return found == CountChildren(node) ? items : std::span<const RuleItem>{};
}

void ApplyGrammarRules(ParseNode* node)
{
    if (!node->FirstChild())
        return;
    // A call changes only what lies below the child, never the child's own links, so the loop can
    // continue from it.
    for (ParseNode* child = node->FirstChild(); child; child = child->Next())
        ApplyGrammarRules(child);
    if (node->ruleNumber == kNoRule)
        return;
    const GrammarTableSet& tables = GrammarTables();
    const std::span<const RuleItem> items = ApplicableItems(*node, tables);
    if (items.empty())
        return;
    ApplyRuleItemOps(*node, items);
    GrammarRuleCursor(items, tables).Reshape(*node);
}

void ApplyRuleItemOps(ParseNode& node, std::span<const RuleItem> items)
{
    ParseNode* current = nullptr;
    // The current node is the last constituent placed. With children A and B and the operations
    // 21, 24, 21 and a terminator, a gap node goes in after A, and the next found item steps from
    // the gap to B.
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (IsFound(items[i])) {
            ParseNode* reached = current ? current->Next() : node.FirstChild();
            if (!reached)
                return;
            current = reached;
        } else if (IsMadeUp(items[i])) {
            const int kind = kMadeUpKinds[items[i].operation - kFirstMadeUpItem];
            current = current ? CreateNodeAt({current, TreePosition::kAfter}, kind)
                              : CreateNodeAt({&node, TreePosition::kFirstChild}, kind);
        }
    }
}

GrammarRuleCursor::GrammarRuleCursor(std::span<const RuleItem> items, const GrammarTableSet& tables)
    : tables_(tables), items_(items)
{
}

void GrammarRuleCursor::EnterItem(std::size_t item)
{
    item_ = item;
    record_ = 0;
    records_ = item < items_.size() ? tables_.TemplatesOf(items_[item]) : std::span<const TemplateRecord>{};
}

bool GrammarRuleCursor::AtEnd() const { return item_ + 1 >= items_.size() && record_ == records_.size(); }

void GrammarRuleCursor::Reshape(ParseNode& node)
{
    if (items_.empty())
        return;
    EnterItem(0);
    pending_ = node.DetachFirstChild();
    ParseNode* anchor = &node;
    bool asFirstChild = true;
    // Each turn uses up a record or enters the next item, so the loop ends. For children A and B,
    // if the first item has one record X with two children and the others have none, the node ends
    // with X as its child and A and B below X.
    while (!AtEnd()) {
        anchor = Attach(anchor, asFirstChild);
        asFirstChild = false;
    }
    // Children beyond the rule's constituents stay, after the reshaped ones.
    if (pending_)
        anchor->SetNext(std::exchange(pending_, nullptr));
}

ParseNode* GrammarRuleCursor::Next(int& childCount)
{
    childCount = 0;
    if (record_ < records_.size()) {
        const TemplateRecord& record = records_[record_++];
        ParseNode* created = MakeTransferNode(static_cast<int>(record.kind));
        if (record.mark == kMovableTemplateMark)
            created->flags |= ParseNode::kMovableFiller;
        childCount = record.childCount;
        return created;
    }
    const bool terminator = item_ + 1 >= items_.size();
    if (pending_ && !terminator) {
        ParseNode* taken = pending_;
        // The constituent is cut from the waiting chain so that linking it elsewhere does not drag
        // the rest along; it keeps its own children. Its child count stays 0, so it adopts
        // nothing.
        pending_ = taken->DetachNext();
        EnterItem(item_ + 1);
        return taken;
    }
    if (!terminator)
        EnterItem(item_ + 1);
    return MakeTransferNode(kGoneKind);
}

ParseNode* GrammarRuleCursor::Attach(ParseNode* anchor, bool asFirstChild)
{
    int childCount = 0;
    ParseNode* node = Next(childCount);
    if (asFirstChild)
        anchor->SetFirstChild(node);
    else
        anchor->SetNext(node);
    ParseNode* child = nullptr;
    // The recursion draws from the same cursor, so a whole subtree is used up before the next
    // sibling is taken.
    for (int i = 0; i < childCount; ++i)
        child = child ? Attach(child, false) : Attach(node, true);
    return node;
}

void RemoveTemporaryLabels(ParseNode* root)
{
    if (root)
        RemoveLabelsInChain(root->FirstChild());
}

void LiftNounFeatures(ParseNode& node)
{
    bool target = (node.flags & ParseNode::kMadeByTransfer) && IsNounPhrase(node.kind);
    for (ParseNode* child = node.FirstChild(); child; child = child->Next()) {
        // The child comes first so that a set can rise through several nested made nodes. The loop
        // goes on after a set was taken, because the later children still need their own subtrees
        // done.
        LiftNounFeatures(*child);
        if (target && IsNounPhrase(child->kind) && (child->features[0].flags & kEntitySet)) {
            node.features[0].CopyFrom(child->features[0]);
            target = false;
        }
    }
}

} // namespace enja
