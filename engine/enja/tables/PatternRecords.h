// The records of the transfer pattern tables and of the trigger tries that gate them, in
// the packed little-endian layouts the pattern stage reads. A field that points into
// another table holds a 32-bit index into it.
#pragma once

#include "platform/base/Types.h"

#include <array>

namespace enja {

#pragma pack(push, 1)

// A pattern rule, 52 bytes: its elements, its id, the gate flags and masks A to K that the
// translation's settings must meet, and the trigger ids the sentence must hold (0 ends the
// list).
struct PatternRule {
    DWORD elements = 0;  // index of the first element
    WORD ruleId = 0;
    BYTE elementCount = 0;
    BYTE gateFlags = 0;
    std::array<WORD, 10> gateMasks{};  // masks A to J
    DWORD gateMaskK = 0;
    std::array<WORD, 10> triggers{};
};
static_assert(sizeof(PatternRule) == 52);

// An element of a pattern, 6 bytes: its operations and its mode (bits 0-1 the gap, bits
// 2-3 the overlap).
struct PatternElement {
    DWORD operations = 0;  // index of the first operation
    BYTE operationCount = 0;
    BYTE mode = 0;
};
static_assert(sizeof(PatternElement) == 6);

// A condition or action of an element, 12 bytes: two operands, each a text's offset in the
// text pool or a feature string number, and the flags.
struct PatternOp {
    DWORD first = 0;
    DWORD second = 0;
    DWORD flags = 0;
};
static_assert(sizeof(PatternOp) == 12);

// A node of a trigger trie, 10 bytes; a node's children are consecutive, in descending
// character order.
struct TriggerNode {
    BYTE character = 0;
    BYTE spare = 0;
    WORD endValue = 0;   // marked when a text ends at the node; 0 none
    WORD passValue = 0;  // marked when a walk reaches the node; 0 none
    WORD childCount = 0;
    WORD firstChild = 0;
};
static_assert(sizeof(TriggerNode) == 10);

#pragma pack(pop)

// A trie of a trigger kind: its root node and the row of the trigger set its ids are in.
struct TriggerTrie {
    WORD root = 0;
    WORD row = 0;
};
static_assert(sizeof(TriggerTrie) == 4);

// The kinds of text a sentence's trigger set is built from, each with a prefix trie and a
// suffix trie.
enum class TriggerKind { FeatureCodes, FeatureNames, Headwords, Translations, JapaneseCategories, JapaneseTexts };
inline constexpr int kTriggerKindCount = 6;

// The flags of a pattern operation.
inline constexpr DWORD kPatternAction = 0x1;
inline constexpr DWORD kPatternInsertAfter = 0x2;
inline constexpr DWORD kPatternInsertBefore = 0x4;
inline constexpr int kPatternCodeShift = 8;
inline constexpr int kPatternSelectorShift = 16;
inline constexpr int kPatternDistanceShift = 19;
inline constexpr int kMaxPatternElements = 17;

} // namespace enja
