#include "engine/enja/core/AlternateFinder.h"
#include "engine/enja/core/TransferStages.h"
#include "engine/enja/core/sentence/GraphWalker.h"
#include "engine/enja/core/sentence/SentenceGraph.h"
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/transfer/ParseTreeBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <string>
#include <vector>

namespace enja {
namespace {

// A forest made by hand over the words "reads books in parks", each node of the span of
// words given, with its derivations in the order they are added.
class Forest {
public:
    explicit Forest(WORD width)
    {
        context.SetCandidatesPerNode(width);
        for (const auto& [start, end] : {std::pair<WORD, WORD>{0, 5}, {6, 11}, {12, 14}, {15, 20}}) {
            SentenceWord word;
            word.start = start;
            word.end = end;
            context.words.push_back(word);
        }
    }

    CandidateNode& Node(WORD first, WORD last, DWORD category)
    {
        CandidateNode& node = context.candidateNodes.emplace_back();
        node.category = category;
        node.spanLength = static_cast<WORD>(last - first);
        node.lastWord = last;
        node.sequence = context.counter++;
        return node;
    }
    DerivationScore& Derive(CandidateNode& node, float own, CandidateNode* left = nullptr,
                            CandidateNode* right = nullptr)
    {
        DerivationScore& d = context.derivationScores.emplace_back(
            DerivationScore{nullptr, left, right, 0, own, context.counter++});
        DerivationScore** link = &node.scores;
        while (*link != nullptr)
            link = &(*link)->next;
        *link = &d;
        return d;
    }
    std::vector<float> Scores(int sequence) const
    {
        std::vector<float> scores;
        for (std::size_t i = 0; i < Graph().Width() && IsScore(Graph().Score(sequence, i)); ++i)
            scores.push_back(Graph().Score(sequence, i));
        return scores;
    }
    std::vector<WORD> BackPointers(int sequence) const
    {
        std::vector<WORD> pointers;
        for (std::size_t i = 0; i < Scores(sequence).size(); ++i)
            pointers.push_back(Graph().BackPointer(sequence, i));
        return pointers;
    }
    SentenceGraph& Graph() const { return const_cast<SentenceContext&>(context).graph; }

