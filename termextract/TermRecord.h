// What the term extractor keeps per candidate term: its occurrences and, once the
// dictionary was consulted, the segments it was cut into with their codes. The codes are
// bit flags; a term's kind is the OR of the codes of its segments.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace termextract {

// Segment codes, also the values clients read back for each segment.
enum TermPartKind : std::uint32_t {
    eTermUnknown = 1,
    eTermNoun = 2,
    eTermAdjective = 4,
    eTermPreposition = 8,
    eTermPresentParticiple = 16,
    eTermPastParticiple = 32,
    eTermSingular = 0x10000000,
    eTermPlural = 0x20000000,
    eTermRejected = 0x80000000,
};

struct TermRecord {
    int count = 0;
    int kind = 1;
    std::vector<int> startOffsets;
    std::vector<std::u16string> segments;
    std::vector<int> segmentCodes;
};

// The longest run of words that is counted.
inline constexpr int kMaxTermWords = 8;

// One map per term length (index 0 for one word), keyed by the term's words joined by
// single blanks and ordered by code units.
using TermMap = std::map<std::u16string, TermRecord>;
using TermMaps = std::array<TermMap, kMaxTermWords>;

} // namespace termextract
