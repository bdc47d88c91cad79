// The bottom-up chart parse of one English sentence over its reading chart: for every
// span of words, shortest first, it enters the span's dictionary readings, combines the
// constituents of two adjacent shorter spans by the two-child rules, prunes by score,
// closes the result under the one-child rules and packs the span's cell for the forest
// evaluation. Island spans (a user's part-of-speech setting) are parsed first on their own
// and then used only as a whole. A sentence to be analysed in fragments is instead covered
// left to right by the longest spans that hold a reading.
#pragma once

#include "engine/enja/core/parse/CandidateScorer.h"
#include "engine/enja/core/parse/ChartWorkingStore.h"
#include "engine/enja/core/sentence/SentenceContext.h"

#include <mutex>
#include <vector>

namespace enja {

class PercolationMemo;

// The chart lock: one cell of one sentence is parsed at a time in the process.
std::mutex& ChartLock();

class ChartParser {
public:
    // Cell word flags the parse reads and sets: an island (a span with a part-of-speech
    // setting of its own), and a cell closed to larger spans.
    static constexpr BYTE kIsland = ChartCell::kSetting;
    static constexpr BYTE kClosed = 0x40;
    // Cell reading flag: the cell's constituents were held to its setting.
    static constexpr BYTE kHeldToSetting = 0x01;

    // Result codes of Run: analysed; no usable analysis; a partial analysis (fragments, or a
    // limit reached).
    static constexpr int kAnalysed = 0;
    static constexpr int kNoAnalysis = 61;
    static constexpr int kPartial = 62;

    explicit ChartParser(SentenceContext& context);
    ChartParser(const ChartParser&) = delete;
    ChartParser& operator=(const ChartParser&) = delete;

    // Analyses the sentence: splits a long one, parses the chart (or, for a sentence to be
    // analysed in fragments, keeps its longest readings) and evaluates the candidates into
    // the context's results. A limit reached on the way gives a partial analysis.
    int Run();

    // Parses every island span on its own, then the whole sentence. Throws
    // HitLimitException when a cell goes past a limit of the chart store.
    void ParseAllSpans();
    // Keeps, from the first word on, the best reading of the longest span that has one and
    // goes on after it; every other cell is emptied. Sets the fragments-segmented flag.
    void SegmentByLongestLeaves();

private:
    struct Span {
        std::size_t length; // less one
        std::size_t last;
    };
    // The two-child rules of one right-key list entry and the key-index runs of their
    // children, with where those runs start in their packed cells.
    struct RuleRun {
        std::size_t first;
        std::size_t count;
        const ChartKeyRecord& left;
        const ChartKeyRecord& right;
        std::size_t leftOffset;
        std::size_t rightOffset;
    };
    static constexpr std::size_t kNoLeaf = static_cast<std::size_t>(-1);

    void ProcessSpan(Span span);
    void ProcessCell(Span span);
    void AddLeafEntries(ChartCell& cell, Span span);
    void AddLeaf(SHORT readingIndex, const ChartItem& leaf);
    void CombineCells(const ChartCell& left, const ChartCell& right, Span span, std::size_t split);
    void ApplyTwoChildRules(const RuleRun& run, const ChartCell& leftCell, const ChartCell& rightCell, Span span,
                            std::size_t split);
    void UnaryClosure();
    void CloseEntry(std::size_t frame);
    void ApplyOneChildRule(const AnalysisRuleRecord& rule, WORD ruleNumber, std::size_t frame);
    void FollowInsertion();
    bool EnforceForcedKind(Span span);
    static void SuppressPinnedAlternatives(ChartCell& cell);
    static void SuppressBuiltOn(std::span<ChartDerivation> packed, std::size_t from, bool pinnedMarked);
    std::size_t BestLeaf(const ChartCell& cell, Span span) const;
    void KeepOnlyLeaf(ChartCell& cell, std::size_t leaf, Span span);
    float LeafScore(const Reading& reading, Span span) const;

    SentenceContext& context_;
    CandidateScorer scorer_;
    ChartNodePool pool_;
    ChartWorkingStore store_{pool_};
    ChartCell* cell_ = nullptr;
    // The thread's percolation memo, looked up once for each cell.
    PercolationMemo* memo_ = nullptr;
    bool scoring_ = false;
    // The leaves of the cell being entered, kept for the next cell's so that entering
    // them allocates no list of its own.
    std::vector<ChartItem> leaves_;
    // The closure's cursors: the outer walk first, then the entries it went back to.
    std::vector<ChartPosition> closure_;
};

} // namespace enja
