#include "engine/enja/core/AlternateFinder.h"

#include "engine/enja/core/TransferStages.h"
#include "engine/enja/core/sentence/GraphWalker.h"

#include <algorithm>

namespace enja {
namespace {

bool HasBestScore(const SentenceGraph& graph, const DerivationScore& derivation)
{
    return IsScore(graph.Score(derivation.sequence, 0));
}

bool Contains(SourceExtent outer, SourceExtent inner) { return outer.start <= inner.start && inner.end <= outer.end; }

// A place without a score ranks below every place with one.
bool Higher(float score, float than) { return IsScore(score) && (!IsScore(than) || score > than); }

} // namespace

// Finds the extents that show two readings: a node of the target's extent with two
// scores, or two nodes of one extent around the target.
class GetExtentsGraphWalker : public GraphWalker {
public:
    GetExtentsGraphWalker(SentenceGraph& graph, AlternateFinder& finder) : GraphWalker(graph), finder_(finder) {}

protected:
    bool Visit(int relation, const CandidateNode& node, const DerivationScore* derivation, int event) override
    {
        switch (event) {
        case kEnter:
            if (relation == kContainsScored)
                return false;
            if (relation == kEqual)
                RecordReadings(node);
            return true;
        case kBeforeDerivation:
            return !HasBestScore(Graph(), *derivation);
        case kLeave: {
            const auto& path = Path();
            if (path.size() < 2 || Extent(*path[path.size() - 2]) != Extent(node))
                RecordReadings(node);
            return false;
        }
        default:
            return false;
        }
    }

private:
    void RecordReadings(const CandidateNode& node)
    {
        for (int reading = 1; reading <= 2 && IsScore(Graph().Score(node.sequence, reading - 1)); ++reading)
            finder_.RecordExtent(node, reading, Target());
    }

    AlternateFinder& finder_;
};

// Offers the readings of the nodes of the target's extent to the finder's best list.
class GetBestTopScoresGraphWalker : public GraphWalker {
public:
    GetBestTopScoresGraphWalker(SentenceGraph& graph, AlternateFinder& finder) : GraphWalker(graph), finder_(finder)
    {
    }

protected:
    bool Visit(int relation, const CandidateNode& node, const DerivationScore* derivation, int event) override
    {
        if (event == kBeforeDerivation)
            return !HasBestScore(Graph(), *derivation);
        if (event != kEnter || relation == kContainsScored)
            return false;
        if (relation == kEqual) {
            const SentenceGraph& graph = Graph();
            for (std::size_t rank = 0; rank < graph.Width() && IsScore(graph.Score(node.sequence, rank)); ++rank)
                if (!finder_.Offer(node, graph.Score(node.sequence, rank), graph.BackPointer(node.sequence, rank)))
                    break;
        }
        return true;
    }

private:
    AlternateFinder& finder_;
};

// Rescores the graph with the selected constituent held to each of its best readings in
// turn: place i of every list around the constituent is the best analysis in which the
// constituent takes best-list entry i.
class PinnableScoreGraphWalker : public GraphWalker {
public:
    PinnableScoreGraphWalker(SentenceGraph& graph, AlternateFinder& finder) : GraphWalker(graph), finder_(finder) {}

protected:
    bool Visit(int relation, const CandidateNode& node, const DerivationScore* derivation, int event) override
    {
        switch (event) {
        case kEnter:
            return Enter(relation, node);
        case kAfterDerivation:
            ScoreDerivation(relation, *derivation);
            return false;
        case kLeave:
            MergeDerivations(node);
            return false;
        default:
            return false;
        }
    }

private:
    bool Enter(int relation, const CandidateNode& node)
    {
        SentenceGraph& graph = Graph();
        if (relation != kContainsScored && relation != kContainsUnscored && relation != kEqual)
            return true;
        for (std::size_t i = 0; i < Places(); ++i)
            graph.SetScore(node.sequence, i, kNoScore);
        graph.SetFlags(node.sequence, graph.Flags(node.sequence) | SentenceGraph::kRecompute);
        if (relation != kEqual)
            return false;
        const auto& best = finder_.BestList();
        for (std::size_t i = 0; i < best.size(); ++i) {
            if (best[i].node == &node) {
                graph.SetScore(node.sequence, i, best[i].score);
                graph.SetBackPointer(node.sequence, i, best[i].backPointer);
            }
        }
        return true;
    }