    TranslationSettings settings;
    SentenceContext context{settings};
};

TEST(SentenceGraph, LayoutOfAWidth)
{
    Forest forest(10);
    SentenceGraph& graph = forest.Graph();
    graph.SetLayout(10);
    EXPECT_EQ(graph.ScoreOffset(), 24u);
    EXPECT_EQ(graph.RecordSize(), 72u);
    EXPECT_EQ(graph.RecordsPerBlock(), 888u);
    EXPECT_EQ(graph.BlockCount(), 1u);
    forest.context.counter = 888;
    graph.SetLayout(10);
    EXPECT_EQ(graph.BlockCount(), 2u);
    graph.SetLayout(40); // a width above the sentence list's room counts as its largest
    EXPECT_EQ(graph.Width(), 20u);
    EXPECT_EQ(graph.RecordSize(), 132u);
}

// 801 blocks at width 20 are more than may be allocated: the 799 kept take width 19.
TEST(SentenceGraph, NarrowsTheListsWhenTheBlocksRunOut)
{
    Forest forest(20);
    forest.context.counter = 800 * 484;
    forest.Graph().SetLayout(20);
    ASSERT_EQ(forest.Graph().BlockCount(), 801u);
    forest.Graph().Prepare();
    EXPECT_TRUE(forest.Graph().Prepared());
    EXPECT_EQ(forest.Graph().Width(), 19u);
    EXPECT_EQ(forest.Graph().BlockCount(), 751u);
    EXPECT_EQ(forest.Graph().BlocksHeld(), 751u);

    // Not even width 2 fits.
    Forest huge(20);
    huge.context.counter = 3'000'000;
    EXPECT_THROW(huge.Graph().Prepare(), std::bad_alloc);
    EXPECT_FALSE(huge.Graph().Prepared());
}

TEST(SentenceGraph, BestOnlyContextsAreNotPrepared)
{
    Forest forest(1);
    forest.context.flags |= SentenceContext::kBestOnly;
    forest.Graph().Prepare();
    EXPECT_FALSE(forest.Graph().Prepared());
    EXPECT_EQ(forest.Graph().BlocksHeld(), 0u);
}

// Children with the lists (-1, -3) and (-2, -4) at width 3: the sums -3, -5, -5, with -7
// refused; then the derivation's own score is added.
TEST(SentenceGraph, CombinesTwoChildrensLists)
{
    Forest forest(3);
    CandidateNode& left = forest.Node(0, 0, 1);
    forest.Derive(left, -1);
    forest.Derive(left, -3);
    CandidateNode& right = forest.Node(1, 1, 1);
    forest.Derive(right, -2);
    forest.Derive(right, -4);
    CandidateNode& top = forest.Node(0, 1, 2);
    DerivationScore& both = forest.Derive(top, 0.5f, &left, &right);
    forest.context.results = {&top};
    forest.Graph().Prepare();
    EXPECT_EQ(forest.Scores(left.sequence), (std::vector<float>{-1, -3}));
    EXPECT_EQ(forest.BackPointers(left.sequence), (std::vector<WORD>{0 << 5 | 0, 1 << 5 | 0}));
    EXPECT_EQ(forest.Scores(both.sequence), (std::vector<float>{-2.5f, -4.5f, -4.5f}));
    EXPECT_EQ(forest.BackPointers(both.sequence), (std::vector<WORD>{0, 1 << 8 | 0, 0 << 8 | 1}));
    EXPECT_EQ(forest.Scores(top.sequence), (std::vector<float>{-2.5f, -4.5f, -4.5f}));
    EXPECT_EQ(forest.Graph().sentenceScores[0], -2.5f);
    EXPECT_EQ(forest.Graph().sentenceScores[3], kNoScore);
}

// A node with a derivation whose list is (-1, -2) and one whose list is (-1.5), at width 2.
TEST(SentenceGraph, MergesTheDerivationsOfANode)
{
    Forest forest(2);
    CandidateNode& child = forest.Node(0, 0, 1);
    forest.Derive(child, -1);
    forest.Derive(child, -2);
    CandidateNode& node = forest.Node(0, 0, 2);
    DerivationScore& through = forest.Derive(node, 0, &child);
    DerivationScore& leaf = forest.Derive(node, -1.5f);
    forest.context.results = {&node};
    forest.Graph().Prepare();
    EXPECT_EQ(forest.Scores(through.sequence), (std::vector<float>{-1, -2}));
    EXPECT_EQ(forest.Scores(node.sequence), (std::vector<float>{-1, -1.5f}));
    EXPECT_EQ(forest.BackPointers(node.sequence), (std::vector<WORD>{0 << 5 | 0, 1 << 5 | 0}));
    EXPECT_FALSE(forest.Graph().Flags(through.sequence) & SentenceGraph::kContributedNothing);
    EXPECT_FALSE(forest.Graph().Flags(leaf.sequence) & SentenceGraph::kContributedNothing);
    EXPECT_FALSE(forest.Graph().Flags(node.sequence) & SentenceGraph::kRecompute);
}

// Counts how often each node is entered.
class CountingWalker : public GraphWalker {
public:
    using GraphWalker::GraphWalker;
    std::map<int, int> entered;

protected:
    bool Visit(int, const CandidateNode& node, const DerivationScore*, int event) override
    {
        if (event == kEnter)
            ++entered[node.sequence];
        return false;
    }
};

TEST(GraphWalker, ANodeReachableTwiceIsVisitedOnce)
{
    Forest forest(2);
    CandidateNode& shared = forest.Node(0, 0, 1);
    forest.Derive(shared, -1);
    CandidateNode& top = forest.Node(0, 1, 2);
    forest.Derive(top, 0, &shared);
    forest.Derive(top, 0, &shared, &shared);
    forest.Graph().SetLayout(2);
    forest.Graph().Prepare();
    CountingWalker walker(forest.Graph());
    walker.Walk({&top}, {0, 0}, 0);
    EXPECT_EQ(walker.entered, (std::map<int, int>{{top.sequence, 1}, {shared.sequence, 1}}));
}

TEST(GraphWalker, DepthAndBackPointerLimits)
{
    for (const std::size_t depth : {400u, 401u}) {
        Forest forest(2);
        CandidateNode* below = &forest.Node(0, 0, 1);
        forest.Derive(*below, -1);
        for (std::size_t i = 1; i < depth; ++i) {
            CandidateNode& above = forest.Node(0, 0, 1);
            forest.Derive(above, 0, below);
            below = &above;
        }
        forest.context.results = {below};
        if (depth == 400) {
            forest.Graph().Prepare();
            EXPECT_EQ(forest.Graph().sentenceScores[0], -1.0f);
        } else {
            EXPECT_THROW(forest.Graph().Prepare(), HitLimitException);
        }
    }
    EXPECT_EQ(PackBackPointer(2047, 31), 0xFFFF);
    EXPECT_THROW(PackBackPointer(2048, 0), HitLimitException);
}

// "reads books in parks" with the phrase "in parks" attached to the noun (VP -> V NP,
// NP -> N PP) or to the verb (VP -> VP PP, VP -> V N); the noun phrase "books in parks" has
// a second reading of its own (a leaf) when asked. Categories name the constituents.
struct AttachmentForest : Forest {
    enum : DWORD { kV = 1, kN, kP, kNP, kVP, kS };

