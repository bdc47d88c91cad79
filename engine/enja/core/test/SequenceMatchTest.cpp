/*
 * Checks which node FindNextInSequence reaches from a given starting node, using small trees that
 * each show one rule of the walk. The second argument of MakeNode serves as the node's id and is
 * read back as lastWord; the search starts at id 1. One loop builds each tree, searches it,
 * compares the id found and frees the tree.
 */
#include "engine/enja/core/test/TreeBuilding.h"
#include "engine/enja/core/transfer/SequenceMatch.h"

#include <gtest/gtest.h>

#include <functional>

namespace enja {
namespace {

using test::FindNode;
using test::MakeNode;

constexpr int kPhrase = 100;
constexpr int kTarget = 50;
constexpr int kOther = 60;
// The search treats this kind and the quotation mark specially, so their numbers cannot be chosen
// freely.
constexpr int kGone = 21;
constexpr int kCloseQuote = 13;

// Trees searched from the node with id 1 for a node of the target kind; the expected id of
// the node found, 0 for none.
struct SequenceCase {
    const char* name;
    std::function<ParseNode*()> tree;
    // Roots carry id 0 as well, so a root wrongly found would look like no result.
    WORD found;
    int wanted = kTarget;
};

TEST(FindNextInSequence, LooksAtTheNextSiblingItsFirstChildrenAndThenClimbs)
{
    const SequenceCase cases[] = {
        {"next sibling",
            [] {
                return MakeNode(kPhrase, 0, {MakeNode(kOther, 1), MakeNode(kTarget, 2)});
            },
            2},
        {"first child of the next sibling",
            [] {
                // Nodes 2 and 4 both match; the earlier child must win.
                return MakeNode(kPhrase, 0,
                    {MakeNode(kOther, 1), MakeNode(kPhrase, 3, {MakeNode(kTarget, 2), MakeNode(kTarget, 4)})});
            },
            2},
        {"first child two levels down",
            [] {
                return MakeNode(kPhrase, 0,
                    {MakeNode(kOther, 1), MakeNode(kPhrase, 3, {MakeNode(kPhrase, 4, {MakeNode(kTarget, 2)})})});
            },
            2},
        {"a dropped node is not entered",
            [] {
                // Node 4 matches but lies below the dropped node, so the search goes on to the
                // sibling.
                return MakeNode(kPhrase, 0,
                    {MakeNode(kOther, 1), MakeNode(kGone, 3, {MakeNode(kTarget, 4)}), MakeNode(kTarget, 2)});
            },
            2},
        {"a quotation mark among first children is passed over",
            [] {
                return MakeNode(kPhrase, 0,
                    {MakeNode(kOther, 1), MakeNode(kPhrase, 3, {MakeNode(kCloseQuote, 4), MakeNode(kTarget, 2)})});
            },
            2},
        {"a failing leaf ends the search",
            [] {
                // Node 2 would match, but the plain leaf 3 before it stops the walk, unlike a
                // dropped node or a quotation mark.
                return MakeNode(kPhrase, 0, {MakeNode(kOther, 1), MakeNode(kOther, 3), MakeNode(kTarget, 2)});
            },
            0},
        {"the end of a chain climbs to the parent's next sibling",
            [] {
                // Node 1 is the last of its chain, so the walk goes up to node 3 and on to its
                // sibling.
                return MakeNode(kPhrase, 0, {MakeNode(kPhrase, 3, {MakeNode(kOther, 1)}), MakeNode(kTarget, 2)});
            },
            2},
        {"nothing after the last node",
            [] {
                // Node 3 matches but stands before the start, and the search only goes forward.
                return MakeNode(kPhrase, 0, {MakeNode(kTarget, 3), MakeNode(kOther, 1)});
            },
            0},
        {"the starting node itself is not found", [] { return MakeNode(kPhrase, 0, {MakeNode(kTarget, 1)}); }, 0},
        {"a matching dropped node is found",
            [] {
                // The condition is tried on the dropped node itself before it is passed over.
                return MakeNode(kPhrase, 0, {MakeNode(kOther, 1), MakeNode(kGone, 2)});
            },
            2, kGone},
    };
    for (const SequenceCase& c : cases) {
        ParseNode* root = c.tree();
        const int wanted = c.wanted;
        // FindNode's result is dereferenced unchecked, so each tree needs a node with id 1.
        const ParseNode* found
            = FindNextInSequence(*FindNode(root, 1), [wanted](const ParseNode& node) { return node.kind == wanted; });
        // The id is read before FreeChain, as the node found belongs to the tree.
        EXPECT_EQ(found ? found->lastWord : 0, c.found) << c.name;
        FreeChain(root);
    }
}

} // namespace
} // namespace enja