    void ScoreDerivation(int relation, const DerivationScore& derivation)
    {
        SentenceGraph& graph = Graph();
        const int own = derivation.sequence;
        for (std::size_t i = 0; i < Places(); ++i)
            graph.SetScore(own, i, kNoScore);
        const CandidateNode* first = derivation.left ? derivation.left : derivation.right;
        const CandidateNode* second = derivation.left ? derivation.right : nullptr;
        if (first != nullptr && relation != kContainsUnscored) {
            if (second != nullptr)
                PinOneOfTwo(derivation, *first, *second);
            else
                for (std::size_t i = 0; i < Places(); ++i)
                    graph.SetScore(own, i, graph.Score(first->sequence, i));
            for (std::size_t i = 0; i < Places(); ++i)
                if (IsScore(graph.Score(own, i)))
                    graph.SetScore(own, i, graph.Score(own, i) + derivation.score);
        }
        graph.SetFlags(own, graph.Flags(own) | SentenceGraph::kRecompute);
    }

    // The child that holds the selection takes each place, the other its best reading.
    void PinOneOfTwo(const DerivationScore& derivation, const CandidateNode& first, const CandidateNode& second)
    {
        SentenceGraph& graph = Graph();
        const bool inFirst = Contains(Extent(first), Target());
        const bool inSecond = Contains(Extent(second), Target());
        if (inFirst == inSecond)
            return;
        const CandidateNode& pinned = inFirst ? first : second;
        const float other = graph.Score((inFirst ? second : first).sequence, 0);
        if (!IsScore(other))
            return;
        for (std::size_t i = 0; i < Places(); ++i) {
            const float score = graph.Score(pinned.sequence, i);
            if (!IsScore(score))
                continue;
            graph.SetScore(derivation.sequence, i, score + other);
            graph.SetBackPointer(derivation.sequence, i, static_cast<WORD>(inFirst ? i : i << 8));
        }
    }

    void MergeDerivations(const CandidateNode& node)
    {
        SentenceGraph& graph = Graph();
        std::size_t index = 0;
        for (const DerivationScore* d = node.scores; d != nullptr; d = d->next) {
            bool taken = false;
            for (std::size_t i = 0; i < Places(); ++i) {
                const float score = graph.Score(d->sequence, i);
                const float held = graph.Score(node.sequence, i);
                if (IsScore(score) && (!IsScore(held) || held < score)) {
                    graph.SetScore(node.sequence, i, score);
                    graph.SetBackPointer(node.sequence, i, PackBackPointer(index, i));
                    taken = true;
                }
            }
            if (taken)
                ++index;
            graph.SetFlags(d->sequence, taken ? graph.Flags(d->sequence) & ~SentenceGraph::kContributedNothing
                                              : graph.Flags(d->sequence) | SentenceGraph::kContributedNothing);
        }
    }

