// The alternates of a selected part of one sentence: finds the constituent of the scored
// graph that matches the selection (the tightest extent that shows two readings), collects
// its best readings, and rescores the whole sentence once for each of them with the
// constituent held to it, so that place k of the sentence's list is the best analysis in
// which the constituent takes its k-th reading. The parse tree construction then builds
// the alternate chosen with SelectAlternate.
#pragma once

#include "engine/enja/core/sentence/SentenceContext.h"

#include <cstddef>
#include <vector>

namespace enja {

class AlternateFinder {
public:
    // FindSelection's answer when no constituent matches.
    static constexpr int kNoConstituent = 101;

    // The context's graph must have been prepared.
    explicit AlternateFinder(SentenceContext& context) : context_(context) {}

    // The selection as byte positions of the sentence's narrow text, clamped to its words.
    // 0 when a constituent was chosen (the graph then holds its extent, and a kept tree has
    // the node of it marked), else kNoConstituent.
    int FindSelection(WORD start, WORD end);
    // Ranks the alternates of the chosen constituent into the sentence's list; gives their
    // number.
    std::size_t GetAlternates();
    // Frees the kept tree and names the alternate the next tree is built for.
    void SelectAlternate(std::size_t index);

    // One reading of the selected constituent: its node, score and back-pointer.
    struct Reading {
        const CandidateNode* node;
        float score;
        WORD backPointer;
    };
    const std::vector<Reading>& BestList() const { return best_; }

private:
    friend class GetExtentsGraphWalker;
    friend class GetBestTopScoresGraphWalker;
    friend class PinnableScoreGraphWalker;

    void RecordExtent(const CandidateNode& node, int reading, SourceExtent target);
    bool Better(SourceExtent extent, SourceExtent target) const;
    // Inserts the reading after every one at least as good; false when the list is full
    // of better ones.
    bool Offer(const CandidateNode& node, float score, WORD backPointer);
    void RankSentenceList();

    SentenceContext& context_;
    std::vector<SourceExtent> candidates_;
    SourceExtent chosen_;
    bool found_ = false;
    std::vector<Reading> best_;
};

} // namespace enja
