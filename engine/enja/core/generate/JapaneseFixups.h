// The Japanese fix-ups of the transfer: fixed passes over the reshaped sentence tree that
// add what Japanese says and English leaves to word order: the object particle "-wo",
// tense nodes for clauses and coordinated verb phrases, the stems of "be" by the
// subject's animacy, negation nodes, "dakede-aru" for "only", and the subject and topic
// particles "ga" and "ha".
#pragma once

namespace enja {

class ParseNode;

// Runs the passes in their fixed order over the tree of root (the root and its following
// siblings); true when any pass changed the tree. The root stays the root.
bool JapaneseFixups(ParseNode* root);

} // namespace enja
