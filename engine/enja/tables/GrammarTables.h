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

// A feature type (code set) as the compiled type table stores it, 24 bytes: the 16-bit
// words of a slot of the type, a display count, its fields and the first of them in the
// field table, and its zero-padded name.
struct FeatureTypeRecord {
    WORD wordCount = 0;
    WORD spareCount = 0; // the display count of sub-part-of-speech texts; nothing here reads it
    WORD fieldCount = 0;
    WORD firstField = 0;
    std::array<char, 16> name{};
};
static_assert(sizeof(FeatureTypeRecord) == 24);

inline constexpr int kFeatureTypeCount = 16;
inline constexpr int kMaxFieldLetters = 19;

// A feature field as the compiled field table stores it, 116 bytes: its width and first
// bit (bit 0 is the most significant bit of a slot's first word), a value the table
// carries for the grammar, its (letter, code) pairs and its default letter ('\0': none).
struct FeatureFieldRecord {
    WORD width = 0;
    WORD position = 0;
    WORD reserved = 0;
    WORD letterCount = 0;
    std::array<BYTE, 100> pairs{};
    char defaultLetter = '\0';
    std::array<BYTE, 7> spare{};
};
static_assert(sizeof(FeatureFieldRecord) == 116);

// One character position of a sub-part-of-speech code set, decoded from its field record:
// the bits it fills and the code that each allowed character writes there.
struct PositionDescriptor {
    int bitCount = 0;
    int firstBit = 0;
    int value3 = 0; // carried for the grammar; nothing here reads it
    int letterCount = 0;
    std::array<char, kMaxFieldLetters> letters{};
    std::array<BYTE, kMaxFieldLetters> codes{};
    char defaultCharacter = '\0'; // '\0' when the position has no default

    // The code of an allowed character (the first pair that has it); none for a character
    // the position does not allow.
    std::optional<BYTE> CodeOf(char c) const;
};

// The feature types of a category's three sub-part-of-speech texts, as the compiled
// slot-type table stores them (0: none; 15: an atom).
struct CategorySlotTypes {
    std::array<WORD, 3> types{};
};
static_assert(sizeof(CategorySlotTypes) == 6);

// The code sets of a category's three sub-part-of-speech texts (0: none; 15: a free feature).
struct CategorySetRow {
    std::array<BYTE, 3> sets{};
};

// A member of a feature class as the compiled class table stores it, 3 bytes packed: a
// category code and a flag (0 in every shipped class).
#pragma pack(push, 1)
struct FeatureClassEntry {
    WORD code = 0;
    BYTE flag = 0;
};
#pragma pack(pop)
static_assert(sizeof(FeatureClassEntry) == 3);

inline constexpr int kFeatureClassCount = 42;
inline constexpr int kFeatureClassCapacity = 200;

// One feature class: its members sorted by code, the rest of the list zero.
struct FeatureClassList {
    std::array<FeatureClassEntry, kFeatureClassCapacity> entries{};
};

// A row of the gross part-of-speech table: a class (-1: none) and the name prefix that
// gives it (null: membership of the class decides).
struct GrossPOSEntry {
    SHORT classNumber = -1;
    const char* prefix = nullptr;
};

// A pair of the comma-list check: the listed part's category and an item's category.
struct CommaListPair {
    WORD listed = 0;
    WORD item = 0;
};

// A record of the fragment cost table: a category, its cost and whether a matching item
// must hold a dictionary entry.
struct FragmentCost {
    WORD category = 0;
    WORD cost = 0;
    bool requiresEntry = false;
};

// A conversion code of the rule actions as the compiled table stores it, 78 bytes: the
// code, the data terms it expects (99: the source-text code), whether more are allowed,
// the wrap flag, the nested and top counts, the text of a new node, and up to 21
// templates ended by 0 (k: data term k; 0xFFFF: a new node).
struct ConversionCode {
    WORD code = 0;
    WORD termCount = 0;
    BYTE extraTermsAllowed = 0;
    BYTE wrap = 0;
    SHORT nestedCount = 0;
    WORD topCount = 0;
    char text[26] = {};
    WORD templates[21] = {};
};
static_assert(sizeof(ConversionCode) == 78);

// A mode-dependent rule score, 24 bytes: a rule's score key, the preference it gets in the
// mode, and the mode's name.
struct ModeRuleScore {
    SHORT scoreKey = 0;
    SHORT preference = 0;
    char mode[20] = {};
};
static_assert(sizeof(ModeRuleScore) == 24);

// A split pattern of long sentences as given: its text of blank-separated elements, its
// kind flags (0 a pattern; 2 and 4 the context records before and after it), the result
// added to a match position and the offset of a second split.
struct SplitPattern {
    char text[32] = {};
    WORD kindFlags = 0;
    WORD result = 0;
    SHORT offset = 0;
};

