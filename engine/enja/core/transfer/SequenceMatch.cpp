#include "engine/enja/core/transfer/SequenceMatch.h"

#include "engine/enja/core/transfer/ParseNode.h"

namespace enja {

namespace {

// 5SKIP, CLOSEQ, GONE and OPENQ.
bool IsPassedOver(const ParseNode& node)
{
    return node.kind == 1 || node.kind == 13 || node.kind == 21 || node.kind == 28;
}

// The next sibling of the node or of its nearest ancestor that has one.
ParseNode* FollowingNode(const ParseNode* node)
{
    while (node && !node->Next())
        node = node->Parent();
    return node ? node->Next() : nullptr;
}

// The first node that passes the test on the way down the first children of node; null
// when a failing leaf ends the way, and node unchanged when a passed-over node does.
ParseNode* DescendFirstChildren(ParseNode*& node, const NodeTest& test)
{
    for (;;) {
        if (test(*node))
            return node;
        if (IsPassedOver(*node) || !node->FirstChild())
            return nullptr;
        node = node->FirstChild();
    }
}

} // namespace

ParseNode* FindNextInSequence(const ParseNode& previous, const NodeTest& test)
{
    const ParseNode* start = &previous;
    while (ParseNode* node = FollowingNode(start)) {
        if (ParseNode* found = DescendFirstChildren(node, test))
            return found;
        if (!IsPassedOver(*node))
            return nullptr;
        start = node;
    }
    return nullptr;
}

} // namespace enja
