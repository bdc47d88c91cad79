// The reading chart of one sentence: a triangular array of cells, one per span of
// consecutive words, each holding the items that cover exactly that span. The lexical
// analysis fills it with leaf items that name dictionary readings of the span; the chart
// parse adds the items it derives. The cell of the span that ends at word e and has s
// further words before it has the index e(e+1)/2 + s.
#pragma once

#include "engine/enja/core/sentence/FeatureVector.h"
#include "engine/enja/core/sentence/SentenceWord.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace enja {

// One item of a cell: a leaf that names a reading, or a derivation the chart parse made.
struct ChartItem {
    static constexpr BYTE kLeafKind = 254;
    // Flag bits of a leaf: the reading's mark bit, a reading of class 1 or 4, a reading of
    // class 2 or 5 whose class is switched on.
    static constexpr BYTE kMarkBit = 0x04;
    static constexpr BYTE kClassOneOrFour = 0x10;
    static constexpr BYTE kFixedClass = 0x80;

    WORD category = 0;
    WORD vectorOffset = 0;
    BYTE flags = 0;
    BYTE kind = 0;
    SHORT index = 0; // of a leaf: its reading in the chart's reading table
    WORD first = 0;
    WORD second = 0;
    float score = 0;
};
// The chart parse's name of the same record.
using ChartDerivation = ChartItem;
static_assert(sizeof(ChartItem) == 16);

// One run of packed derivations of the same key in a finished cell: the key, the run's
// length, the offset of the union of its vectors and its flags (bit 0: active). The index
// ends with the key 0xFFFF.
struct ChartKeyRecord {
    static constexpr WORD kEnd = 0xFFFF;
    static constexpr BYTE kActive = 0x01;
    WORD key = 0;
    WORD count = 0;
    WORD unionVector = 0;
    BYTE flags = 0;
    BYTE spare = 0;
};

class ChartCell {
public:
    // Word flags: the word begins with a capital, carries a capital in a lower-case
    // context, was found capitalised, was found in lower case; a capital-run reading; a
    // part-of-speech setting covers exactly the span; the span lies inside hyphen runs
    // that do not overlap.
    static constexpr BYTE kCapitalWord = 0x01;
    static constexpr BYTE kCapitalInLowerCase = 0x02;
    static constexpr BYTE kFoundCapitalised = 0x04;
    static constexpr BYTE kFoundLowerCase = 0x08;
    static constexpr BYTE kCapitalRun = 0x10;
    static constexpr BYTE kSetting = 0x20;
    static constexpr BYTE kHyphenRunsApart = 0x40;
    static constexpr BYTE kFixedPhrase = 0x80;
    // Reading flags: locked to its class-4 readings, holds a class-4 reading, holds a
    // literal start, holds a literal end, crosses the edge of a hyphen run.
    static constexpr BYTE kLockedToClassFour = 0x02;
    static constexpr BYTE kHasClassFour = 0x04;
    static constexpr BYTE kHasLiteralStart = 0x08;
    static constexpr BYTE kHasLiteralEnd = 0x10;
    static constexpr BYTE kCrossesHyphenRun = 0x20;
    // Items are added in blocks of this many.
    static constexpr WORD kGrowth = 30;

    std::span<ChartItem> Items() { return {items_.get(), count_}; }
    std::span<const ChartItem> Items() const { return {items_.get(), count_}; }
    WORD Count() const { return count_; }
    WORD Capacity() const { return capacity_; }
    bool Empty() const { return count_ == 0; }

    // A new zeroed item at the end; throws HitLimitException when the count would pass
    // 65,535.
    ChartItem& Append();
    // Removes item i; the following items move down and the freed one is zeroed.
    void RemoveAt(std::size_t i);
    // Keeps, in their order, the items the test accepts; the freed ones are zeroed.
    template <class Keep>
    void KeepIf(Keep keep);
    // Frees the preferred fixed reading and empties the cell; the capacity stays.
    void Clear();
    // Empties the cell and keeps its preferred fixed reading.
    void ClearItems();
    // The capacity becomes the count; an empty cell lets its items' storage go.
    void ShrinkToFit();

    const Reading* PreferredFixed() const { return preferredFixed_.get(); }
    void SetPreferredFixed(const Reading& reading) { preferredFixed_ = std::make_unique<Reading>(reading); }

    WORD settingCode = 0;
    std::vector<Reading> settingReadings;
    BYTE wordFlags = 0;
    BYTE readingFlags = 0;
    // What the chart parse stores: the cell's feature vectors, and once the cell is
    // finished its packed derivations and their key index (both in the sentence's arena).
    FeatureVectorPool vectors;
    std::span<ChartDerivation> packed;
    std::span<ChartKeyRecord> keyIndex;

private:
    void Resize(WORD capacity);

    std::unique_ptr<ChartItem[]> items_;
    WORD capacity_ = 0;
    WORD count_ = 0;
    std::unique_ptr<Reading> preferredFixed_;
};

class ReadingChart {
public:
    static std::size_t CellIndex(std::size_t firstWord, std::size_t lastWord)
    {
        return lastWord * (lastWord + 1) / 2 + (lastWord - firstWord);
    }

    // Empties the chart and makes the cells of n words.
    void Allocate(std::size_t wordCount);
    std::size_t WordCount() const { return wordCount_; }
    std::size_t CellCount() const { return cells_.size(); }
    ChartCell& Cell(std::size_t firstWord, std::size_t lastWord) { return cells_[CellIndex(firstWord, lastWord)]; }
    const ChartCell& Cell(std::size_t firstWord, std::size_t lastWord) const
    {
        return cells_[CellIndex(firstWord, lastWord)];
    }
    ChartCell& CellAt(std::size_t index) { return cells_[index]; }
    const ChartCell& CellAt(std::size_t index) const { return cells_[index]; }

    // Appends a reading to the table and answers its index; throws HitLimitException
    // when the index would not fit an item.
    SHORT AddReading(const Reading& reading);
    const Reading& ReadingOf(const ChartItem& item) const { return readings_.at(static_cast<std::size_t>(item.index)); }
    const std::vector<Reading>& Readings() const { return readings_; }

private:
    static constexpr std::size_t kReadingsPerWord = 8;

    std::size_t wordCount_ = 0;
    std::vector<ChartCell> cells_;
    std::vector<Reading> readings_;
};

template <class Keep>
void ChartCell::KeepIf(Keep keep)
{
    WORD kept = 0;
    for (WORD i = 0; i < count_; ++i)
        if (keep(items_[i]))
            items_[kept++] = items_[i];
    for (WORD i = kept; i < count_; ++i)
        items_[i] = ChartItem{};
    count_ = kept;
}

} // namespace enja
