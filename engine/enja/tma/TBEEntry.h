// One translation-memory entry in memory: the dictionary it was found in, its two index
// nodes, its English source and its three Japanese target texts (Shift-JIS).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace enja {

class TBEDictionary;

// The translation kinds a target text serves, in the order of the stored texts.
inline constexpr int kKindFirstTarget = 23;
inline constexpr int kKindSecondTarget = 22;
inline constexpr int kKindThirdTarget = 21;

struct TBEEntry {
    TBEDictionary* dictionary = nullptr;
    std::uint32_t forwardNode = 0;
    std::uint32_t reverseNode = 0;
    std::string source;
    // The texts of the kinds 23, 22 and 21.
    std::array<std::string, 3> targets;

    // The target text of a kind (21 to 23); std::out_of_range for another.
    std::string& Target(int kind);
    const std::string& Target(int kind) const;
    // Whether the entry has a non-empty target text of the kind.
    bool HasKind(int kind) const;
    std::uint32_t Node(bool forward) const { return forward ? forwardNode : reverseNode; }
    std::uint32_t& Node(bool forward) { return forward ? forwardNode : reverseNode; }
};

} // namespace enja