    explicit AttachmentForest(bool secondNounPhrase, float verbAttachment = -0.5f, WORD width = 20) : Forest(width)
    {
        CandidateNode& v = Node(0, 0, kV);
        Derive(v, -1);
        CandidateNode& n = Node(1, 1, kN);
        Derive(n, -1);
        CandidateNode& p = Node(2, 3, kP);
        Derive(p, -1);
        np = &Node(1, 3, kNP);
        Derive(*np, -1, &n, &p);
        if (secondNounPhrase)
            Derive(*np, -3.5f);
        CandidateNode& vn = Node(0, 1, kVP);
        Derive(vn, -1, &v, &n);
        vp = &Node(0, 3, kVP);
        nounAttached = &Derive(*vp, -1, &v, np);
        verbAttached = &Derive(*vp, verbAttachment, &vn, &p);
        CandidateNode& sentence = Node(0, 3, kS);
        Derive(sentence, 0, vp);
        context.results = {&sentence};
        Graph().Prepare();
    }

    // The categories of a tree, each node followed by its children in brackets.
    static std::string Shape(const ParseNode* node)
    {
        std::string shape;
        for (; node != nullptr; node = node->Next()) {
            shape += std::to_string(node->kind);
            if (node->FirstChild() != nullptr)
                shape += "(" + Shape(node->FirstChild()) + ")";
            if (node->Next() != nullptr)
                shape += " ";
        }
        return shape;
    }
    std::string TreeOf(std::size_t alternate)
    {
        Graph().chosenAlternate = alternate;
        const ParseTree tree = ParseTreeBuilder(context).Build();
        return tree ? Shape(tree.get()) : "none";
    }

