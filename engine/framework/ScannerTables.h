// The tables of a table-driven scanner, compiled from a rule file under
// data/grammar/scanner by tools/grammar/scanner_tables.py: a class for every UTF-16 code
// unit, the transitions of a deterministic automaton over the classes, and per state the
// rules that accept there and the trailing-context rules whose head part ends there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace framework {

// What a rule makes of its match.
struct ScannerRule {
    static constexpr std::uint8_t kAtEndOnly = 1;      // matches only up to the end of the input
    static constexpr std::uint8_t kTrailingContext = 2; // the token ends where the head part ended
    static constexpr std::uint8_t kSpaceOrTab = 4;      // a blank run: Space or Tab by its content

    std::uint32_t kind = 0; // the token kind
    std::uint8_t flags = 0;
    std::uint8_t keep = 0; // when not 0, the token is the match's first characters
    std::uint8_t drop = 0; // characters cut off the end of the match
};

// Code units first to last belong to class cls.
struct ScannerClassRange {
    char16_t first;
    char16_t last;
    std::uint8_t cls;
};

struct ScannerTables {
    const std::uint8_t* classes; // by code unit
    int classCount;
    int stateCount;               // state 0 has no moves; state 1 is the start
    const std::uint16_t* next;    // by state * classCount + class; 0 for no move
    const std::uint16_t* acceptBegin; // by state, stateCount + 1 entries into accepts
    const std::uint8_t* accepts;      // rule numbers, in priority order
    const std::uint16_t* headBegin;   // by state, into heads
    const std::uint8_t* heads;        // trailing-context rules whose head ends here
    const ScannerRule* rules;         // by rule number
    int ruleCount;
};

template <std::size_t N>
constexpr std::array<std::uint8_t, 0x10000> MakeScannerClassMap(const ScannerClassRange (&ranges)[N])
{
    std::array<std::uint8_t, 0x10000> map{};
    for (const auto& range : ranges) {
        for (std::uint32_t unit = range.first; unit <= range.last; ++unit)
            map[unit] = range.cls;
    }
    return map;
}

} // namespace framework
