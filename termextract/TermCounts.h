// The runs of words counted over a text, kept apart by their number of words: each run's
// text, how often it occurs and where. A run is found by its text through a hash index, and
// the texts and occurrences of all runs share a few growing stores, so that counting an
// occurrence makes no allocation of its own.
#pragma once

#include "termextract/TermRecord.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace termextract {

// One counted run; its text and occurrences are read through the counts that hold it.
struct CountedRun {
    std::size_t textStart = 0;
    std::size_t textLength = 0;
    std::size_t hash = 0;
    int count = 0;
    // The first and last of its occurrences in the shared list.
    std::size_t firstOccurrence = 0;
    std::size_t lastOccurrence = 0;
};

class TermCounts {
public:
    // Counts one occurrence, starting at `offset` in the text, of the run of `words` words
    // (1 to kMaxTermWords) whose words joined by single blanks are `text`.
    void Count(int words, std::u16string_view text, int offset);
    // Forgets every run.
    void Clear();

    // How many different runs of `words` words were counted.
    std::size_t Size(int words) const { return tables_[Index(words)].runs.size(); }
    // The runs of `words` words, ordered by their texts in code units; valid until the next
    // Count or Clear.
    std::vector<const CountedRun*> Ordered(int words) const;
    // The run of `words` words with `text`; null when none was counted.
    const CountedRun* Find(int words, std::u16string_view text) const;

    std::u16string_view TextOf(const CountedRun& run) const { return {texts_.data() + run.textStart, run.textLength}; }
    // The offsets of the run's occurrences in the order they were counted.
    std::vector<int> OffsetsOf(const CountedRun& run) const;
    // What the extractor keeps of a candidate: count, offsets and words, not yet segmented.
    TermRecord RecordOf(const CountedRun& run) const;

private:
    struct Table {
        std::vector<CountedRun> runs;
        // Each slot holds a run's index plus one, or 0 when free; a power of two long.
        std::vector<std::size_t> slots;
    };
    struct Occurrence {
        int offset = 0;
        std::size_t next = 0;
    };

    static std::size_t Index(int words) { return static_cast<std::size_t>(words - 1); }
    // The place of the slot that holds the run with `text`, or of the free slot where it
    // belongs; the table has slots.
    std::size_t SlotOf(const Table& table, std::u16string_view text, std::size_t hash) const;
    static void Grow(Table& table);
    void AddOccurrence(CountedRun& run, int offset, bool first);

    std::array<Table, kMaxTermWords> tables_;
    std::u16string texts_;
    std::vector<Occurrence> occurrences_;
};

} // namespace termextract
