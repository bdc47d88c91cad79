/*
 * Keeps best-score lists in fixed-size records within raw blocks and combines them from children
 * to parents. Prepare sizes the blocks from the context's counter, so the counter must already
 * cover the sequence numbers used later. ScoreDerivation and the two merge methods read lower
 * lists as they stand, so those must be complete first. Higher scores are better, and a stored
 * list ends at its first kNoScore.
 */
#include "engine/enja/core/sentence/SentenceGraph.h"

#include "engine/enja/core/sentence/GraphWalker.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/core/shared/CoreExceptions.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace enja {
namespace {

std::size_t RoundUpTo4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

} // namespace

// Scores offered best first; a score goes after every entry at least as high, and one that
// would land beyond the width is refused.
class SentenceGraph::TopList {
public:
    explicit TopList(std::size_t width) : width_(width) {}

    bool Offer(double score, WORD backPointer)
    {
        std::size_t place = 0;
        while (place < entries_.size() && entries_[place].score >= score)
            ++place;
        if (place >= width_)
            return false;
        if (entries_.size() == width_)
            entries_.pop_back();
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place), {score, backPointer});
        return true;
    }
    // Writes the list and the end mark after it; the places beyond hold no score.
    template <class Write>
    void Store(Write write) const
    {
        for (std::size_t i = 0; i <= width_; ++i)
            write(i, i < entries_.size() ? static_cast<float>(entries_[i].score) : kNoScore,
                  i < entries_.size() ? entries_[i].backPointer : WORD(0));
    }

private:
    struct Entry {
        // Held in double so that sums of two floats are ranked before rounding; Store narrows them
        // to float.
        double score;
        WORD backPointer;
    };
    std::size_t width_;
    std::vector<Entry> entries_;
};

SourceExtent NodeExtent(const CandidateNode& node, const std::vector<SentenceWord>& words)
{
    // spanLength counts the words before the last one: lastWord 5 with spanLength 2 covers words 3
    // to 5. A spanLength above lastWord would index before the list.
    if (node.lastWord >= words.size() || node.spanLength > node.lastWord)
        return {};
    return {words[node.lastWord - node.spanLength].start, words[node.lastWord].end};
}

WORD PackBackPointer(std::size_t index, std::size_t rank)
{
    // The low five bits hold the rank, enough for the widest list's 19, and eleven remain for the
    // index: index 3 with rank 2 gives 98, while 2048 would shift out of the WORD.
    if (index >= 2048)
        throw HitLimitException();
    return static_cast<WORD>(index << 5 | rank);
}

// Zero would pass IsScore, so the sentence's list has to start filled with kNoScore to read as
// empty.
SentenceGraph::SentenceGraph(SentenceContext& context) : context_(context) { sentenceScores.fill(kNoScore); }

SentenceGraph::~SentenceGraph() = default;

void SentenceGraph::SetLayout(std::size_t width)
{
    width_ = std::clamp<std::size_t>(width, 1, kMaxWidth);
    // A record holds width + 1 back-pointers, width + 1 floats and, in its last two bytes, the
    // flags; the extra place is for the end mark. Width 5 puts the scores at byte 12 and makes the
    // record 40 bytes.
    scoreOffset_ = RoundUpTo4(2 * width_ + 2);
    recordSize_ = RoundUpTo4(scoreOffset_ + 4 * width_ + 5);
    recordsPerBlock_ = kBlockBytes / recordSize_;
    blockCount_ = static_cast<std::size_t>(context_.counter) / recordsPerBlock_ + 1;
}

void SentenceGraph::Prepare()
{
    if (context_.flags & SentenceContext::kBestOnly)
        return;
    SetLayout(context_.CandidatesPerNode());
    AllocateBlocks();
    RunBaseScoring(*this);
    prepared_ = true;
}

void SentenceGraph::AllocateBlocks()
{
    blocks_.clear();
    try {
        for (std::size_t i = 0; i < blockCount_; ++i) {
            if (i == kMaxBlocks)
                throw std::bad_alloc();
            blocks_.push_back(std::make_unique<std::byte[]>(kBlockBytes));
        }
    } catch (const std::bad_alloc&) {
        Narrow();
    }
}

// Keeps one block fewer than were allocated and takes the widest list that fits in them.
void SentenceGraph::Narrow()
{
    const std::size_t allocated = blocks_.size();
    if (allocated < 2)
        throw std::bad_alloc();
    blocks_.pop_back();
    const std::size_t from = width_;
    // Narrower lists shrink the record until the sequence numbers fit. With a counter of 1000 and
    // two blocks allocated at width 20, one block may stay: width 9 still needs two at 64 bytes a
    // record, width 8 fits at 60.
    for (std::size_t width = from - 1; width >= 2; --width) {
        SetLayout(width);
        if (blockCount_ <= allocated - 1) {
            blocks_.resize(blockCount_);
            return;
        }
    }
    throw std::bad_alloc();
}

std::byte* SentenceGraph::Record(int sequence) const
{
    const auto i = static_cast<std::size_t>(sequence);
    return blocks_.at(i / recordsPerBlock_).get() + (i % recordsPerBlock_) * recordSize_;
}

float SentenceGraph::Score(int sequence, std::size_t rank) const
{
    float score;
    std::memcpy(&score, Record(sequence) + scoreOffset_ + rank * sizeof(float), sizeof score);
    return score;
}