    CandidateNode* np = nullptr;
    CandidateNode* vp = nullptr;
    DerivationScore* nounAttached = nullptr;
    DerivationScore* verbAttached = nullptr;
};

// The tree of the prepared graph follows the back-pointers to the best analysis (the verb
// attachment, the second derivation); best only, it takes every node's first derivation.
TEST(ParseTreeBuilder, FollowsTheGraphsBackPointersUnlessBestOnly)
{
    AttachmentForest forest(false);
    EXPECT_EQ(forest.Scores(forest.context.results[0]->sequence), (std::vector<float>{-4.5f, -5}));
    EXPECT_EQ(forest.TreeOf(0), "6(5(5(1 2) 3))");
    EXPECT_EQ(forest.TreeOf(1), "6(5(1 4(2 3)))");
    EXPECT_EQ(forest.TreeOf(2), "none");
    forest.context.flags |= SentenceContext::kBestOnly;
    EXPECT_EQ(forest.TreeOf(0), "6(5(1 4(2 3)))");
}

// Which constituent a selection of source bytes finds: the tightest extent that shows two
// readings, never one seen once.
TEST(AlternateFinder, ChoosesTheTightestExtentWithTwoReadings)
{
    struct Case {
        const char* name;
        bool secondNounPhrase;
        WORD start, end;
        int result;
        SourceExtent chosen;
    };
    const Case cases[] = {
        {"the noun, seen once, within the sentence", false, 6, 11, 0, {0, 20}},
        {"the noun within the noun phrase of two readings", true, 6, 11, 0, {6, 20}},
        {"the noun phrase itself", true, 6, 20, 0, {6, 20}},
        {"the whole sentence", false, 0, 0xFFFF, 0, {0, 20}},
        {"reversed and beyond the sentence", true, 30, 6, 0, {6, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttachmentForest forest(c.secondNounPhrase);
        AlternateFinder finder(forest.context);
        EXPECT_EQ(finder.FindSelection(c.start, c.end), c.result);
        EXPECT_TRUE(forest.Graph().selectionValid);
        EXPECT_EQ(forest.Graph().selected, c.chosen);
    }
}

TEST(AlternateFinder, NoConstituentWithTwoReadings)
{
    AttachmentForest forest(false, -0.5f);
    // Only one way to build the verb phrase: no extent shows two readings.
    forest.vp->scores = forest.verbAttached;
    forest.verbAttached->next = nullptr;
    forest.Graph().Prepare();
    AlternateFinder finder(forest.context);
    EXPECT_EQ(finder.FindSelection(6, 11), AlternateFinder::kNoConstituent);
    EXPECT_FALSE(forest.Graph().selectionValid);
}

// Alternate k is the best analysis in which the selected noun phrase takes its k-th
// reading: both hold the noun attachment, which the best analysis of the sentence does not.
TEST(AlternateFinder, RescoresTheSentenceWithTheConstituentPinned)
{
    AttachmentForest forest(true);
    AlternateFinder finder(forest.context);
    ASSERT_EQ(finder.FindSelection(6, 20), 0);
    EXPECT_EQ(finder.GetAlternates(), 2u);
    EXPECT_EQ(forest.Graph().count, 2u);
    ASSERT_EQ(finder.BestList().size(), 2u);
    EXPECT_EQ(finder.BestList()[0].score, -3.0f);
    EXPECT_EQ(finder.BestList()[1].score, -3.5f);
    EXPECT_EQ(forest.Graph().sentenceScores[0], -5.0f);
    EXPECT_EQ(forest.Graph().sentenceScores[1], -5.5f);
    EXPECT_EQ(forest.Graph().sentenceScores[2], kNoScore);
    EXPECT_EQ(forest.Graph().pinIndex[0], 0);
    EXPECT_EQ(forest.Graph().pinIndex[1], 1);
    finder.SelectAlternate(0);
    EXPECT_EQ(forest.TreeOf(forest.Graph().chosenAlternate), "6(5(1 4(2 3)))");
    finder.SelectAlternate(1);
    EXPECT_EQ(forest.TreeOf(forest.Graph().chosenAlternate), "6(5(1 4))");
}

// Two readings of equal score keep the order they were offered in, and the sentence's
// list follows it; with a width of one only the first reading is an alternate.
TEST(AlternateFinder, EqualScoresAndTheWidth)
{
    AttachmentForest equal(false, -1.0f);
    AlternateFinder finder(equal.context);
    ASSERT_EQ(finder.FindSelection(0, 20), 0);
    EXPECT_EQ(finder.GetAlternates(), 2u);
    EXPECT_EQ(equal.Graph().sentenceScores[0], -5.0f);
    EXPECT_EQ(equal.Graph().sentenceScores[1], -5.0f);
    EXPECT_EQ(equal.TreeOf(0), "6(5(1 4(2 3)))");
    EXPECT_EQ(equal.TreeOf(1), "6(5(5(1 2) 3))");

    AttachmentForest narrow(true, -0.5f, 2);
    AlternateFinder narrowFinder(narrow.context);
    ASSERT_EQ(narrowFinder.FindSelection(0, 20), 0);
    EXPECT_EQ(narrowFinder.GetAlternates(), 2u);
    EXPECT_EQ(narrow.Graph().sentenceScores[0], -4.5f);
    EXPECT_EQ(narrow.Graph().sentenceScores[1], -5.0f);
}

// The tree node of the selected extent is marked with its output range, once.
TEST(AlternateFinder, MarksTheTreeNodeOfTheSelection)
{
    AttachmentForest forest(true);
    AlternateFinder finder(forest.context);
    ASSERT_EQ(finder.FindSelection(6, 20), 0);
    finder.GetAlternates();
    finder.SelectAlternate(0);
    ParseTree tree = ParseTreeBuilder(forest.context).Build();
    ASSERT_TRUE(tree);
    ParseNode* np = tree->FirstChild()->FirstChild()->Next();
    ASSERT_EQ(np->kind, AttachmentForest::kNP);
    np->outputStart = 4;
    np->outputEnd = 10;
    MarkSelectedNode(*tree, forest.context);
    EXPECT_TRUE(forest.Graph().marked);
    EXPECT_EQ(forest.Graph().markedOutput, (SourceExtent{4, 10}));
    np->outputStart = 0;
    MarkSelectedNode(*tree, forest.context);
    EXPECT_EQ(forest.Graph().markedOutput, (SourceExtent{4, 10}));
    finder.SelectAlternate(1);
    EXPECT_FALSE(forest.Graph().marked);
    EXPECT_EQ(forest.Graph().chosenAlternate, 1u);
}

} // namespace
} // namespace enja
