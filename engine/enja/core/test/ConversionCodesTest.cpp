/*
 * Runs conversion codes on small parse trees and compares the rendered result. A code rearranges,
 * drops or wraps the children of a node, and may add a particle node; when the number of children
 * does not suit it, the tree stays as it was and a diagnostic is logged. The trees are raw linked
 * nodes, so each test frees its own.
 */
#include "engine/enja/core/shared/CoreDiagnostics.h"
#include "engine/enja/core/test/TreeBuilding.h"
#include "engine/enja/core/transfer/ConversionCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace enja {
namespace {

using test::MakeNode;
using test::Render;

ParseNode* Leaf(WORD id) { return MakeNode(40, id); }

TEST(ApplyConversionCode, RebuildsTheChildrenByTheCodesTemplates)
{
    struct Case {
        int code;
        // A function and not a ready list, as the nodes are built into a tree that is freed at the
        // end of its round.
        std::function<std::vector<ParseNode*>()> children;
        std::string result;
        std::string logged;
    };
    // In the results 9 is the converted node. Code 20 turns 1 2 3 4 into 1 4 3, dropping the
    // second child. Code 60 puts the first child's content one level down with Nom_ga beside it,
    // so a leaf 1 becomes 1(1 Nom_ga); it accepts further children, while code 1 refuses a third.
    const Case cases[] = {
        {1, [] { return std::vector{Leaf(1), Leaf(2)}; }, "9(2 1)", ""},
        {30, [] { return std::vector{Leaf(1), MakeNode(40, 2, {Leaf(3)})}; }, "9(1)", ""},
        {20, [] { return std::vector{Leaf(1), Leaf(2), Leaf(3), Leaf(4)}; }, "9(1 4 3)", ""},
        {60, [] { return std::vector{MakeNode(40, 1, {Leaf(5)})}; }, "9(1(1(5) Nom_ga))", ""},
        {60, [] { return std::vector{Leaf(1), Leaf(2), Leaf(3)}; }, "9(1(1 Nom_ga) 2 3)", ""},
        {64, [] { return std::vector{Leaf(1), Leaf(2)}; }, "9(1 2(2 Nom_ga))", ""},
        {42, [] { return std::vector{MakeNode(40, 1, {Leaf(5)}), Leaf(2)}; }, "9(1(5 2))", ""},
        {19, [] { return std::vector{Leaf(1)}; }, "9(1)", "Data lacks enough terms for conv code 19"},
        {60, [] { return std::vector<ParseNode*>{}; }, "9", "Data lacks enough terms for conv code 60"},
        {1, [] { return std::vector{Leaf(1), Leaf(2), Leaf(3)}; }, "9(1 2 3)", "Too many data terms for conv code 1"},
        {901, [] { return std::vector{Leaf(1), Leaf(2)}; }, "9(1 2)", ""},
    };
    for (const Case& c : cases) {
        // The log outlives a round; without this the front entry could belong to an earlier case.
        ClearCoreDiagnostics();
        ParseNode* node = MakeNode(40, 9, c.children());
        ApplyConversionCode(*node, c.code, [](const ParseNode&) { return std::string("unused"); });
        EXPECT_EQ(Render(*node), c.result) << c.code;
        const auto log = CoreDiagnostics();
        EXPECT_EQ(log.empty() ? "" : log.front().text, c.logged) << c.code;
        FreeChain(node);
    }
}

TEST(ApplyConversionCode, NewNodesAreMarkedAsMadeByTheTransfer)
{
    ParseNode* node = MakeNode(40, 9, {Leaf(1)});
    ApplyConversionCode(*node, 67, {});
    // The old content of the first child moves one level down, and the added particle is its next
    // sibling.
    const ParseNode* added = node->FirstChild()->FirstChild()->Next();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->japaneseText, "Dat_ni");
    EXPECT_EQ(added->flags, ParseNode::kMadeByTransfer);
    EXPECT_EQ(node->FirstChild()->flags & (ParseNode::kHasSense | ParseNode::kUntranslated), 0);
    FreeChain(node);
}

TEST(ApplyConversionCode, TheSourceTextCodeReplacesTheChildrenByTheWords)
{
    ParseNode* node = MakeNode(40, 9, {Leaf(1), MakeNode(40, 2, {Leaf(3)})});
    node->wordSpan = 1;
    node->lastWord = 9;
    // The callback shows which node it is given: 9 - 1 and 9 make "words 8-9".
    ApplyConversionCode(*node, 900, [](const ParseNode& covered) {
        return "words " + std::to_string(covered.lastWord - covered.wordSpan) + "-" + std::to_string(covered.lastWord);
    });
    EXPECT_EQ(node->FirstChild(), nullptr);
    EXPECT_EQ(node->japaneseText, "words 8-9");
    FreeChain(node);
}

} // namespace
} // namespace enja
