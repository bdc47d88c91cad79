// The grammar tables compiled from the readable sources under data/grammar by
// tools/grammar/grammarc.py: the record types of their rows and the tables.
#pragma once

#include "engine/enja/tables/GrammarTables.h"
#include "platform/base/Types.h"

#include <cstddef>

namespace enja::data {

// A conjugation class code and the Japanese category name it belongs to.
struct ConjugationClassRow {
    int code;
    const char* name;
};

// A conjugation class: its code and Japanese category name.
struct InflectionClassRow {
    int code;
    const char* name;
};

// A record of a conjugation table; an absent recognition record has present false.
struct InflectionRecordRow {
    bool present;
    const char* replacement;
    const char* suffix;
    WORD flags;
};

extern const char* const kSemanticCategoryNames[];
extern const std::size_t kSemanticCategoryNamesCount;
extern const char* const kJapaneseCategoryNames[];
extern const std::size_t kJapaneseCategoryNamesCount;
extern const ConjugationClassRow kConjugationClasses[];
extern const std::size_t kConjugationClassesCount;
// The category names by code ("" for a code without a name), ended by a null entry, and
// the named codes in the byte order of their names.
extern const char* const kCategoryNames[];
extern const std::size_t kCategoryNamesCount;
extern const WORD kCategoryNameIndex[];
extern const std::size_t kCategoryNameIndexCount;
// The feature types by number, their fields in type order, and the slot types of every
// category code of the name table.
extern const FeatureTypeRecord kFeatureTypes[];
extern const std::size_t kFeatureTypesCount;
extern const FeatureFieldRecord kFeatureFields[];
extern const std::size_t kFeatureFieldsCount;
extern const CategorySlotTypes kCategorySlotTypes[];
extern const std::size_t kCategorySlotTypesCount;
// The feature classes and their member counts, the gross parts of speech, and the category
// lists of the scoring, the forest evaluation and the fragment fallback.
extern const FeatureClassList kFeatureClasses[];
extern const std::size_t kFeatureClassesCount;
extern const WORD kFeatureClassCounts[];
extern const std::size_t kFeatureClassCountsCount;
extern const GrossPOSEntry kGrossPOS[];
extern const std::size_t kGrossPOSCount;
extern const WORD kFunctionCategories[];
extern const std::size_t kFunctionCategoriesCount;
extern const CommaListPair kCommaListPairs[];
extern const std::size_t kCommaListPairsCount;
extern const WORD kBreakCategories[];
extern const std::size_t kBreakCategoriesCount;
extern const FragmentCost kFragmentCosts[];
extern const std::size_t kFragmentCostsCount;
// The conversion codes of the rule actions, the mode-dependent rule scores and the split
// pattern tables, as given.
extern const ConversionCode kConversionCodes[];
extern const std::size_t kConversionCodesCount;
extern const ModeRuleScore kModeRuleScores[];
extern const std::size_t kModeRuleScoresCount;
extern const SplitPattern kGeneralSplitPatterns[];
extern const std::size_t kGeneralSplitPatternsCount;
extern const SplitPattern kCloseSplitPatterns[];
extern const std::size_t kCloseSplitPatternsCount;
extern const SplitPattern kIngSplitPatterns[];
extern const std::size_t kIngSplitPatternsCount;
extern const SplitPattern kAndSplitPatterns[];
extern const std::size_t kAndSplitPatternsCount;
extern const SplitPattern kToSplitPatterns[];
extern const std::size_t kToSplitPatternsCount;
extern const SplitPattern kToNounSplitPatterns[];
extern const std::size_t kToNounSplitPatternsCount;
// The semantic category records, their relations and specificities, and the atom names
// (the bad value, the built-in free features, then the grammar's atoms), ended by a null
// entry.
extern const SemanticCategoryRecord kSemanticRecords[];
extern const std::size_t kSemanticRecordsCount;
extern const SemanticRelation kSemanticRelations[];
extern const std::size_t kSemanticRelationsCount;
extern const SpecificityRecord kSpecificities[];
extern const std::size_t kSpecificitiesCount;
extern const char* const kAtomNames[];
extern const std::size_t kAtomNamesCount;
// The verb-pattern rows the grammar gives (none: every verb has the default pattern).
extern const VerbPatternRow kVerbPatterns[];
extern const std::size_t kVerbPatternsCount;
// The verb and predicate conjugation tables: form names, classes, and per class the
// primary records of every form followed by the recognition records of every form.
extern const char* const kVerbFormNames[];
extern const std::size_t kVerbFormNamesCount;
extern const InflectionClassRow kVerbInflectionClasses[];
extern const std::size_t kVerbInflectionClassesCount;
extern const InflectionRecordRow kVerbInflectionRecords[];
extern const std::size_t kVerbInflectionRecordsCount;
extern const char* const kPredicateFormNames[];
extern const std::size_t kPredicateFormNamesCount;
extern const InflectionClassRow kPredicateInflectionClasses[];
extern const std::size_t kPredicateInflectionClassesCount;
extern const InflectionRecordRow kPredicateInflectionRecords[];
extern const std::size_t kPredicateInflectionRecordsCount;

// The pools of the rules, the analysis rules with their comma-list flags, their index by
// category code and the right-key lists.
extern const WORD kConstraintPool[];
extern const std::size_t kConstraintPoolCount;
extern const WORD kProgramPool[];
extern const std::size_t kProgramPoolCount;
extern const AnalysisRuleRecord kChartParserRules[];
extern const std::size_t kChartParserRulesCount;
extern const BYTE kCommaListRules[];
extern const std::size_t kCommaListRulesCount;
extern const AnalysisRuleIndex kAnalysisRuleIndex[];
extern const std::size_t kAnalysisRuleIndexCount;
extern const RightKeyPair kRightKeyLists[];
extern const std::size_t kRightKeyListsCount;
// The grammar rules of the transfer, their items, template records and actions.
extern const GrammarRule kGrammarRules[];
extern const std::size_t kGrammarRulesCount;
extern const RuleItem kRuleItems[];
extern const std::size_t kRuleItemsCount;
extern const TemplateRecord kTemplateRecords[];
extern const std::size_t kTemplateRecordsCount;
extern const RuleAction kRuleActions[];
extern const std::size_t kRuleActionsCount;
// The pattern rules (the number rules from kFirstNumberPattern on), their elements and
// operations, the text pool and the trigger tries.
extern const PatternRule kPatternRules[];
extern const std::size_t kPatternRulesCount;
extern const std::size_t kFirstNumberPattern;
extern const PatternElement kPatternElements[];
extern const std::size_t kPatternElementsCount;
extern const PatternOp kPatternOps[];
extern const std::size_t kPatternOpsCount;
extern const char kPatternTexts[];
extern const std::size_t kPatternTextsCount;
extern const TriggerNode kTriggerNodes[];
extern const std::size_t kTriggerNodesCount;
extern const TriggerTrie kTriggerTries[];
extern const std::size_t kTriggerTriesCount;

} // namespace enja::data
