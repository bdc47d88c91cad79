// The rewrite-text pass, the first step of the pattern stage: a node's rewrite text is the
// case frame of its translation, a row of groups such as "(NP* :+ni:PostP) (PREP :=DEL03)"
// that names the constituents standing before the node within its clause, in Japanese
// order, and what becomes of each: a particle attached after it ("+p:Role"), its Japanese
// text replaced ("=t:Role"), or the constituent emptied ("=DEL03"). So a verb's
// translation, a user-dictionary entry's too, chooses the particles of its complements.
#pragma once

#include <string_view>

namespace enja {

class ParseNode;

// Applies the frame of one node; false, with the tree unchanged, when the constituents
// before the node do not match it.
//
// Each group names a category ("NP*" any whose name begins with "NP", "PREP" exactly);
// "(?" marks an optional group. The groups are matched one after another, the last one
// nearest the node: the first group against a constituent of the node's clause (the
// outermost that fits), each further one, and finally the node itself, as the node that
// comes next in the fixed sequence order of the fix-ups, which enters the first children
// of the phrases that follow. A verb made passive ("be" beside it in its phrase) has no
// object before it: the frame's object group is left out.
bool ApplyCaseFrame(ParseNode& node, std::string_view frame);

// Applies the rewrite text of every node that has one, in preorder.
void RewriteTextPass(ParseNode* root);

} // namespace enja
