// The depth-first walk over a sentence graph that its walkers share, and the walker that
// scores the graph: each node is entered once, with its relation to the walk's target
// extent; a walker's Visit is called on entering a node, before and after each
// derivation, and on leaving the node, and may skip a node's derivations or one of them.
#pragma once

#include "engine/enja/core/sentence/SentenceGraph.h"

#include <vector>

namespace enja {

class GraphWalker {
public:
    // Relations of a node's extent to the target.
    static constexpr int kDisjoint = 1;
    static constexpr int kOverlap = 2;
    static constexpr int kContainsScored = 3;
    static constexpr int kContainsUnscored = 4;
    static constexpr int kEqual = 5;
    static constexpr int kInsideTarget = 6;
    // Events.
    static constexpr int kEnter = 1;
    static constexpr int kBeforeDerivation = 2;
    static constexpr int kAfterDerivation = 3;
    static constexpr int kLeave = 4;
    // The deepest walk; a deeper one throws HitLimitException.
    static constexpr std::size_t kMaxDepth = 400;

    explicit GraphWalker(SentenceGraph& graph) : graph_(graph) {}
    virtual ~GraphWalker() = default;

    // Walks the head nodes in order with the target and the number of list places the
    // relation looks at.
    void Walk(const std::vector<CandidateNode*>& heads, SourceExtent target, std::size_t places);

protected:
    // True on entering a node skips its derivations and its leaving; true before a
    // derivation skips it.
    virtual bool Visit(int relation, const CandidateNode& node, const DerivationScore* derivation, int event) = 0;

    int Relation(const CandidateNode& node) const;
    SourceExtent Extent(const CandidateNode& node) const;
    // The walk's path of nodes, the current one last.
    const std::vector<const CandidateNode*>& Path() const { return path_; }
    SourceExtent Target() const { return target_; }
    std::size_t Places() const { return places_; }
    SentenceGraph& Graph() const { return graph_; }

private:
    void WalkNode(const CandidateNode& node);

    SentenceGraph& graph_;
    SourceExtent target_;
    std::size_t places_ = 0;
    std::vector<const CandidateNode*> path_;
    std::vector<bool> visited_;
};

// Fills every derivation's and node's list, children first, and then the sentence's.
void RunBaseScoring(SentenceGraph& graph);

} // namespace enja
