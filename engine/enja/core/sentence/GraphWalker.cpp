/*
 * Walks a sentence graph depth first and, through a walker that acts on two of the four events,
 * scores it from the leaves up. Walk resets the path and the visited marks; WalkNode then recurses
 * into each derivation's left and right nodes and calls Visit around them. Relation is worked out
 * on entering a node and handed to that node's Visit calls. RunBaseScoring runs the scoring walker
 * over the context's results and merges the sentence's scores last.
 */
#include "engine/enja/core/sentence/GraphWalker.h"

#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/core/shared/CoreExceptions.h"

namespace enja {
namespace {

class BaseScoreGraphWalker : public GraphWalker {
public:
    using GraphWalker::GraphWalker;

protected:
    bool Visit(int, const CandidateNode& node, const DerivationScore* derivation, int event) override
    {
        if (event == kAfterDerivation) {
            Graph().ScoreDerivation(*derivation);
        } else if (event == kLeave) {
            // The walk has been through the node's derivations by now, so their scores are there
            // to merge. Once kRecompute is cleared, Relation judges the node by place 0 alone.
            Graph().MergeAlternativeScores(node);
            Graph().SetFlags(node.sequence, Graph().Flags(node.sequence) & ~SentenceGraph::kRecompute);
        }
        return false;
    }
};

} // namespace

void GraphWalker::Walk(const std::vector<CandidateNode*>& heads, SourceExtent target, std::size_t places)
{
    target_ = target;
    places_ = places;
    path_.clear();
    visited_.assign(static_cast<std::size_t>(graph_.Context().counter), false);
    for (const CandidateNode* head : heads)
        if (head != nullptr)
            WalkNode(*head);
}

void GraphWalker::WalkNode(const CandidateNode& node)
{
    const auto sequence = static_cast<std::size_t>(node.sequence);
    // The counter only gives the table its first size; a higher sequence number grows it.
    if (sequence >= visited_.size())
        visited_.resize(sequence + 1, false);
    // A node shared by several derivations is scored on the first arrival; later ones use its list
    // as it stands.
    if (visited_[sequence])
        return;
    visited_[sequence] = true;
    if (path_.size() >= kMaxDepth)
        throw HitLimitException();
    path_.push_back(&node);
    const int relation = Relation(node);
    if (!Visit(relation, node, nullptr, kEnter)) {
        for (const DerivationScore* d = node.scores; d != nullptr; d = d->next) {
            if (Visit(relation, node, d, kBeforeDerivation))
                continue;
            if (d->left != nullptr)
                WalkNode(*d->left);
            if (d->right != nullptr)
                WalkNode(*d->right);
            Visit(relation, node, d, kAfterDerivation);
        }
        Visit(relation, node, nullptr, kLeave);
    }
    path_.pop_back();
}

SourceExtent GraphWalker::Extent(const CandidateNode& node) const { return NodeExtent(node, graph_.Context().words); }

int GraphWalker::Relation(const CandidateNode& node) const
{
    const SourceExtent extent = Extent(node);
    const int s = extent.start, t = extent.end, S = target_.start, T = target_.end;
    if (S < s) {
        if (T >= t)
            return kInsideTarget;
        return T > s ? kOverlap : kDisjoint;
    }
    if (S == s && T > t)
        return kInsideTarget;
    if (S == s && T == t)
        return kEqual;
    // A node 2 to 6 and a target 4 to 9 overlap; a target 6 to 9 only touches the node and is
    // disjoint. What passes this test is a node that contains the target.
    if (S > s && t < T)
        return S < t ? kOverlap : kDisjoint;
    bool scored = false;
    if (graph_.Flags(node.sequence) & SentenceGraph::kRecompute) {
        for (std::size_t i = 0; i < places_ && !scored; ++i)
            scored = IsScore(graph_.Score(node.sequence, i));
    } else {
        scored = IsScore(graph_.Score(node.sequence, 0));
    }
    return scored ? kContainsScored : kContainsUnscored;
}

void RunBaseScoring(SentenceGraph& graph)
{
    // The scoring walker ignores the relation, so an empty target and no places are enough.
    BaseScoreGraphWalker walker(graph);
    walker.Walk(graph.Context().results, {0, 0}, 0);
    graph.MergeSentenceScores(graph.Context().results);
}

} // namespace enja
