// Helpers of the parse-tree tests: a node made with its kind, an id kept in its last-word
// field, and its children; a node found by its id; a tree written as text.
#pragma once

#include "engine/enja/core/transfer/ParseNode.h"

#include <string>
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

// A tree as text: a node is its id, or its Japanese text when it has no id, followed by
// its children in parentheses.
inline std::string Render(const ParseNode& node)
{
    std::string text = node.lastWord != 0 ? std::to_string(node.lastWord) : node.japaneseText.value_or("?");
    if (!node.FirstChild())
        return text;
    text += "(";
    for (const ParseNode* child = node.FirstChild(); child; child = child->Next()) {
        if (child != node.FirstChild())
            text += " ";
        text += Render(*child);
        if (child->Next() && child->Next()->BackLink() != child)
            text += "!"; // a broken back link
    }
    return text + ")";
}

} // namespace enja::test
