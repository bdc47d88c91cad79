// The records of the compiled grammar tables, in the layouts of the engine parts that read
// them (little-endian and packed where a layout says so), and the decoded form of a
// feature field.
#pragma once

#include "platform/base/Types.h"

#include <array>
#include <optional>

namespace enja {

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

// The rule tables of the chart parser.

// A triplet of constraint pool indexes, one per slot of a feature vector; 0 is none.
using ConstraintTriplet = std::array<WORD, 3>;

// An analysis rule of the chart parser, 42 bytes packed. Flag bit 0 is the result's key bit, bit 5 limits the
// rule to cells that got a capital-run reading, bit 7 makes its score conditional.
#pragma pack(push, 1)
struct AnalysisRuleRecord {
    BYTE flags = 0;
    BYTE lowestStartWord = 0;  // the rule applies to spans starting at this word or later
    DWORD result = 0;
    DWORD firstChild = 0;      // the left or only child's category
    DWORD secondChild = 0;     // 0 for a one-child rule
    ConstraintTriplet outputConstraints{};
    ConstraintTriplet firstConstraints{};
    ConstraintTriplet secondConstraints{};
    WORD grammarRule = 0;      // the transfer's rule of the same construction
    WORD programLength = 0;    // in words
    WORD programStart = 0;     // index into the program pool
    float weight = 0;
};
#pragma pack(pop)
static_assert(sizeof(AnalysisRuleRecord) == 42);

inline constexpr BYTE kRuleKeyBit = 0x01;
inline constexpr BYTE kRuleCapsOnly = 0x20;
inline constexpr BYTE kRuleConditionalScore = 0x80;

// The rules filed under one category code: from firstRule on, the one-child and two-child
// rules of key bit 0, then those of key bit 1; the two-child rules of each bit grouped as
// the right-key list starting at the pair rightKeys[bit] says.
struct AnalysisRuleIndex {
    WORD firstRule = 0;
    WORD oneChildBit0 = 0;
    WORD twoChildBit0 = 0;
    WORD oneChildBit1 = 0;
    WORD twoChildBit1 = 0;
    std::array<WORD, 2> rightKeys{};
};
static_assert(sizeof(AnalysisRuleIndex) == 14);

// A pair of a right-key list: a right child's key and the number of rules for it. A list
// ends with the key kEndOfRightKeys.
struct RightKeyPair {
    WORD key = 0;
    WORD count = 0;
};
static_assert(sizeof(RightKeyPair) == 4);

inline constexpr WORD kEndOfRightKeys = 0xFFFF;

// The rule tables of the grammar machine and the rule actions.

// A grammar rule, 22 bytes packed: the rule's source line, its score in units of 1/2048,
// the label it builds and its mark, and where its items and actions start.
#pragma pack(push, 1)
struct GrammarRule {
    WORD flag = 0;
    WORD grammarLine = 0;
    SHORT score = 0;
    WORD label = 0;
    WORD reserved = 0;
    WORD mark = 0;
    WORD itemCount = 0;        // the terminator included
    DWORD firstItem = 0;
    WORD actionCount = 0;      // the pass separator included
    WORD firstAction = 0;
};
#pragma pack(pop)
static_assert(sizeof(GrammarRule) == 22);

// A constituent of a grammar rule: found by the parse (operation 21 or 22), made up by the
// transfer (24 to 29), or the terminator (0); with the template records placed before it.
struct RuleItem {
    WORD label = 0;
    BYTE operation = 0;
    BYTE recordCount = 0;
    WORD firstRecord = 0;
};
static_assert(sizeof(RuleItem) == 6);

// A node a grammar rule creates, adopting the next childCount nodes of the preorder list;
// mark 22 makes it a movable filler.
#pragma pack(push, 1)
struct TemplateRecord {
    DWORD kind = 0;
    BYTE mark = 0;
    BYTE childCount = 0;
};
#pragma pack(pop)
static_assert(sizeof(TemplateRecord) == 6);

// A rule action: a conversion code (kPassSeparator between the two passes) and the kind of
// the node it rebuilds (0: the rule's node itself).
struct RuleAction {
    WORD code = 0;
    WORD targetKind = 0;
};
static_assert(sizeof(RuleAction) == 4);

inline constexpr WORD kPassSeparator = 0xFFFF;

} // namespace enja