    AlternateFinder& finder_;
};

int AlternateFinder::FindSelection(WORD start, WORD end)
{
    found_ = false;
    const std::vector<SentenceWord>& words = context_.words;
    if (!words.empty()) {
        const WORD low = words.front().start;
        const WORD high = words.back().end;
        start = std::min(std::max(start, low), high);
        end = std::min(std::max(end, low), high);
    }
    const SourceExtent target{start, end};
    candidates_.clear();
    GetExtentsGraphWalker walker(context_.graph, *this);
    walker.Walk(context_.results, target, best_.size());
    candidates_ = {};
    if (!found_)
        return kNoConstituent;
    SentenceGraph& graph = context_.graph;
    graph.selected = chosen_;
    graph.selectionValid = true;
    if (graph.Tree() != nullptr)
        MarkSelectedNode(*graph.Tree(), context_);
    return 0;
}

// An extent is chosen once it shows its second reading, unless a chosen one is as good.
void AlternateFinder::RecordExtent(const CandidateNode& node, int reading, SourceExtent target)
{
    const SourceExtent extent = NodeExtent(node, context_.words);
    if (found_ && !Better(extent, target))
        return;
    if (reading == 2 || std::find(candidates_.begin(), candidates_.end(), extent) != candidates_.end()) {
        chosen_ = extent;
        found_ = true;
        return;
    }
    candidates_.push_back(extent);
}

// Tighter than the chosen extent, or as tight and overhanging the target less.
bool AlternateFinder::Better(SourceExtent extent, SourceExtent target) const
{
    const int tighter = (int(extent.start) - chosen_.start) + (int(chosen_.end) - extent.end);
    if (tighter != 0)
        return tighter > 0;
    const auto overhang = [&](SourceExtent e) {
        return std::max(int(target.start) - int(e.start), int(e.end) - int(target.end));
    };
    return overhang(extent) < overhang(chosen_);
}

bool AlternateFinder::Offer(const CandidateNode& node, float score, WORD backPointer)
{
    const std::size_t width = context_.graph.Width();
    if (best_.size() >= width && score <= best_.back().score)
        return false;
    const auto place = std::find_if(best_.begin(), best_.end(), [&](const Reading& r) { return r.score < score; });
    best_.insert(place, {&node, score, backPointer});
    if (best_.size() > width)
        best_.pop_back();
    return true;
}

std::size_t AlternateFinder::GetAlternates()
{
    SentenceGraph& graph = context_.graph;
    best_.clear();
    GetBestTopScoresGraphWalker best(graph, *this);
    best.Walk(context_.results, graph.selected, best_.size());
    PinnableScoreGraphWalker pinnable(graph, *this);
    pinnable.Walk(context_.results, graph.selected, best_.size());
    RankSentenceList();
    graph.count = best_.size();
    return best_.size();
}

// Place i of the sentence's list: the best head node's place i; then the places sorted best
// first (a place without an analysis last), each keeping its reading of the constituent.
void AlternateFinder::RankSentenceList()
{
    SentenceGraph& graph = context_.graph;
    const std::size_t n = best_.size();
    for (std::size_t i = 0; i <= n; ++i) {
        graph.sentenceScores[i] = kNoScore;
        graph.pinIndex[i] = static_cast<WORD>(i);
    }
    std::size_t index = 0;
    for (const CandidateNode* head : context_.results) {
        bool taken = false;
        for (std::size_t i = 0; i < n; ++i) {
            const float score = graph.Score(head->sequence, i);
            if (IsScore(score) && (!IsScore(graph.sentenceScores[i]) || graph.sentenceScores[i] < score)) {
                graph.sentenceScores[i] = score;
                graph.sentenceBackPointers[i] = PackBackPointer(index, i);
                taken = true;
            }
        }
        if (taken)
            ++index;
        graph.SetFlags(head->sequence, taken ? graph.Flags(head->sequence) & ~SentenceGraph::kContributedNothing
                                             : graph.Flags(head->sequence) | SentenceGraph::kContributedNothing);
    }
    for (std::size_t p = 0; p + 1 < n; ++p) {
        std::size_t top = p;
        for (std::size_t q = p + 1; q < n; ++q)
            if (Higher(graph.sentenceScores[q], graph.sentenceScores[top]))
                top = q;
        if (top != p) {
            std::swap(graph.sentenceScores[p], graph.sentenceScores[top]);
            std::swap(graph.sentenceBackPointers[p], graph.sentenceBackPointers[top]);
            std::swap(graph.pinIndex[p], graph.pinIndex[top]);
        }
    }
}

void AlternateFinder::SelectAlternate(std::size_t index)
{
    SentenceGraph& graph = context_.graph;
    graph.FreeTree();
    graph.marked = false;
    graph.chosenAlternate = index;
}

} // namespace enja
