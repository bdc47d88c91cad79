// The tables that the grammar supplies to the English-to-Japanese engine, held as one
// table set installed by one call at start-up: the category names and their index, the
// feature types and fields with each category's slot types, the feature classes and the
// category lists of scoring and evaluation, the conversion codes, mode scores and split
// patterns, the semantic hierarchy, the atom names and the verb patterns, the rule tables
// of the parser and the grammar machine, and the transfer patterns with their trigger
// tries. Until a set is installed, the compiled grammar serves.
#pragma once

#include "engine/enja/tables/GrammarRecords.h"
#include "engine/enja/tables/PatternRecords.h"
#include "engine/enja/tables/TableSlice.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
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
    // A field record by number; null outside the table.
    const FeatureFieldRecord* FieldRecord(int number) const;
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

    // The rule tables.
    std::span<const WORD> constraintPool;                 // record i starts at word 4i; 0 is none
    std::span<const WORD> programPool;                    // a program starts at word 4 x its start
    std::span<const AnalysisRuleRecord> analysisRules;    // by rule number; record 0 is empty
    std::span<const BYTE> commaListRules;                 // by analysis rule number; 1: a comma list
    std::span<const AnalysisRuleIndex> analysisRuleIndex; // by category code, up to the highest in use
    std::span<const RightKeyPair> rightKeyLists;          // pair 0 is the empty list
    std::span<const GrammarRule> grammarRules;            // by rule number; record 0 is empty
    std::span<const RuleItem> ruleItems;
    std::span<const TemplateRecord> templateRecords;
    std::span<const RuleAction> ruleActions;
    // The words of constraint record i: its head and the masks the head announces, each
    // as long as a slot of the head's type. Empty for record 0, for a record past the end
    // of the pool and for a head that names no type.
    std::span<const WORD> ConstraintRecord(int index) const;
    // The words of a rule's program, percolation then selection; empty when they run past
    // the pool.
    std::span<const WORD> Program(const AnalysisRuleRecord& rule) const;
    // The feature set text a selection word names by its program pool index: the bytes from
    // word 4 x index up to their terminating zero. Empty for index 0, past the pool, or when
    // no zero ends the text inside it.
    std::string_view FeatureSetText(int index) const;
    // An analysis rule by number; null for record 0 and outside the table.
    const AnalysisRuleRecord* AnalysisRuleAt(int number) const;
    // Whether an analysis rule builds a comma list; false outside the table.
    bool IsCommaListRule(int number) const;
    // The rules filed under a category code; an empty record past the last emitted one.
    const AnalysisRuleIndex& RuleIndex(int code) const;
    // A right-key list from its first pair up to and with its end; empty when the list
    // starts outside the table or has no end inside it.
    std::span<const RightKeyPair> RightKeys(int start) const;
    // The same list running on to the end of the table, for a reader that stops at the
    // list's end pair itself: empty where RightKeys is empty, without looking for that end.
    std::span<const RightKeyPair> RightKeysOnward(int start) const;
    // A grammar rule by number; null for record 0 and outside the table.
    const GrammarRule* GrammarRuleAt(int number) const;
    // The items, an item's template records and the actions of a rule; each empty when it
    // would run past its table.
    std::span<const RuleItem> ItemsOf(const GrammarRule& rule) const;
    std::span<const TemplateRecord> TemplatesOf(const RuleItem& item) const;
    std::span<const RuleAction> ActionsOf(const GrammarRule& rule) const;

    // The pattern tables and the trigger tries.
    std::span<const PatternRule> patternRules;       // by rule number; record 0 is empty
    std::size_t firstNumberPattern = 0;              // the number rules run from here to the end
    std::span<const PatternElement> patternElements; // record 0 is empty
    std::span<const PatternOp> patternOps;           // record 0 is empty
    std::span<const char> patternTexts;              // zero-ended texts; offset 0 is the empty text
    std::span<const TriggerNode> triggerNodes;       // node 0 is empty
    std::span<const TriggerTrie> triggerTries;       // the prefix and the suffix trie of each kind
    // A pattern rule by number; null for record 0 and outside the table.
    const PatternRule* PatternRuleAt(int number) const;
    // The elements of a rule and the operations of an element; each empty when it would run
    // past its table.
    std::span<const PatternElement> ElementsOf(const PatternRule& rule) const;
    std::span<const PatternOp> OperationsOf(const PatternElement& element) const;
    // The text at an offset of the text pool, up to its zero; empty past the pool or when
    // no zero ends it inside the pool.
    std::string_view PatternText(DWORD offset) const;
    // The root of a kind's prefix or suffix trie; null when the tries or the node table do
    // not hold it.
    const TriggerNode* TrieRoot(TriggerKind kind, bool suffix) const;
    // The children of a trie node; empty when they would run past the node table.
    std::span<const TriggerNode> ChildrenOf(const TriggerNode& node) const;
};

