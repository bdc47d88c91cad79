// The tables that the grammar supplies to the English-to-Japanese engine, held as one
// table set installed by one call at start-up: the category names, the position
// descriptors and category code sets of sub-part-of-speech texts, and the semantic code
// hierarchy. Until a set is installed, the built-in set made from data/grammar serves.
#pragma once

#include "platform/base/Types.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace enja {

// Sizes of the grammar's tables: the category count is one past the highest code the
// compiled grammar names.
extern const int kCategoryCount;
inline constexpr int kPositionDescriptorCount = 264;

// Category codes of 15000 and above are internal phrase codes without a name.
inline constexpr int kFirstPhraseCode = 15000;

// One character position of a sub-part-of-speech code set: the bits it fills and the code
// that each allowed character writes there.
struct PositionDescriptor {
    int bitCount = 0;
    int firstBit = 0;
    int value3 = 0; // carried for the grammar; nothing here reads it
    std::string_view characters;
    std::array<BYTE, 16> codes{};
    char defaultCharacter = '\0'; // '\0' when the position has no default

    // The code of an allowed character; none for a character the position does not allow.
    std::optional<BYTE> CodeOf(char c) const;
};

// The code sets of a category's three sub-part-of-speech texts (0: none; 15: a free feature).
struct CategorySetRow {
    std::array<BYTE, 3> sets{};
};

// Where a semantic code's relations start in the relation list, and how many it has.
struct SemanticHierarchyRecord {
    WORD start = 0;
    WORD count = 0;
};

// One relation of a semantic code: the related code, a flag and two further values.
struct SemanticRelation {
    SHORT relatedCode = 0;
    WORD flag = 0;
    WORD value1 = 0;
    WORD value2 = 0;
};

// The table set. Its spans point at tables that must stay alive while the set is installed.
struct GrammarTableSet {
    std::span<const char* const> categoryNames;  // by category code; "" for an unnamed code
    std::span<const WORD> categoryNameIndex;     // the named codes, sorted by name bytes
    std::span<const PositionDescriptor> positionDescriptors;
    std::span<const CategorySetRow> categorySets; // by category code
    std::span<const SemanticHierarchyRecord> semanticHierarchy; // by semantic code
    std::span<const SemanticRelation> semanticRelations;

    // The name of a category code; null for a phrase code or a code outside the table.
    const char* CategoryName(int code) const;
    // The lowest code with exactly this name, found through the name index; none when no
    // indexed code has it.
    std::optional<int> CategoryCode(std::string_view name) const;
    // The code sets of a category; all zero for a code outside the table.
    CategorySetRow CategorySets(int code) const;
    // A descriptor by number; null outside the table.
    const PositionDescriptor* Descriptor(int number) const;
    // Whether the hierarchy has a record for the code (never for a negative code).
    bool HasHierarchyRecord(int code) const;
    // The relations of a code; empty when it has no record or its record points outside
    // the relation list.
    std::span<const SemanticRelation> RelationsOf(int code) const;
};

// Makes the set the one every reader sees. The caller keeps it alive while it is installed.
void InstallGrammarTables(const GrammarTableSet& tables);

// The installed set, or the built-in one when none is installed.
const GrammarTableSet& GrammarTables();

// The compiled grammar: its category names with their index, the position descriptors and
// code sets that data/grammar fixes, and a hierarchy with one empty record for every
// semantic category.
const GrammarTableSet& BuiltInGrammarTables();

} // namespace enja
