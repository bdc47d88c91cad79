// The forest evaluation: turns the packed chart into scored candidates. From the
// sentence-spanning items of category "S" it evaluates every item it reaches once: a leaf
// gives a candidate per admitted translation of its reading, a rule-built item one per
// combination of its children's candidates. Candidates that agree in reading, flags,
// balance and feature sets merge into one node with a list of derivations; in best-only
// mode a node keeps its best derivation (of equal ones, that whose content words' translations
// the dictionary lists first), and the lists are pruned with a beam that widens for short
// spans. Without a sentence analysis the fragment fallback chains the cheapest pieces of the
// sentence.
#pragma once

#include "engine/enja/core/parse/CandidateScorer.h"
#include "engine/enja/core/parse/DictionaryRanks.h"
#include "engine/enja/core/sentence/SentenceContext.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace enja {

class ForestEvaluator {
public:
    using NodeList = std::vector<CandidateNode*>;
    static constexpr std::size_t kBuckets = 4001;

    explicit ForestEvaluator(SentenceContext& context);
    ~ForestEvaluator();
    ForestEvaluator(const ForestEvaluator&) = delete;
    ForestEvaluator& operator=(const ForestEvaluator&) = delete;

    // The candidates of item index of the cell (length - 1, last word), evaluated once. An
    // item reached again while it is being evaluated contributes nothing.
    const NodeList& Evaluate(std::size_t length, std::size_t last, std::size_t index);
    // Fills the context's results from the "S" items of the whole-sentence cell, or from
    // the fragment fallback when there are none and the fallback option is on.
    void CollectSentenceResults();

    // In best-only mode, drops the derivations of the nodes of an item of the cell of
    // span length - 1 that score too far below the list's best (a dictionary leaf keeps
    // its own), and the nodes left without any; the beam is off for the whole sentence.
    void Prune(NodeList& list, std::size_t length);

    // The bucket of a candidate's signature.
    static std::size_t SignatureBucket(const CandidateFields& candidate);
    // Whether two candidates of one item are the same node.
    static bool SameCandidate(const CandidateFields& a, const CandidateFields& b);

private:
    struct Memo {
        bool inProgress = false;
        bool evaluated = false;
        NodeList nodes;
    };
    // The candidates of one item being evaluated with their buckets, ordered by bucket and
    // within a bucket newest first; a sorted array, which needs no allocation per bucket.
    struct TableEntry {
        std::size_t bucket;
        CandidateNode* node;
    };
    using Table = std::vector<TableEntry>;
    // The right runs whose outcomes are kept for the next left run; the later ones of a
    // very long list are worked out for each pair.
    static constexpr std::size_t kSharedRuns = 16;
    // The memo lists, tables and translations of an evaluation. The thread keeps the last
    // one between sentences, emptied but with its storage, so that a sentence's lists are
    // not allocated anew; one for a very long sentence is let go.
    struct Storage {
        // By cell index, then item index; a cell's list is made whole when the cell is first
        // reached in a sentence and keeps its size, so references into it stay valid.
        std::vector<std::vector<Memo>> memos;
        std::vector<char> made;
        std::vector<std::size_t> reached;
        // The translations of the leaf being evaluated.
        std::vector<Paraphrase_EX> leafTranslations;
        // The ranks of the translations of the sentence's leaves.
        DictionaryRanks ranks;
        std::vector<Table> spareTables;
        // By run of the right child list being combined (the children in a row that give
        // the selection program the same sets and vector), the selection outcome with the
        // left run numbered leftRun: a left run is numbered anew at each start, so an
        // outcome of another run never matches.
        struct SharedOutcome {
            std::uint64_t leftRun = 0;
            SelectionOutcome outcome;
        };
        std::array<SharedOutcome, kSharedRuns> sharedOutcomes{};
        std::uint64_t leftRun = 0;
    };
    static constexpr std::size_t kKeptCells = 2048;

    void EvaluateLeaf(const ChartDerivation& item, std::size_t length, std::size_t last, Table& table);
    // The dictionary rank of each translation of a leaf's reading, in the reading's order.
    ReadingRanks TranslationRanks(const CandidateFields& leaf);
    void EvaluateOneChild(const ChartDerivation& item, std::size_t length, std::size_t last, Table& table);
    void EvaluateTwoChildren(const ChartDerivation& item, std::size_t length, std::size_t last, Table& table);
    // The candidates of a rule-built item from its evaluated children, one per child or per
    // pair. Out of line: their copies of the candidate live only while the children are
    // scored, not in the frames of the evaluation's recursion, which a long sentence nests
    // deep.
    [[gnu::noinline]] void ScoreChildren(const ChartDerivation& item, std::size_t length, std::size_t last,
                                         const NodeList& children, Table& table);
    [[gnu::noinline]] void ScorePairs(const ChartDerivation& item, std::size_t length, std::size_t last,
                                      bool commaList, const NodeList& left, const NodeList& right, Table& table);
    CandidateFields FillCandidate(const ChartDerivation& item, std::size_t length, std::size_t last,
                                  bool commaList) const;
    // Scores a candidate of a rule, whose rule part and selection outcome are given, in a
    // copy of it made for the item's pairs, and adds it to the table.
    void AddScored(Table& table, CandidateFields& scored, CandidateNode* left, CandidateNode* right, WORD rule,
                   float rulePart, const SelectionOutcome& selection);
    // A cleared table, reusing the storage of one given back; the evaluation nests, so a
    // table per level is in use at once.
    Table TakeTable();
    void GiveBack(Table table);
    // The bucket of the last new leaf candidate of a reading, by its flags: the leaf
    // candidates of one reading differ but in their translation, which the signature
    // leaves out, and in their flags. Where the reading's translations are known to be
    // distinct, the nodes of a sequence from ownFrom on are the reading's own, which differ
    // from each new candidate in translation and need no comparing.
    struct LeafBucket {
        WORD flags = 0;
        std::size_t bucket = kBuckets;
        int ownFrom = std::numeric_limits<int>::max();
    };
    CandidateNode* FindOrAddCandidate(Table& table, const CandidateFields& candidate,
                                      LeafBucket* leafBucket = nullptr);
    void AddDerivation(CandidateNode& node, float score, CandidateNode* left, CandidateNode* right, WORD rule);
    NodeList FragmentResults();
    CandidateNode* GroupNode(std::size_t first, std::size_t pieceLength);
    CandidateNode* NewNode(DWORD category, WORD flags);
    Memo& MemoOf(std::size_t cellIndex, std::size_t index, std::size_t itemCount);

    static std::unique_ptr<Storage>& KeptStorage();

    SentenceContext& context_;
    CandidateScorer scorer_;
    std::unique_ptr<Storage> storage_;
};

} // namespace enja