// The accessors read at almost every step of the parse and the transfer are defined here,
// where their callers can take them in line.
inline const char* GrammarTableSet::CategoryName(int code) const
{
    if (code < 0 || code >= kFirstPhraseCode || static_cast<std::size_t>(code) >= categoryNames.size())
        return nullptr;
    return categoryNames[static_cast<std::size_t>(code)];
}

inline const FeatureTypeRecord* GrammarTableSet::FeatureType(int number) const
{
    if (number < 0 || static_cast<std::size_t>(number) >= featureTypes.size())
        return nullptr;
    return &featureTypes[static_cast<std::size_t>(number)];
}

// In line, as the rule index below: the parse asks for rules by number at every pair of
// children it combines.
inline const AnalysisRuleRecord* GrammarTableSet::AnalysisRuleAt(int number) const
{
    return tables::NumberedRecord(analysisRules, number);
}

// Read in place: the parse asks for a key's rules at every key record it combines or closes.
inline const AnalysisRuleIndex& GrammarTableSet::RuleIndex(int code) const
{
    static const AnalysisRuleIndex none{};
    if (code < 0 || static_cast<std::size_t>(code) >= analysisRuleIndex.size())
        return none;
    return analysisRuleIndex[static_cast<std::size_t>(code)];
}

inline std::span<const PatternElement> GrammarTableSet::ElementsOf(const PatternRule& rule) const
{
    return tables::Slice(patternElements, rule.elements, rule.elementCount);
}

inline std::span<const PatternOp> GrammarTableSet::OperationsOf(const PatternElement& element) const
{
    return tables::Slice(patternOps, element.operations, element.operationCount);
}

inline std::string_view GrammarTableSet::PatternText(DWORD offset) const
{
    return tables::ZeroEndedText(patternTexts, offset);
}

inline const TriggerNode* GrammarTableSet::TrieRoot(TriggerKind kind, bool suffix) const
{
    const std::size_t trie = 2 * static_cast<std::size_t>(kind) + (suffix ? 1 : 0);
    if (trie >= triggerTries.size() || triggerTries[trie].root >= triggerNodes.size())
        return nullptr;
    return &triggerNodes[triggerTries[trie].root];
}

inline std::span<const TriggerNode> GrammarTableSet::ChildrenOf(const TriggerNode& node) const
{
    return tables::Slice(triggerNodes, node.firstChild, node.childCount);
}

inline const FeatureFieldRecord* GrammarTableSet::FieldRecord(int number) const
{
    if (number < 0 || static_cast<std::size_t>(number) >= featureFields.size())
        return nullptr;
    return &featureFields[static_cast<std::size_t>(number)];
}

// Makes the set the one every reader sees. The caller keeps it alive while it is installed,
// and installs it again after changing it in place.
void InstallGrammarTables(const GrammarTableSet& tables);

// The compiled grammar.
const GrammarTableSet& BuiltInGrammarTables();

namespace detail {
// The set installed last; null until one is.
extern std::atomic<const GrammarTableSet*> installedGrammarTables;
// How many times a set was installed.
extern std::atomic<std::uint64_t> grammarTablesGeneration;
} // namespace detail

// The installed set, or the built-in one when none is installed.
inline const GrammarTableSet& GrammarTables()
{
    const GrammarTableSet* set = detail::installedGrammarTables.load(std::memory_order_acquire);
    return set ? *set : BuiltInGrammarTables();
}

// A number that changes with every installation, for readers that keep what they derive
// from the tables: what was derived under another number is stale.
inline std::uint64_t GrammarTablesGeneration()
{
    return detail::grammarTablesGeneration.load(std::memory_order_acquire);
}

// What a thread derives from the installed tables, one value of each type: `make` builds it
// at the thread's first call and again after each installation.
template <typename T, typename Make>
T& KeptForInstalledTables(Make make)
{
    struct Kept {
        std::uint64_t generation = 0;
        std::unique_ptr<T> value;
    };
    thread_local Kept kept;
    const std::uint64_t generation = GrammarTablesGeneration();
    if (!kept.value || kept.generation != generation) {
        kept.value = make();
        kept.generation = generation;
    }
    return *kept.value;
}

} // namespace enja
