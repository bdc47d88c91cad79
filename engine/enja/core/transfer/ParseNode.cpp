/*
 * Keeps the links of the sentence tree consistent and copies, frees and splices its nodes. A back
 * link leads to the parent or to the previous sibling, so code that follows it must first ask
 * which of the two it is. The link methods are built on Attach, Detach and ReplaceInSlot, and the
 * free functions use those methods for whole chains. Links are plain pointers: a node that is
 * detached belongs to the caller until it is linked again or freed.
 */
#include "engine/enja/core/transfer/ParseNode.h"

#include <algorithm>
#include <cstring>

namespace enja {

ParseNode::ParseNode() = default;

// Destroys this node's own data but not its children or siblings; FreeChain is what releases a
// tree.
ParseNode::~ParseNode() = default;

// Neither the node previously held by the link nor the new node's former owner is updated, so both
// must be detached beforehand where they exist.
ParseNode* ParseNode::Attach(ParseNode*& link, ParseNode* node)
{
    link = node;
    if (node)
        node->back_ = this;
    return node;
}

ParseNode* ParseNode::Detach(ParseNode*& link)
{
    ParseNode* old = link;
    link = nullptr;
    if (old)
        old->back_ = nullptr;
    return old;
}

ParseNode* ParseNode::SetNext(ParseNode* node) { return Attach(next_, node); }

ParseNode* ParseNode::SetFirstChild(ParseNode* node) { return Attach(firstChild_, node); }

ParseNode* ParseNode::DetachNext() { return Detach(next_); }

ParseNode* ParseNode::DetachFirstChild() { return Detach(firstChild_); }

void ParseNode::ReplaceInSlot(ParseNode* node)
{
    // Without a back link there is no slot to fill, and the new node simply becomes the head of a
    // chain.
    if (!back_) {
        if (node)
            node->back_ = nullptr;
        return;
    }
    ParseNode* owner = back_;
    back_ = nullptr;
    if (owner->firstChild_ == this)
        owner->SetFirstChild(node);
    else
        owner->SetNext(node);
}

void ParseNode::Unlink() { ReplaceInSlot(DetachNext()); }

void ParseNode::ReplaceWith(ParseNode* node)
{
    node->SetNext(DetachNext());
    ReplaceInSlot(node);
}

void ParseNode::InsertBefore(ParseNode* node)
{
    // The slot must be filled first: SetNext makes the new node this node's back link, and the way
    // to the old owner would be lost.
    ReplaceInSlot(node);
    node->SetNext(this);
}

ParseNode* ParseNode::NthNext(int k)
{
    ParseNode* node = this;
    for (int i = 0; i < k && node->next_; ++i)
        node = node->next_;
    return node;
}

ParseNode* ParseNode::NthPrevious(int k)
{
    ParseNode* node = this;
    // The test for a first child stops the walk there, since the next back link would lead to the
    // parent.
    for (int i = 0; i < k && node->back_ && !node->IsFirstChild(); ++i)
        node = node->back_;
    return node;
}

ParseNode* ParseNode::NthAncestor(int k)
{
    ParseNode* node = this;
    for (int i = 0; i < k; ++i) {
        ParseNode* parent = node->Parent();
        if (!parent)
            break;
        node = parent;
    }
    return node;
}

ParseNode* ParseNode::FirstSibling()
{
    ParseNode* node = this;
    while (node->back_ && !node->IsFirstChild())
        node = node->back_;
    return node;
}

std::string_view ParseNode::FeatureString(std::size_t index) const
{
    return featureStrings_.at(index).data();
}

void ParseNode::SetFeatureString(std::size_t index, std::string_view text)
{
    auto& target = featureStrings_.at(index);
    const std::size_t length = std::min(text.size(), kFeatureStringLength);
    std::memcpy(target.data(), text.data(), length);
    // The NUL hides what a longer earlier text left behind, and the array has one extra byte for
    // it when the text fills all 100.
    target[length] = '\0';
}

ParseNode* CopyNode(const ParseNode& source)
{
    // Copying is spelled out field by field, so a field added to ParseNode must be added here too.
    // The unique_ptr frees the half-filled node if a copy throws.
    auto node = std::make_unique<ParseNode>();
    node->kind = source.kind;
    for (std::size_t i = 0; i < ParseNode::kFeatureStringCount; ++i)
        node->SetFeatureString(i, source.FeatureString(i));
    node->flags = source.flags;
    node->variantMarks = source.variantMarks;
    node->ruleNumber = source.ruleNumber;
    node->wordSpan = source.wordSpan;
    node->lastWord = source.lastWord;
    node->graphNode = source.graphNode;
    node->outputStart = source.outputStart;
    node->outputEnd = source.outputEnd;
    node->sourceStart = source.sourceStart;
    node->sourceEnd = source.sourceEnd;
    node->japaneseText = source.japaneseText;
    node->rewriteText = source.rewriteText;
    node->japaneseCategory = source.japaneseCategory;
    node->dictionaryCategory = source.dictionaryCategory;
    if (source.sense)
        node->sense = std::make_unique<NodeSense>(*source.sense);
    for (std::size_t i = 0; i < source.features.size(); ++i)
        node->features[i].CopyFrom(source.features[i]);
    node->reserved = source.reserved;
    return node.release();
}

ParseNode* CopySubtree(const ParseNode* node)
{
    ParseNode* first = nullptr;
    ParseNode* last = nullptr;
    try {
        for (; node; node = node->Next()) {
            ParseNode* copy = CopyNode(*node);
            // The copy is linked before its children are copied, so the handler can reach it from
            // the first node.
            last = last ? last->SetNext(copy) : (first = copy);
            copy->SetFirstChild(CopySubtree(node->FirstChild()));
        }
    } catch (...) {
        FreeChain(first); // no half-made copy is left behind when memory runs out
        throw;
    }
    return first;
}

void FreeChain(ParseNode* node)
{
    if (!node)
        return;
    ParseNode* sibling = node->DetachNext();
    // Siblings are freed in a loop, each cut off first, so the recursion grows with the depth of
    // the tree and not with the length of a chain.
    while (sibling) {
        ParseNode* following = sibling->DetachNext();
        FreeChain(sibling);
        sibling = following;
    }
    FreeChain(node->DetachFirstChild());
    if (ParseNode* owner = node->BackLink()) {
        if (owner->FirstChild() == node)
            owner->DetachFirstChild();
        else
            owner->DetachNext();
    }
    delete node;
}

void ReplaceWithChain(ParseNode* node, ParseNode* chain)
{
    // ReplaceWith overwrites the next link of its argument, so the rest is set aside first.
    // Putting X, Y, Z in the place of N in A, N, D gives A, X, D and then, with D moved behind Z,
    // A, X, Y, Z, D.
    ParseNode* rest = chain->DetachNext();
    node->ReplaceWith(chain);
    if (!rest)
        return;
    ParseNode* last = rest;
    while (last->Next())
        last = last->Next();
    last->SetNext(chain->DetachNext());
    chain->SetNext(rest);
}

void WrapWithSibling(ParseNode* node, ParseNode* other, bool otherFirst)
{
    // The node itself stays in its slot and becomes the wrapper, so pointers to it remain valid;
    // the copy carries the old content and must be made before the texts and the sense are
    // cleared. The kind, rule number and feature sets also stay on the wrapper.
    ParseNode* copy = CopyNode(*node);
    copy->SetFirstChild(node->DetachFirstChild());
    ParseNode* first = otherFirst && other ? other : copy;
    ParseNode* second = first == copy ? other : copy;
    node->SetFirstChild(first)->SetNext(second);
    node->japaneseText.reset();
    node->rewriteText.reset();
    node->japaneseCategory = 0;
    node->sense.reset();
    node->flags &= static_cast<WORD>(~(ParseNode::kHasSense | ParseNode::kUntranslated));
}

} // namespace enja
