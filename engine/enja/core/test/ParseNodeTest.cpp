/*
 * Builds, relinks, copies and frees the nodes of a parse tree. A node points to its first child
 * and its next sibling, and its one back link leads to the previous sibling or, for a first child,
 * to the parent. Each operation that changes the chain has to keep these links in step, since
 * climbing to the parent depends on them. Nodes live on the heap and belong to the tree they hang
 * in; a node taken out must be freed by whoever took it.
 */
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/dict/Representations.h"

#include <gtest/gtest.h>

#include <vector>

namespace enja {
namespace {

// A parent with children labelled by their kinds, and a check of the child order and of
// every back link in the chain.
struct SmallTree {
    // Gives a parent of kind 100 and children of kinds 1, 2 and 3, so that a list of kinds shows
    // the order of the chain.
    SmallTree()
    {
        parent = new ParseNode;
        parent->kind = 100;
        ParseNode* last = nullptr;
        for (int kind : {1, 2, 3}) {
            auto* child = new ParseNode;
            child->kind = kind;
            children.push_back(child);
            // The first child hangs from the parent and the later ones from the sibling before
            // them; this decides what their back links point to.
            if (last)
                last->SetNext(child);
            else
                parent->SetFirstChild(child);
            last = child;
        }
    }
    // Frees all that still hangs below the parent. A node that a test unlinks or replaces is out
    // of reach here and needs its own FreeChain.
    ~SmallTree() { FreeChain(parent); }
    SmallTree(const SmallTree&) = delete;
    SmallTree& operator=(const SmallTree&) = delete;

    // Checks the back links between siblings only. What the first node's back link points to
    // depends on the case, so the tests check that themselves.
    static std::vector<int> Kinds(const ParseNode* first)
    {
        std::vector<int> kinds;
        const ParseNode* previous = nullptr;
        for (const ParseNode* node = first; node; node = node->Next()) {
            if (previous) {
                EXPECT_EQ(node->BackLink(), previous) << node->kind;
            }
            kinds.push_back(node->kind);
            previous = node;
        }
        return kinds;
    }

    // Indexed by the original position, so it still finds a node that has left the tree. After
    // that node is freed the pointer must not be used.
    ParseNode* Child(int i) const { return children[static_cast<std::size_t>(i)]; }

