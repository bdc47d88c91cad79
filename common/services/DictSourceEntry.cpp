/*
 * Implements entries that share a reference-counted attribute block, and the conversion of entry
 * lists to and from flat records. Copying an entry copies its ranges but only adds a holder to the
 * block; a setter goes through Private, which separates the entry from other holders before the
 * write. Flattening gives each entry one shared record and stamps its index on its words, and
 * building uses that index to gather the words again. Sharing does not survive the round trip, as
 * each rebuilt entry gets its own block.
 */
#include "common/services/DictSourceEntry.h"

#include <utility>

namespace client {

// The attribute block with its count of sharing entries. The count is a plain integer:
// a list and the entries sharing blocks with it belong to one thread at a time.
struct DictSourceEntry::Block {
    DictSourceAttributes values;
    // Starts at 1 for the entry that creates the block, so a new block is stored directly and not
    // passed to Hold.
    int count = 1;
};

DictSourceEntry::Block* DictSourceEntry::NewBlock(const DictSourceAttributes& values)
{
    return new Block{values};
}

DictSourceEntry::DictSourceEntry(TextRange source, TextRange target, const DictSourceEntry& sharing)
    : DictSourceEntry(std::vector<TextRange>{source}, std::vector<TextRange>{target}, sharing)
{
}

DictSourceEntry::DictSourceEntry(TextRange source, TextRange target, std::uint32_t dictId, std::uint32_t dictWordLen,
                                 std::uint32_t srcPOS, std::uint32_t trgPOS)
    : DictSourceEntry(std::vector<TextRange>{source}, std::vector<TextRange>{target}, dictId, dictWordLen, srcPOS,
                      trgPOS)
{
}

DictSourceEntry::DictSourceEntry(std::vector<TextRange> sources, std::vector<TextRange> targets,
                                 const DictSourceEntry& sharing)
    : sources_(std::move(sources)), targets_(std::move(targets))
{
    // When `sharing` has no block, the new entry has none either.
    Hold(sharing.block_);
}

DictSourceEntry::DictSourceEntry(std::vector<TextRange> sources, std::vector<TextRange> targets,
                                 std::uint32_t dictId, std::uint32_t dictWordLen, std::uint32_t srcPOS,
                                 std::uint32_t trgPOS)
    : sources_(std::move(sources)), targets_(std::move(targets)),
      block_(NewBlock({dictId, dictWordLen, srcPOS, trgPOS}))
{
}

DictSourceEntry::DictSourceEntry(const DictSourceEntry& other) : sources_(other.sources_), targets_(other.targets_)
{
    Hold(other.block_);
}

DictSourceEntry& DictSourceEntry::operator=(const DictSourceEntry& other)
{
    // Without this test, self-assignment by a sole holder would delete the block in Release and
    // then hold the deleted one.
    if (this != &other) {
        sources_ = other.sources_;
        targets_ = other.targets_;
        Block* shared = other.block_;
        Release();
        Hold(shared);
    }
    return *this;
}

// The block changes hands with its count untouched. The moved-from entry has no block and reports
// kNoDictionaryId.
DictSourceEntry::DictSourceEntry(DictSourceEntry&& other) noexcept
    : sources_(std::move(other.sources_)), targets_(std::move(other.targets_)),
      block_(std::exchange(other.block_, nullptr))
{
}

DictSourceEntry& DictSourceEntry::operator=(DictSourceEntry&& other) noexcept
{
    if (this != &other) {
        sources_ = std::move(other.sources_);
        targets_ = std::move(other.targets_);
        // If both entries share one block with count 2, this lowers it to 1, which is right for
        // the single holder left after the exchange.
        Release();
        block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
}

DictSourceEntry::~DictSourceEntry() { Release(); }

// Overwrites block_ without releasing it, so the entry must hold no block when this is called.
void DictSourceEntry::Hold(Block* block)
{
    block_ = block;
    if (block_ != nullptr)
        ++block_->count;
}

// The last holder deletes the block. Clearing the pointer makes a second call harmless.
void DictSourceEntry::Release()
{
    if (block_ != nullptr && --block_->count == 0)
        delete block_;
    block_ = nullptr;
}

// Returns values that no other entry sees. With three holders, a setter on one leaves the old
// block with count 2 and gives this entry a copy with count 1.
DictSourceAttributes& DictSourceEntry::Private()
{
    if (block_ == nullptr) {
        // The new block is all zeros, so setting just a part of speech changes the reported
        // dictionary id from 99999 to 0.
        block_ = NewBlock({});
    } else if (block_->count != 1) {
        // Copied before the count is lowered, so a failed allocation leaves the sharing intact.
        Block* copy = NewBlock(block_->values);
        --block_->count;
        block_ = copy;
    }
    return block_->values;
}

std::uint32_t DictSourceEntry::GetDictID() const { return block_ != nullptr ? block_->values.dictId : kNoDictionaryId; }
std::uint32_t DictSourceEntry::GetDictWordLen() const { return block_ != nullptr ? block_->values.dictWordLen : 0; }
std::uint32_t DictSourceEntry::GetSrcPOS() const { return block_ != nullptr ? block_->values.srcPOS : 0; }
std::uint32_t DictSourceEntry::GetTrgPOS() const { return block_ != nullptr ? block_->values.trgPOS : 0; }

void DictSourceEntry::SetDictID(std::uint32_t value) { Private().dictId = value; }
void DictSourceEntry::SetDictWordLen(std::uint32_t value) { Private().dictWordLen = value; }
void DictSourceEntry::SetSrcPOS(std::uint32_t value) { Private().srcPOS = value; }
void DictSourceEntry::SetTrgPOS(std::uint32_t value) { Private().trgPOS = value; }

FlatDictSources FlattenDictSourceEntries(const std::vector<DictSourceEntry>& entries)
{
    FlatDictSources flat;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const DictSourceEntry& entry = entries[k];
        const auto which = static_cast<std::uint32_t>(k);
        // An entry without a block is written with id 0, not the 99999 that GetDictID would
        // report.
        flat.shared.push_back({entry.HasAttributes() ? entry.GetDictID() : 0, entry.GetDictWordLen()});
        // Each range becomes a word of its own that repeats the entry's part of speech, so an
        // entry with two source ranges adds two words with the same `which`.
        for (const TextRange& range : entry.SourceRanges())
            flat.sourceWords.push_back({range.start, range.length, entry.GetSrcPOS(), which});
        for (const TextRange& range : entry.TargetRanges())
            flat.targetWords.push_back({range.start, range.length, entry.GetTrgPOS(), which});
    }
    return flat;
}

namespace {

// Each word's range added to the entry it names, in word order; the entry's part of speech
// on that side becomes the last such word's.
void DistributeWords(const std::vector<DictSourceWord>& words, std::vector<std::vector<TextRange>>& ranges,
                     std::vector<std::uint32_t>& partsOfSpeech)
{
    for (const DictSourceWord& word : words) {
        // With two shared entries the valid indexes are 0 and 1; a word naming 2 would write past
        // the vectors.
        if (word.whichSharedWordEntry >= ranges.size())
            continue;
        ranges[word.whichSharedWordEntry].push_back({word.start, word.length});
        partsOfSpeech[word.whichSharedWordEntry] = word.partOfSpeech;
    }
}

} // namespace

std::vector<DictSourceEntry> BuildDictSourceEntries(const std::vector<SharedWordEntry>& shared,
                                                    const std::vector<DictSourceWord>& sourceWords,
                                                    const std::vector<DictSourceWord>& targetWords)
{
    // One slot per shared entry in each vector, so index k means the same entry in all of them.
    // Source words (start 0, length 3, part of speech 5) and (4, 2, 7), both naming entry 0, give
    // it the ranges 0+3 and 4+2 and the part of speech 7.
    std::vector<std::vector<TextRange>> sources(shared.size());
    std::vector<std::vector<TextRange>> targets(shared.size());
    std::vector<std::uint32_t> srcPOS(shared.size(), 0);
    std::vector<std::uint32_t> trgPOS(shared.size(), 0);
    DistributeWords(sourceWords, sources, srcPOS);
    DistributeWords(targetWords, targets, trgPOS);
    std::vector<DictSourceEntry> entries;
    entries.reserve(shared.size());
    // A shared entry that no word names still becomes an entry, with empty ranges, so the
    // positions in the result match those in `shared`.
    for (std::size_t k = 0; k < shared.size(); ++k)
        entries.emplace_back(std::move(sources[k]), std::move(targets[k]), shared[k].dictId, shared[k].dictWordLen,
                             srcPOS[k], trgPOS[k]);
    return entries;
}

} // namespace client