WORD SentenceGraph::BackPointer(int sequence, std::size_t rank) const
{
    WORD value;
    std::memcpy(&value, Record(sequence) + rank * sizeof(WORD), sizeof value);
    return value;
}

WORD SentenceGraph::Flags(int sequence) const
{
    WORD flags;
    std::memcpy(&flags, Record(sequence) + recordSize_ - sizeof(WORD), sizeof flags);
    return flags;
}

void SentenceGraph::SetScore(int sequence, std::size_t rank, float score)
{
    std::memcpy(Record(sequence) + scoreOffset_ + rank * sizeof(float), &score, sizeof score);
}

void SentenceGraph::SetBackPointer(int sequence, std::size_t rank, WORD backPointer)
{
    std::memcpy(Record(sequence) + rank * sizeof(WORD), &backPointer, sizeof backPointer);
}

void SentenceGraph::SetFlags(int sequence, WORD flags)
{
    std::memcpy(Record(sequence) + recordSize_ - sizeof(WORD), &flags, sizeof flags);
}

void SentenceGraph::ScoreDerivation(const DerivationScore& derivation)
{
    const int own = derivation.sequence;
    const CandidateNode* first = derivation.left ? derivation.left : derivation.right;
    const CandidateNode* second = derivation.left ? derivation.right : nullptr;
    if (first == nullptr) {
        for (std::size_t i = 0; i <= width_; ++i)
            SetScore(own, i, i == 0 ? derivation.score : kNoScore);
    } else {
        if (second != nullptr) {
            CombineChildScores(derivation);
        } else {
            // With a single child, rank i comes from the child's rank i, so no back-pointers are
            // written.
            for (std::size_t i = 0; i <= width_; ++i)
                SetScore(own, i, Score(first->sequence, i));
        }
        // Adding one constant keeps the order, and stopping at the first kNoScore leaves the end
        // mark as it is.
        for (std::size_t i = 0; i <= width_ && IsScore(Score(own, i)); ++i)
            SetScore(own, i, Score(own, i) + derivation.score);
    }
    SetFlags(own, Flags(own) & ~kRecompute);
}

void SentenceGraph::CombineChildScores(const DerivationScore& derivation)
{
    const int left = derivation.left->sequence;
    const int right = derivation.right->sequence;
    std::size_t rightBound = 0;
    while (rightBound < width_ && IsScore(Score(right, rightBound)))
        ++rightBound;
    TopList list(width_);
    for (std::size_t i = 0; i < width_ && IsScore(Score(left, i)); ++i) {
        for (std::size_t j = 0; j < rightBound; ++j) {
            // Both lists run downwards, so after a refusal neither later right ranks nor this rank
            // with a lower left score can get in, and the bound shrinks for good. At width 2, left
            // 5, 3 and right 4, 1 give 9 and 6; then 7 displaces 6, and 4 is refused.
            if (!list.Offer(static_cast<double>(Score(left, i)) + Score(right, j), static_cast<WORD>(j << 8 | i))) {
                rightBound = j;
                break;
            }
        }
    }
    list.Store([&](std::size_t i, float score, WORD backPointer) {
        SetScore(derivation.sequence, i, score);
        SetBackPointer(derivation.sequence, i, backPointer);
    });
}

void SentenceGraph::MergeAlternativeScores(const CandidateNode& node)
{
    TopList list(width_);
    std::size_t index = 0;
    for (const DerivationScore* d = node.scores; d != nullptr; d = d->next) {
        bool taken = false;
        for (std::size_t rank = 0; rank < width_ && IsScore(Score(d->sequence, rank)); ++rank)
            taken = list.Offer(Score(d->sequence, rank), PackBackPointer(index, rank)) || taken;
        // Only contributing derivations are numbered, so following a back-pointer means skipping
        // those flagged kContributedNothing. One whose scores are pushed out later keeps its
        // number and stays unflagged.
        if (taken)
            ++index;
        SetFlags(d->sequence, taken ? Flags(d->sequence) & ~kContributedNothing : Flags(d->sequence) | kContributedNothing);
    }
    list.Store([&](std::size_t i, float score, WORD backPointer) {
        SetScore(node.sequence, i, score);
        SetBackPointer(node.sequence, i, backPointer);
    });
}

void SentenceGraph::MergeSentenceScores(const std::vector<CandidateNode*>& heads)
{
    TopList list(width_);
    std::size_t index = 0;
    for (const CandidateNode* head : heads) {
        bool taken = false;
        for (std::size_t rank = 0; rank < width_ && IsScore(Score(head->sequence, rank)); ++rank)
            taken = list.Offer(Score(head->sequence, rank), PackBackPointer(index, rank)) || taken;
        if (taken)
            ++index;
        SetFlags(head->sequence, taken ? Flags(head->sequence) & ~kContributedNothing
                                       : Flags(head->sequence) | kContributedNothing);
    }
    sentenceScores.fill(kNoScore);
    list.Store([&](std::size_t i, float score, WORD backPointer) {
        sentenceScores[i] = score;
        // At width 20 the end mark falls at place 20, which only the score array has.
        if (i < kMaxWidth)
            sentenceBackPointers[i] = backPointer;
    });
}

// The assignment frees a tree held before with the function it came with, so root must not be the
// tree already kept.
void SentenceGraph::KeepTree(ParseNode* root, void (*free)(ParseNode*)) { tree_ = {root, TreeFree{free}}; }

} // namespace enja