    ParseNode* parent = nullptr;
    std::vector<ParseNode*> children;
};

TEST(ParseNode, UnlinkGivesTheSlotToTheNextSibling)
{
    struct Case {
        int unlinked;
        std::vector<int> remaining;
    };
    // Covers the first, middle and last child. Unlinking the first is the special case: the
    // parent's child pointer moves to the second, whose back link must now be the parent.
    const Case cases[] = {{0, {2, 3}}, {1, {1, 3}}, {2, {1, 2}}};
    for (const Case& c : cases) {
        SmallTree fixture;
        ParseNode* node = fixture.Child(c.unlinked);
        node->SetFirstChild(new ParseNode);
        node->Unlink();
        EXPECT_EQ(SmallTree::Kinds(fixture.parent->FirstChild()), c.remaining) << c.unlinked;
        EXPECT_EQ(fixture.parent->FirstChild()->BackLink(), fixture.parent);
        EXPECT_EQ(node->Next(), nullptr);
        EXPECT_EQ(node->BackLink(), nullptr);
        EXPECT_NE(node->FirstChild(), nullptr); // the children stay with the node
        FreeChain(node);
    }
}

TEST(ParseNode, ClimbingAndWalkingStopAtTheEnds)
{
    SmallTree tree;
    auto* grandchild = new ParseNode;
    tree.Child(1)->SetFirstChild(grandchild);
    // The back link of the third child is the second child, so Parent has to go back through the
    // siblings to reach the parent.
    EXPECT_EQ(tree.Child(2)->Parent(), tree.parent);
    EXPECT_EQ(grandchild->Parent(), tree.Child(1));
    EXPECT_EQ(tree.parent->Parent(), nullptr);
    EXPECT_TRUE(tree.Child(0)->IsFirstChild());
    EXPECT_FALSE(tree.Child(1)->IsFirstChild());
    // The root has no back link, so it is nobody's first child, yet it is its own first sibling.
    EXPECT_FALSE(tree.parent->IsFirstChild());
    EXPECT_EQ(tree.Child(0)->NthNext(2), tree.Child(2));
    // Asking for more steps than there are stops at the last node reached and does not return
    // null. The same holds for previous siblings and ancestors.
    EXPECT_EQ(tree.Child(0)->NthNext(9), tree.Child(2));
    EXPECT_EQ(tree.Child(2)->NthPrevious(1), tree.Child(1));
    EXPECT_EQ(tree.Child(2)->NthPrevious(9), tree.Child(0));
    EXPECT_EQ(grandchild->NthAncestor(2), tree.parent);
    EXPECT_EQ(grandchild->NthAncestor(9), tree.parent);
    EXPECT_EQ(tree.Child(2)->FirstSibling(), tree.Child(0));
    EXPECT_EQ(tree.parent->FirstSibling(), tree.parent);
}

TEST(ParseNode, ReplaceWithAndInsertBeforeTakeTheSlot)
{
    SmallTree tree;
    auto* replacement = new ParseNode;
    replacement->kind = 7;
    // The replacement takes over both links of the old node, which comes out with none. Its
    // children array entry still points to it, which is how it is freed below.
    tree.Child(0)->ReplaceWith(replacement);
    EXPECT_EQ(SmallTree::Kinds(tree.parent->FirstChild()), (std::vector<int>{7, 2, 3}));
    EXPECT_EQ(replacement->BackLink(), tree.parent);
    EXPECT_EQ(tree.Child(0)->BackLink(), nullptr);
    EXPECT_EQ(tree.Child(0)->Next(), nullptr);
    FreeChain(tree.Child(0));

    auto* inserted = new ParseNode;
    inserted->kind = 8;
    tree.Child(2)->InsertBefore(inserted);
    EXPECT_EQ(SmallTree::Kinds(tree.parent->FirstChild()), (std::vector<int>{7, 2, 8, 3}));
    auto* front = new ParseNode;
    front->kind = 9;
    // Inserting before a first child also has to change the parent's child pointer; before a later
    // child, the previous sibling's next link changes.
    replacement->InsertBefore(front);
    EXPECT_EQ(SmallTree::Kinds(tree.parent->FirstChild()), (std::vector<int>{9, 7, 2, 8, 3}));
    EXPECT_EQ(front->BackLink(), tree.parent);
}

TEST(ParseNode, FreeChainInTheMiddleEndsThePreviousSiblingsChain)
{
    SmallTree tree;
    // SetFirstChild returns the new child, so the second grandchild can be chained to it directly.
    tree.Child(1)->SetFirstChild(new ParseNode)->SetNext(new ParseNode);
    FreeChain(tree.Child(1)); // frees the second and third child and the grandchildren
    EXPECT_EQ(SmallTree::Kinds(tree.parent->FirstChild()), (std::vector<int>{1}));
    EXPECT_EQ(tree.Child(0)->Next(), nullptr);
    // Freeing the first child clears the parent's child pointer, so the fixture's destructor finds
    // only the parent left to free.
    FreeChain(tree.Child(0));
    EXPECT_EQ(tree.parent->FirstChild(), nullptr);
}

TEST(ParseNode, CopySubtreeCopiesTheFollowingSiblingsWithIndependentSenses)
{
    SmallTree tree;
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX entry = dictionary.AddEntry("book");
    const FinePOS_EX finePOS = entry.AddFinePOS();
    tree.Child(1)->sense = std::make_unique<NodeSense>(NodeSense{entry, 4, 1, finePOS, 2});
    tree.Child(1)->japaneseText = "hoN";
    tree.Child(1)->SetFirstChild(new ParseNode)->kind = 20;
    // Taken while the source node already has its sense, so that any rise after the copy comes
    // from the handles the copy holds.
    const LONG references = entry.GetRep()->ReferenceCount();

    ParseNode* copy = CopySubtree(tree.Child(1));
    // The copy starts at the given node: the sibling before it, kind 1, is left out, and those
    // after it come along.
    EXPECT_EQ(SmallTree::Kinds(copy), (std::vector<int>{2, 3}));
    EXPECT_EQ(copy->BackLink(), nullptr);
    ASSERT_NE(copy->FirstChild(), nullptr);
    EXPECT_EQ(copy->FirstChild()->kind, 20);
    EXPECT_EQ(copy->FirstChild()->BackLink(), copy);
    EXPECT_EQ(copy->japaneseText, "hoN");
    ASSERT_TRUE(copy->sense);
    EXPECT_NE(copy->sense.get(), tree.Child(1)->sense.get());
    EXPECT_EQ(copy->sense->readingIndex, 4);
    EXPECT_EQ(copy->sense->finePOSIndex, 2);
    EXPECT_GT(entry.GetRep()->ReferenceCount(), references);

    tree.Child(1)->sense.reset(); // the copy's handles stay valid
    EXPECT_STREQ(copy->sense->entry.GetHeadwordText(), "book");
    FreeChain(copy);
    // The copy has given back what it took, and the source's sense, reset above, accounts for the
    // two references fewer.
    EXPECT_EQ(entry.GetRep()->ReferenceCount(), references - 2);
    EXPECT_EQ(CopySubtree(nullptr), nullptr);
}

TEST(ParseNode, BlankNodeAndCopyNodeFields)
{
    // A local node, freed by its own scope, so it must not be passed to FreeChain. An unset
    // position reads 0xFFFF, as 0 is a valid one.
    ParseNode blank;
    EXPECT_EQ(blank.kind, 0);
    EXPECT_EQ(blank.ruleNumber, 0);
    EXPECT_EQ(blank.outputStart, 0xFFFF);
    EXPECT_EQ(blank.sourceEnd, 0xFFFF);
    EXPECT_FALSE(blank.japaneseText);
    EXPECT_FALSE(blank.sense);
    EXPECT_EQ(blank.FeatureString(2), "");

    ParseNode source;
    // The numbers given to the fields differ from one another, so two fields exchanged by CopyNode
    // would show.
    source.kind = 15;
    source.flags = 8 | 64;
    source.variantMarks = 0x8000;
    source.ruleNumber = 12;
    source.wordSpan = 1;
    source.lastWord = 3;
    source.outputStart = 4;
    source.sourceEnd = 9;
    source.rewriteText = "(NP* :+wo:Acc)";
    source.japaneseCategory = 134;
    source.dictionaryCategory = 194;
    source.features[1].codes[0] = 42;
    source.reserved = {5, 6};
    source.SetFeatureString(1, "***1");
    source.SetFeatureString(2, std::string(150, 'x'));
    ParseNode* copy = CopyNode(source);
    EXPECT_EQ(copy->kind, 15);
    EXPECT_EQ(copy->flags, 8 | 64);
    EXPECT_EQ(copy->variantMarks, 0x8000);
    EXPECT_EQ(copy->ruleNumber, 12);
    EXPECT_EQ(copy->wordSpan, 1);
    EXPECT_EQ(copy->lastWord, 3);
    EXPECT_EQ(copy->outputStart, 4);
    EXPECT_EQ(copy->sourceEnd, 9);
    EXPECT_EQ(copy->rewriteText, "(NP* :+wo:Acc)");
    EXPECT_FALSE(copy->japaneseText);
    EXPECT_EQ(copy->japaneseCategory, 134);
    EXPECT_EQ(copy->dictionaryCategory, 194);
    EXPECT_EQ(copy->features[1].codes[0], 42);
    EXPECT_EQ(copy->reserved, (std::array<DWORD, 2>{5, 6}));
    EXPECT_EQ(copy->FeatureString(1), "***1");
    EXPECT_EQ(copy->FeatureString(2), std::string(100, 'x')); // cut to its 100 characters
    FreeChain(copy);
}

TEST(ParseNode, WrapWithSiblingPutsTheOtherNodeBesideACopy)
{
    for (bool otherFirst : {true, false}) {
        SmallTree fixture;
        ParseNode* node = fixture.Child(1);
        const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
        const Entry_EX entry = dictionary.AddEntry("read");
        node->sense = std::make_unique<NodeSense>(NodeSense{entry, 0, 0, entry.AddFinePOS(), 0});
        node->japaneseText = "yom-";
        node->rewriteText = "(NP* :+wo:Acc)";
        node->japaneseCategory = 194;
        node->flags = ParseNode::kHasSense | ParseNode::kUntranslated | ParseNode::kMadeByTransfer;
        node->SetFirstChild(new ParseNode)->kind = 30;
        auto* other = new ParseNode;
        other->kind = 40;

        // The node keeps its place and its address in the parent, so pointers to it stay good. Its
        // content moves down into a copy, which becomes its child beside the other node; both have
        // kind 2 afterwards.
        WrapWithSibling(node, other, otherFirst);
        const std::vector<int> order = otherFirst ? std::vector<int>{40, 2} : std::vector<int>{2, 40};
        EXPECT_EQ(SmallTree::Kinds(node->FirstChild()), order);
        EXPECT_EQ(node->FirstChild()->BackLink(), node);
        ParseNode* copy = otherFirst ? node->FirstChild()->Next() : node->FirstChild();
        EXPECT_EQ(SmallTree::Kinds(copy->FirstChild()), (std::vector<int>{30}));
        EXPECT_EQ(copy->japaneseText, "yom-");
        EXPECT_TRUE(copy->sense);
        // By now the node has only kMadeByTransfer left, so the two flags added here are those
        // that went down with the sense and the text.
        EXPECT_EQ(copy->flags, node->flags | ParseNode::kHasSense | ParseNode::kUntranslated);
        EXPECT_FALSE(node->japaneseText);
        EXPECT_FALSE(node->rewriteText);
        EXPECT_EQ(node->japaneseCategory, 0);
        EXPECT_FALSE(node->sense);
        EXPECT_EQ(node->flags, ParseNode::kMadeByTransfer);
        EXPECT_EQ(SmallTree::Kinds(fixture.parent->FirstChild()), (std::vector<int>{1, 2, 3}));
    }
}

} // namespace
} // namespace enja
