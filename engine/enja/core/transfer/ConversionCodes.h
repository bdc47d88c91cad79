// Conversion codes: the small templates with which a grammar rule's actions rebuild the
// children of a parse-tree node in Japanese order, dropping some and adding case-particle
// nodes, or replace them by the node's English source text.
#pragma once

#include <functional>
#include <string>

namespace enja {

class ParseNode;

// The source text of the words a node covers, narrow.
using NodeSourceText = std::function<std::string(const ParseNode&)>;

// Rebuilds the node's children with the code of the installed tables; a code without a
// record changes nothing. A node with fewer children than the code takes, or with more
// when the code allows no extra ones, keeps its children and the fault is logged.
void ApplyConversionCode(ParseNode& node, int code, const NodeSourceText& sourceText);

} // namespace enja