// The record of a semantic category, 12 bytes: its name (an index into the semantic
// category names), the index of its specificity record, where its relations start in the
// relation list and how many it has, and its flags (bit 0: a human category).
struct SemanticCategoryRecord {
    DWORD name = 0;
    WORD number = 0;
    WORD firstRelation = 0;
    WORD relationCount = 0;
    WORD flags = 0;
};
static_assert(sizeof(SemanticCategoryRecord) == 12);

inline constexpr WORD kHumanCategoryFlag = 1;

// One relation of a semantic category, 8 bytes: the related code, the kind (0: the
// category falls under the related one, itself included; 1: associated) and the closeness
// weight.
struct SemanticRelation {
    SHORT relatedCode = 0;
    WORD flag = 0;
    float weight = 0;
};
static_assert(sizeof(SemanticRelation) == 8);

// A specificity record, 8 bytes, of which the first field is read.
struct SpecificityRecord {
    SHORT specificity = 0;
    std::array<SHORT, 3> spare{};
};
static_assert(sizeof(SpecificityRecord) == 8);

// A row of the verb-pattern table: a verb category's name and its pattern value.
struct VerbPatternRow {
    const char* name = nullptr;
    int value = 0;
};

// The value of a verb category without a row of the verb-pattern table.
inline constexpr int kDefaultVerbPattern = 5;

// The table set. Its spans point at tables that must stay alive while the set is installed.
struct GrammarTableSet {
    std::span<const char* const> categoryNames;  // by category code; "" for an unnamed code
    std::span<const WORD> categoryNameIndex;     // the named codes, sorted by name bytes
    std::span<const FeatureTypeRecord> featureTypes;     // by type number
    std::span<const FeatureFieldRecord> featureFields;   // the fields of types 1 to 13 in order
    std::span<const CategorySlotTypes> categorySlotTypes; // by category code
    std::span<const FeatureClassList> featureClasses;     // by class number
    std::span<const WORD> featureClassCounts;             // by class number
    std::span<const GrossPOSEntry> grossPOS;              // in the order they are tried
    std::span<const WORD> functionCategories;             // ascending
    std::span<const CommaListPair> commaListPairs;
    std::span<const WORD> breakCategories;
    std::span<const FragmentCost> fragmentCosts;          // in the order they are tried
    std::span<const ConversionCode> conversionCodes;      // in the order they are searched
    std::span<const ModeRuleScore> modeRuleScores;        // in the order they are searched
    std::span<const SplitPattern> generalSplitPatterns;
    std::span<const SplitPattern> closeSplitPatterns;
    std::span<const SplitPattern> ingSplitPatterns;       // ", *ING" and its context
    std::span<const SplitPattern> andSplitPatterns;       // ", and"
    std::span<const SplitPattern> toSplitPatterns;        // ", to"
    std::span<const SplitPattern> toNounSplitPatterns;    // "to NN"
    std::span<const SemanticCategoryRecord> semanticRecords; // by semantic code
    std::span<const SemanticRelation> semanticRelations;
    std::span<const SpecificityRecord> specificities;       // by a record's number
    std::span<const char* const> atomNames;                 // by atom index; 0 is the bad value
    std::span<const VerbPatternRow> verbPatterns;

    // The name of a category code; null for a phrase code or a code outside the table.
    const char* CategoryName(int code) const;
    // The lowest code with exactly this name, found through the name index; none when no
    // indexed code has it.
    std::optional<int> CategoryCode(std::string_view name) const;
    // The code sets of a category; all zero for a code outside the table.
    CategorySetRow CategorySets(int code) const;
    // A feature type by number; null outside the table.
    const FeatureTypeRecord* FeatureType(int number) const;
    // A field record decoded as a descriptor, by number; none outside the table.
    std::optional<PositionDescriptor> Descriptor(int number) const;
    // The members of a feature class, sorted by code; empty for a class outside the table.
    std::span<const FeatureClassEntry> ClassMembers(int classNumber) const;
    // The first record of a conversion code; null when the table has none.
    const ConversionCode* FindConversionCode(int code) const;
    // The verb pattern of a category name: the value of its row, kDefaultVerbPattern when
    // no row has the name.
    int VerbPattern(std::string_view category) const;
    // Whether a code is in the function category list.
    bool IsFunctionCategory(int code) const;
    // Whether the hierarchy has a record for the code (never for a negative code).
    bool HasHierarchyRecord(int code) const;
    // The specificity of a semantic code; 0 for a code without a record or whose record
    // points outside the specificity table.
    int Specificity(int code) const;
    // Whether a semantic code is a human category.
    bool IsHumanCategory(int code) const;
    // The relations of a code; empty when it has no record or its record points outside
    // the relation list.
    std::span<const SemanticRelation> RelationsOf(int code) const;
};

// Makes the set the one every reader sees. The caller keeps it alive while it is installed.
void InstallGrammarTables(const GrammarTableSet& tables);

// The installed set, or the built-in one when none is installed.
const GrammarTableSet& GrammarTables();

// The compiled grammar.
const GrammarTableSet& BuiltInGrammarTables();

} // namespace enja
