// The word alignment of one translated sentence: each DictSourceEntry says which ranges of
// the source and of the translation one dictionary word produced, with the dictionary and
// the parts of speech. Entries copied from one another share their attribute block until
// one of them changes it. Also the flattened form in which the lists cross to and from an
// engine: shared entries and the words of each side that name them.
#pragma once

#include "common/services/TextOffsetAdjuster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace client {

// The dictionary id of a word that no dictionary supplied.
inline constexpr std::uint32_t kNoDictionaryId = 99999;

struct DictSourceAttributes {
    std::uint32_t dictId = 0;
    std::uint32_t dictWordLen = 0;
    std::uint32_t srcPOS = 0;
    std::uint32_t trgPOS = 0;
};

class DictSourceEntry {
public:
    DictSourceEntry(TextRange source, TextRange target, const DictSourceEntry& sharing);
    DictSourceEntry(TextRange source, TextRange target, std::uint32_t dictId, std::uint32_t dictWordLen,
                    std::uint32_t srcPOS, std::uint32_t trgPOS);
    DictSourceEntry(std::vector<TextRange> sources, std::vector<TextRange> targets, const DictSourceEntry& sharing);
    DictSourceEntry(std::vector<TextRange> sources, std::vector<TextRange> targets, std::uint32_t dictId,
                    std::uint32_t dictWordLen, std::uint32_t srcPOS, std::uint32_t trgPOS);
    // An entry with no ranges and no attribute block.
    DictSourceEntry() = default;
    DictSourceEntry(const DictSourceEntry& other);
    DictSourceEntry& operator=(const DictSourceEntry& other);
    DictSourceEntry(DictSourceEntry&& other) noexcept;
    DictSourceEntry& operator=(DictSourceEntry&& other) noexcept;
    ~DictSourceEntry();

    std::vector<TextRange>& SourceRanges() { return sources_; }
    const std::vector<TextRange>& SourceRanges() const { return sources_; }
    std::vector<TextRange>& TargetRanges() { return targets_; }
    const std::vector<TextRange>& TargetRanges() const { return targets_; }

    // The block's values; without a block, kNoDictionaryId and zeros.
    std::uint32_t GetDictID() const;
    std::uint32_t GetDictWordLen() const;
    std::uint32_t GetSrcPOS() const;
    std::uint32_t GetTrgPOS() const;
    // Each setter first gives the entry a block of its own: a copy of a shared block, or a
    // new one of zeros when it had none.
    void SetDictID(std::uint32_t value);
    void SetDictWordLen(std::uint32_t value);
    void SetSrcPOS(std::uint32_t value);
    void SetTrgPOS(std::uint32_t value);

    bool HasAttributes() const { return block_ != nullptr; }
    bool SharesAttributesWith(const DictSourceEntry& other) const { return block_ != nullptr && block_ == other.block_; }

private:
    struct Block;
    static Block* NewBlock(const DictSourceAttributes& values);
    void Hold(Block* block);
    void Release();
    DictSourceAttributes& Private();

    std::vector<TextRange> sources_;
    std::vector<TextRange> targets_;
    Block* block_ = nullptr;
};

// One shared entry of the flattened form.
struct SharedWordEntry {
    std::uint32_t dictId = 0;
    std::uint32_t dictWordLen = 0;
    friend bool operator==(const SharedWordEntry&, const SharedWordEntry&) = default;
};

// One range of one side of the flattened form, naming its shared entry by index.
struct DictSourceWord {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    std::uint32_t partOfSpeech = 0;
    std::uint32_t whichSharedWordEntry = 0;
    friend bool operator==(const DictSourceWord&, const DictSourceWord&) = default;
};

struct FlatDictSources {
    std::vector<SharedWordEntry> shared;
    std::vector<DictSourceWord> sourceWords;
    std::vector<DictSourceWord> targetWords;
};

FlatDictSources FlattenDictSourceEntries(const std::vector<DictSourceEntry>& entries);

// One entry per shared entry, in order, with the ranges of the words that name it; a
// word naming no shared entry is dropped. An entry's part of speech on a side is that of
// the last word naming it there, or 0 when none does.
std::vector<DictSourceEntry> BuildDictSourceEntries(const std::vector<SharedWordEntry>& shared,
                                                    const std::vector<DictSourceWord>& sourceWords,
                                                    const std::vector<DictSourceWord>& targetWords);

// One sentence's data as the translation document moves it whole.
struct SentenceContents {
    std::u16string source;
    std::u16string translation;
    std::vector<DictSourceEntry> dictSources;
    std::vector<POSSettingEntry> posSettings;
};

} // namespace client
