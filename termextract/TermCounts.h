// The runs of words counted over a text, kept apart by their number of words: each run's
// text, how often it occurs and where. The occurrences of all runs share one growing list,
// so that counting an occurrence makes no allocation of its own.
#pragma once

#include "termextract/TermRecord.h"
#include "termextract/TextTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace termextract {

// One counted run; its occurrences are read through the counts that hold it.
struct CountedRun {
    static constexpr int kOffsetsHeld = 2;

    int count = 0;
    // The offsets of its first occurrences, which most runs never pass.
    std::array<int, kOffsetsHeld> firstOffsets{};
    // The first and last of its further occurrences in the shared list.
    std::size_t firstOccurrence = 0;
    std::size_t lastOccurrence = 0;
};

// A counted run with its text, as the ordered runs hand it out.
struct OrderedRun {
    std::u16string_view text;
    const CountedRun* run = nullptr;
    // The text's first four code units, the first in the highest bits and 0 past its end,
    // by which runs are ordered before their whole texts are compared.
    std::uint64_t leadingUnits = 0;
};

class TermCounts {
public:
    // Counts one occurrence, starting at `offset` in the text, of the run of `words` words
    // (1 to kMaxTermWords) whose words joined by single blanks are `text`.
    void Count(int words, std::u16string_view text, int offset);
    // Forgets every run.
    void Clear();

    // How many different runs of `words` words were counted.
    std::size_t Size(int words) const { return tables_[Index(words)].Size(); }
    // The runs of `words` words, ordered by their texts in code units; valid until the next
    // Count or Clear.
    std::vector<OrderedRun> Ordered(int words) const;
    // The run of `words` words with `text`; null when none was counted.
    const CountedRun* Find(int words, std::u16string_view text) const { return tables_[Index(words)].Find(text); }

    // The offsets of the run's occurrences in the order they were counted.
    std::vector<int> OffsetsOf(const CountedRun& run) const;

private:
    struct Occurrence {
        int offset = 0;
        std::size_t next = 0;
    };

    static std::size_t Index(int words) { return static_cast<std::size_t>(words - 1); }

    std::array<TextTable<CountedRun>, kMaxTermWords> tables_;
    std::vector<Occurrence> occurrences_;
};

} // namespace termextract
