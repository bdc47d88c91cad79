/*
 * Runs ApplyRuleActions over small hand-built trees and compares their rendering after each of its
 * two passes. A tree is written as a node's id followed by its children in parentheses, so 9(2 1)
 * is node 9 with the children 2 and 1. ActionsOf supplies the actions for a rule number, and node
 * kinds and flags decide where a targeted action lands.
 */
#include "engine/enja/core/test/TreeBuilding.h"
#include "engine/enja/core/transfer/RuleActions.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace enja {
namespace {

using test::MakeNode;
using test::Render;

constexpr WORD kSwap = 1;       // two children, swapped
constexpr WORD kKeepFirst = 30; // two children, the second dropped
// A node kind, used as the second value of a RuleAction; 0 in that place makes the action work on
// the ruled node itself.
constexpr int kTarget = 77;

// The actions of the rules of these tests, by rule number.
const std::map<WORD, std::vector<RuleAction>>& Actions()
{
    // Actions before kPassSeparator belong to pass 0 and those after it to pass 1. Rule 0xFFFF is
    // given an action on purpose: the "no rule" case shows that it is not run.
    static const std::map<WORD, std::vector<RuleAction>> actions{
        {1, {{kSwap, 0}}},
        {2, {{kPassSeparator, 0}, {kSwap, 0}}},
        {3, {{kSwap, kTarget}, {kSwap, 0}}},
        {4, {{kSwap, kTarget}}},
        {5, {{kSwap, kTarget}, {kSwap, kTarget}}},
        {6, {{kKeepFirst, 0}}},
        {7, {{kSwap, 0}, {kPassSeparator, 0}, {kKeepFirst, 0}}},
        {0xFFFF, {{kSwap, 0}}},
    };
    return actions;
}

std::span<const RuleAction> ActionsOf(WORD rule)
{
    // A number without actions gives an empty span; the others point into the static map, which
    // outlives the trees.
    const auto found = Actions().find(rule);
    return found == Actions().end() ? std::span<const RuleAction>{} : std::span<const RuleAction>{found->second};
}

ParseNode* Ruled(WORD rule, WORD id, std::vector<ParseNode*> children)
{
    ParseNode* node = MakeNode(40, id, std::move(children));
    node->ruleNumber = rule;
    return node;
}

ParseNode* Made(int kind, WORD id, std::vector<ParseNode*> children = {})
{
    ParseNode* node = MakeNode(kind, id, std::move(children));
    node->flags = ParseNode::kMadeByTransfer;
    return node;
}

ParseNode* Leaf(WORD id) { return MakeNode(40, id); }

TEST(ApplyRuleActions, RunsEachPassOverTheTreeChildrenFirst)
{
    struct Case {
        const char* name;
        // A function rather than a tree, because the passes change the nodes in place and each
        // case needs its own.
        std::function<ParseNode*()> tree;
        std::string afterPass0;
        std::string afterPass1;
    };
    // Rule 7 shows both passes: the swap turns 9(1 2) into 9(2 1), then pass 1 drops the second
    // child and leaves 9(2). In rule 3 the node of kind 77 lacks the flag for nodes made by the
    // transfer, so the first action finds no target and the second is skipped too. Rule 5 swaps
    // two different targets; taking the same one twice would undo the swap.
    const Case cases[] = {
        {"first-pass action", [] { return Ruled(1, 9, {Leaf(1), Leaf(2)}); }, "9(2 1)", "9(2 1)"},
        {"second-pass action", [] { return Ruled(2, 9, {Leaf(1), Leaf(2)}); }, "9(1 2)", "9(2 1)"},
        {"one action in each pass", [] { return Ruled(7, 9, {Leaf(1), Leaf(2)}); }, "9(2 1)", "9(2)"},
        {"a missing target ends the node's actions",
         [] { return Ruled(3, 9, {Leaf(1), MakeNode(kTarget, 2, {Leaf(3), Leaf(4)})}); }, "9(1 2(3 4))", "9(1 2(3 4))"},
        {"a target made by the transfer, found inside another",
         [] { return Ruled(4, 9, {Made(50, 1, {Made(kTarget, 2, {Leaf(3), Leaf(4)})}), Leaf(5)}); }, "9(1(2(4 3)) 5)",
         "9(1(2(4 3)) 5)"},
        {"the search does not enter a node the transfer did not make",
         [] { return Ruled(4, 9, {MakeNode(50, 1, {Made(kTarget, 2, {Leaf(3), Leaf(4)})})}); }, "9(1(2(3 4)))",
         "9(1(2(3 4)))"},
        {"each target taken once",
         [] { return Ruled(5, 9, {Made(kTarget, 1, {Leaf(3), Leaf(4)}), Made(kTarget, 2, {Leaf(5), Leaf(6)})}); },
         "9(1(4 3) 2(6 5))", "9(1(4 3) 2(6 5))"},
        {"children before their parent",
         [] { return Ruled(1, 9, {Ruled(6, 1, {Leaf(3), Leaf(4)}), Leaf(2)}); }, "9(2 1(3))", "9(2 1(3))"},
        {"no rule", [] { return Ruled(0xFFFF, 9, {Leaf(1), Leaf(2)}); }, "9(1 2)", "9(1 2)"},
    };
    for (const Case& c : cases) {
        ParseNode* root = c.tree();
        EXPECT_TRUE(ApplyRuleActions(root, 0, ActionsOf, {}));
        EXPECT_EQ(Render(*root), c.afterPass0) << c.name;
        // Runs on the tree left by pass 0, so a rule without a separator must leave it as it is.
        ApplyRuleActions(root, 1, ActionsOf, {});
        EXPECT_EQ(Render(*root), c.afterPass1) << c.name;
        FreeChain(root);
    }
}

} // namespace
} // namespace enja
