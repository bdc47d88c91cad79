// The scored graph of a sentence's analyses: every candidate node and every derivation of
// the forest evaluation gets a record, found by its sequence number, with its best scores
// (a top list of the width the context asks for) and where each came from, and the
// sentence keeps its own top list over its analyses. Records live in blocks of 64000
// bytes; when memory is short the lists are narrowed rather than the sentence refused.
// The graph also keeps what the alternate selection chose and the parse tree built from
// it, which stays between the alternates of one sentence.
#pragma once

#include "engine/enja/core/sentence/CandidateNode.h"
#include "engine/enja/core/sentence/SentenceWord.h"
#include "platform/base/Types.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace enja {

class ParseNode;
class SentenceContext;

// A byte range of the sentence's narrow text.
struct SourceExtent {
    static constexpr WORD kUnset = 0xFFFF;
    WORD start = kUnset;
    WORD end = kUnset;
    friend bool operator==(const SourceExtent&, const SourceExtent&) = default;
};

// The source extent of a candidate's words: from the start of its first word to the end of
// its last; unset when the span lies outside the word list.
SourceExtent NodeExtent(const CandidateNode& node, const std::vector<SentenceWord>& words);

// A list score that stands for none, and the test for a score.
inline constexpr float kNoScore = 1e30f;
inline bool IsScore(float score) { return score <= 1e29f; }

// A node list's back-pointer: the position of the derivation among those that contributed
// to the list, and the rank of the score in that derivation's list. Throws
// HitLimitException for a position of 2048 or more.
WORD PackBackPointer(std::size_t index, std::size_t rank);

class SentenceGraph {
public:
    static constexpr std::size_t kBlockBytes = 64000;
    static constexpr std::size_t kMaxBlocks = 800;
    // The sentence's own top list has room for this many entries.
    static constexpr std::size_t kMaxWidth = 20;
    // Record flag bits: the list is to be computed again; the derivation (or head node)
    // contributed nothing to the list above it.
    static constexpr WORD kRecompute = 0x01;
    static constexpr WORD kContributedNothing = 0x02;

    explicit SentenceGraph(SentenceContext& context);
    ~SentenceGraph();
    SentenceGraph(const SentenceGraph&) = delete;
    SentenceGraph& operator=(const SentenceGraph&) = delete;

    // The record layout of a width (capped at kMaxWidth) over the context's sequence
    // numbers.
    void SetLayout(std::size_t width);
    std::size_t Width() const { return width_; }
    std::size_t RecordSize() const { return recordSize_; }
    std::size_t ScoreOffset() const { return scoreOffset_; }
    std::size_t RecordsPerBlock() const { return recordsPerBlock_; }
    std::size_t BlockCount() const { return blockCount_; }
    std::size_t BlocksHeld() const { return blocks_.size(); }

    // Nothing for a best-only context; otherwise allocates the records at the context's
    // candidates-per-node width (narrowed when memory or the block limit runs out; a
    // failure to fit even width 2 throws std::bad_alloc) and scores the graph.
    void Prepare();
    bool Prepared() const { return prepared_; }

    float Score(int sequence, std::size_t rank) const;
    WORD BackPointer(int sequence, std::size_t rank) const;
    WORD Flags(int sequence) const;
    void SetScore(int sequence, std::size_t rank, float score);
    void SetBackPointer(int sequence, std::size_t rank, WORD backPointer);
    void SetFlags(int sequence, WORD flags);

    // The list of a derivation from its children's lists and its own score.
    void ScoreDerivation(const DerivationScore& derivation);
    // The best sums of two children's lists, with (right rank << 8) | left rank.
    void CombineChildScores(const DerivationScore& derivation);
    // A node's list from its derivations' lists.
    void MergeAlternativeScores(const CandidateNode& node);
    // The sentence's list from its analyses' lists.
    void MergeSentenceScores(const std::vector<CandidateNode*>& heads);

    // The sentence's top list: kMaxWidth back-pointers and kMaxWidth + 1 scores.
    std::array<WORD, kMaxWidth> sentenceBackPointers{};
    std::array<float, kMaxWidth + 1> sentenceScores{};
    // What the alternate selection set: the selected constituent's extent, the parse tree
    // node found with it and that node's output range, the alternate the next tree is built
    // for, the number of alternates, and for each place of the sentence's list the reading
    // of the constituent it was rescored with.
    bool selectionValid = false;
    SourceExtent selected;
    bool marked = false;
    SourceExtent markedOutput;
    std::size_t chosenAlternate = 0;
    std::size_t count = 0;
    std::array<WORD, kMaxWidth + 1> pinIndex{};

    // The parse tree kept for the next alternate, freed by the function it was kept with.
    ParseNode* Tree() const { return tree_.get(); }
    void KeepTree(ParseNode* root, void (*free)(ParseNode*));
    void FreeTree() { tree_.reset(); }

    SentenceContext& Context() const { return context_; }

private:
    struct TreeFree {
        void (*free)(ParseNode*);
        void operator()(ParseNode* root) const { free(root); }
    };
    // Allocates the blocks of the layout, narrowing it when they do not all fit.
    void AllocateBlocks();
    void Narrow();
    std::byte* Record(int sequence) const;
    // The list being built: up to Width() scores, best first.
    class TopList;

    SentenceContext& context_;
    std::size_t width_ = 0;
    std::size_t recordSize_ = 0;
    std::size_t scoreOffset_ = 0;
    std::size_t recordsPerBlock_ = 0;
    std::size_t blockCount_ = 0;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    bool prepared_ = false;
    std::unique_ptr<ParseNode, TreeFree> tree_;
};

} // namespace enja
