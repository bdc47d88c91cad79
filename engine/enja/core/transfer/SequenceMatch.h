// The fixed sequence match of the Japanese fix-ups and the number pass: the node that
// comes next after a given one in reading order, where a node may be found inside the
// phrases that follow (entering first children) but quotation marks, dropped nodes and
// skip markers are passed over without being entered.
#pragma once

#include <functional>

namespace enja {

class ParseNode;

using NodeTest = std::function<bool(const ParseNode&)>;

// The node after previous that passes the test: the next sibling, or its first child, that
// child's first child and so on; after the last sibling the parent's next sibling. Null
// when a leaf that fails is met or the search climbs past the top.
ParseNode* FindNextInSequence(const ParseNode& previous, const NodeTest& test);

} // namespace enja
