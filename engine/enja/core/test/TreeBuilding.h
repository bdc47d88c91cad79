// Helpers of the parse-tree tests: a node made with its kind, an id kept in its last-word
// field, and its children.
#pragma once

#include "engine/enja/core/ParseNode.h"

#include <vector>

namespace enja::test {

inline ParseNode* MakeNode(int kind, WORD id, std::vector<ParseNode*> children = {})
{
    auto* node = new ParseNode;
    node->kind = kind;
    node->lastWord = id;
    ParseNode* last = nullptr;
    for (ParseNode* child : children) {
        if (last)
            last->SetNext(child);
        else
            node->SetFirstChild(child);
        last = child;
    }
    return node;
}

// The node with the id, in preorder; null when there is none.
inline ParseNode* FindNode(ParseNode* node, WORD id)
{
    for (; node; node = node->Next()) {
        if (node->lastWord == id)
            return node;
        if (ParseNode* found = FindNode(node->FirstChild(), id))
            return found;
    }
    return nullptr;
}

} // namespace enja::test
