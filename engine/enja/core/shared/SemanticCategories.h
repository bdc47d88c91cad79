// Semantic category relations and sets: whether a feature set includes a semantic
// category (itself or through a category it falls under), and the marking of trigger bits
// from texts and category names through the prefix and suffix character tries of the
// installed tables, which the transfer pattern rules use to skip rules that cannot match.
#pragma once

#include "engine/enja/dict/FeatureSet.h"
#include "engine/enja/tables/PatternRecords.h"
#include "platform/base/Types.h"

#include <span>
#include <string_view>

namespace enja {

// Whether a set has a category: one of its codes is the category or, for a positive code,
// falls under it by a relation of kind 0. A negative query (bit 15 set) asks for "does
// not have" and answers the opposite.
bool FeatureSetHasCategory(const FeatureSet& set, SHORT query);

// Bit b of a bit set, and bit b of the row that starts at word row; bits outside the set
// read as clear and are not written.
inline bool TestBit(std::span<const DWORD> bits, int b)
{
    const auto word = static_cast<std::size_t>(b / 32);
    return b >= 0 && word < bits.size() && (bits[word] & (1u << (b % 32))) != 0;
}
void SetBit(std::span<DWORD> bits, int row, int b);

// Walks a text forwards through a kind's prefix trie and backwards through its suffix
// trie, each marking into its own row the pass values of the nodes it reaches and the end
// value of the node where the whole text is matched.
void MarkWordBits(TriggerKind kind, std::string_view text, std::span<DWORD> bits);

// Marks the words of the name of each positive code of a set and of the categories it
// falls under.
void MarkCategoryBits(const FeatureSet& set, TriggerKind kind, std::span<DWORD> bits);

} // namespace enja
