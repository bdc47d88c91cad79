/*
 * Fills one table set with views of the compiled grammar data and answers lookups on whichever set
 * it is called for. The lookups check codes, numbers and ranges against the spans before reading,
 * so an index outside a table gives an empty, zero or default answer. Category names and function
 * categories are found by binary search, which relies on the order of their tables, while
 * conversion codes and verb patterns are scanned from the front. Installing a set publishes its
 * address and then raises a generation number, by which readers notice that what they derived is
 * stale.
 */
#include "engine/enja/tables/GrammarTables.h"

#include "engine/enja/tables/GrammarData.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace enja {

namespace {

// The storage behind the built-in set.
struct BuiltInTables {
    GrammarTableSet set;

    // Each pair is a table's first element and its element count, so the spans borrow the compiled
    // arrays and copy nothing. A count larger than its array would defeat the bounds checks of the
    // lookups.
    BuiltInTables()
    {
        set.categoryNames = {data::kCategoryNames, data::kCategoryNamesCount};
        set.categoryNameIndex = {data::kCategoryNameIndex, data::kCategoryNameIndexCount};
        set.featureTypes = {data::kFeatureTypes, data::kFeatureTypesCount};
        set.featureFields = {data::kFeatureFields, data::kFeatureFieldsCount};
        set.categorySlotTypes = {data::kCategorySlotTypes, data::kCategorySlotTypesCount};
        set.featureClasses = {data::kFeatureClasses, data::kFeatureClassesCount};
        set.featureClassCounts = {data::kFeatureClassCounts, data::kFeatureClassCountsCount};
        set.grossPOS = {data::kGrossPOS, data::kGrossPOSCount};
        set.functionCategories = {data::kFunctionCategories, data::kFunctionCategoriesCount};
        set.commaListPairs = {data::kCommaListPairs, data::kCommaListPairsCount};
        set.breakCategories = {data::kBreakCategories, data::kBreakCategoriesCount};
        set.fragmentCosts = {data::kFragmentCosts, data::kFragmentCostsCount};
        set.conversionCodes = {data::kConversionCodes, data::kConversionCodesCount};
        set.modeRuleScores = {data::kModeRuleScores, data::kModeRuleScoresCount};
        set.generalSplitPatterns = {data::kGeneralSplitPatterns, data::kGeneralSplitPatternsCount};
        set.closeSplitPatterns = {data::kCloseSplitPatterns, data::kCloseSplitPatternsCount};
        set.ingSplitPatterns = {data::kIngSplitPatterns, data::kIngSplitPatternsCount};
        set.andSplitPatterns = {data::kAndSplitPatterns, data::kAndSplitPatternsCount};
        set.toSplitPatterns = {data::kToSplitPatterns, data::kToSplitPatternsCount};
        set.toNounSplitPatterns = {data::kToNounSplitPatterns, data::kToNounSplitPatternsCount};
        set.semanticRecords = {data::kSemanticRecords, data::kSemanticRecordsCount};
        set.semanticRelations = {data::kSemanticRelations, data::kSemanticRelationsCount};
        set.specificities = {data::kSpecificities, data::kSpecificitiesCount};
        set.atomNames = {data::kAtomNames, data::kAtomNamesCount};
        set.verbPatterns = {data::kVerbPatterns, data::kVerbPatternsCount};
        set.constraintPool = {data::kConstraintPool, data::kConstraintPoolCount};
        set.programPool = {data::kProgramPool, data::kProgramPoolCount};
        set.analysisRules = {data::kChartParserRules, data::kChartParserRulesCount};
        set.commaListRules = {data::kCommaListRules, data::kCommaListRulesCount};
        set.analysisRuleIndex = {data::kAnalysisRuleIndex, data::kAnalysisRuleIndexCount};
        set.rightKeyLists = {data::kRightKeyLists, data::kRightKeyListsCount};
        set.grammarRules = {data::kGrammarRules, data::kGrammarRulesCount};
        set.ruleItems = {data::kRuleItems, data::kRuleItemsCount};
        set.templateRecords = {data::kTemplateRecords, data::kTemplateRecordsCount};
        set.ruleActions = {data::kRuleActions, data::kRuleActionsCount};
        set.patternRules = {data::kPatternRules, data::kPatternRulesCount};
        // An index into patternRules rather than a span: the number rules start there.
        set.firstNumberPattern = data::kFirstNumberPattern;
        set.patternElements = {data::kPatternElements, data::kPatternElementsCount};
        set.patternOps = {data::kPatternOps, data::kPatternOpsCount};
        set.patternTexts = {data::kPatternTexts, data::kPatternTextsCount};
        set.triggerNodes = {data::kTriggerNodes, data::kTriggerNodesCount};
        set.triggerTries = {data::kTriggerTries, data::kTriggerTriesCount};
    }
};

} // namespace

// The scan trusts letterCount to be at most kMaxFieldLetters; Descriptor caps it when it decodes a
// field.
std::optional<BYTE> PositionDescriptor::CodeOf(char c) const
{
    for (int i = 0; i < letterCount; ++i) {
        if (letters[i] == c)
            return codes[i];
    }
    return std::nullopt;
}

// The binary search works only while categoryNameIndex is sorted by the same byte order that
// compare uses. Among codes that share a name, lower_bound lands on the first one in the index.
std::optional<int> GrammarTableSet::CategoryCode(std::string_view name) const
{
    // A code outside the name table sorts as an empty name, so a bad index cannot read past it.
    const auto nameOf = [this](WORD code) {
        const char* text = code < categoryNames.size() ? categoryNames[code] : nullptr;
        return text ? text : "";
    };
    // A name against the wanted text as string views compare them (bytes unsigned, the
    // shorter first), read up to the end of the shorter without measuring the name.
    const auto compare = [](const char* text, std::string_view wanted) {
        // The zero test comes before the mismatch test, so the name is never read past its end.
        // Against the wanted text "NPX", the name "NP" reaches its zero at i = 2 and sorts first.
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const auto have = static_cast<unsigned char>(text[i]);
            const auto want = static_cast<unsigned char>(wanted[i]);
            if (have == 0)
                return -1;
            if (have != want)
                return have < want ? -1 : 1;
        }
        // All wanted bytes matched, so the name is equal only if it ends here: "NPX" against the
        // wanted "NP" still has an X and sorts after it.
        return text[wanted.size()] == '\0' ? 0 : 1;
    };
    const auto at = std::lower_bound(categoryNameIndex.begin(), categoryNameIndex.end(), name,
                                     [&](WORD code, std::string_view wanted) { return compare(nameOf(code), wanted) < 0; });
    // lower_bound gives the first name not below the wanted one, which may be a different name,
    // hence the final comparison. An empty name is refused because unnamed codes would compare
    // equal to it.
    if (at == categoryNameIndex.end() || name.empty() || compare(nameOf(*at), name) != 0)
        return std::nullopt;
    return *at;
}

CategorySetRow GrammarTableSet::CategorySets(int code) const
{
    if (code < 0 || static_cast<std::size_t>(code) >= categorySlotTypes.size())
        return {};
    CategorySetRow row;
    // Only the low four bits of a slot type are kept, so 0x001F would give 15.
    for (std::size_t k = 0; k < row.sets.size(); ++k)
        row.sets[k] = static_cast<BYTE>(categorySlotTypes[code].types[k] & 0xF);
    return row;
}

std::optional<PositionDescriptor> GrammarTableSet::Descriptor(int number) const
{
    const FeatureFieldRecord* field = FieldRecord(number);
    if (!field)
        return std::nullopt;
    const FeatureFieldRecord& record = *field;
    PositionDescriptor d;
    d.bitCount = record.width;
    d.firstBit = record.position;
    d.value3 = record.reserved;
    // The pairs array has room for 50 pairs but the descriptor for 19, so pairs beyond the 19th
    // are dropped.
    d.letterCount = std::min<int>(record.letterCount, kMaxFieldLetters);
    for (int i = 0; i < d.letterCount; ++i) {
        // Letters and codes alternate in the bytes: i = 2 takes its letter from byte 4 and its
        // code from byte 5.
        d.letters[i] = static_cast<char>(record.pairs[2 * i]);
        d.codes[i] = record.pairs[2 * i + 1];
    }
    d.defaultCharacter = record.defaultLetter;
    return d;
}

std::span<const FeatureClassEntry> GrammarTableSet::ClassMembers(int classNumber) const
{
    if (classNumber < 0 || static_cast<std::size_t>(classNumber) >= featureClasses.size() ||
        static_cast<std::size_t>(classNumber) >= featureClassCounts.size())
        return {};
    // Must stay a reference: the returned span points into the table, and a local copy would leave
    // it dangling.
    const auto& entries = featureClasses[classNumber].entries;
    // The count is capped at the list's capacity, so a count of 250 would give 200 members.
    return std::span<const FeatureClassEntry>(entries).first(
        std::min<std::size_t>(featureClassCounts[classNumber], entries.size()));
}

const ConversionCode* GrammarTableSet::FindConversionCode(int code) const
{
    const auto at = std::find_if(conversionCodes.begin(), conversionCodes.end(),
                                 [code](const ConversionCode& record) { return record.code == code; });
    return at == conversionCodes.end() ? nullptr : &*at;
}

int GrammarTableSet::VerbPattern(std::string_view category) const
{
    for (const auto& row : verbPatterns) {
        // A row without a name is skipped, since a string view cannot be compared with a null
        // pointer.
        if (row.name && category == row.name)
            return row.value;
    }
    return kDefaultVerbPattern;
}

bool GrammarTableSet::IsFunctionCategory(int code) const
{
    // The range test must precede the cast to WORD, or 0x10005 would be looked up as 5.
    return code >= 0 && code <= 0xFFFF &&
           std::binary_search(functionCategories.begin(), functionCategories.end(), static_cast<WORD>(code));
}

bool GrammarTableSet::HasHierarchyRecord(int code) const
{
    // The other semantic lookups call this first and index semanticRecords only when it holds.
    return code >= 0 && static_cast<std::size_t>(code) < semanticRecords.size();
}

std::span<const SemanticRelation> GrammarTableSet::RelationsOf(int code) const
{
    if (!HasHierarchyRecord(code))
        return {};
    const auto& record = semanticRecords[code];
    // The sum is taken in size_t, so it cannot wrap at 16 bits. A range that ends exactly at the
    // table's end is accepted: start 10 with 5 relations needs 15 entries.
    if (std::size_t{record.firstRelation} + record.relationCount > semanticRelations.size())
        return {};
    return semanticRelations.subspan(record.firstRelation, record.relationCount);
}

int GrammarTableSet::Specificity(int code) const
{
    if (!HasHierarchyRecord(code) || semanticRecords[code].number >= specificities.size())
        return 0;
    return specificities[semanticRecords[code].number].specificity;
}

bool GrammarTableSet::IsHumanCategory(int code) const
{
    return HasHierarchyRecord(code) && (semanticRecords[code].flags & kHumanCategoryFlag) != 0;
}

std::atomic<const GrammarTableSet*> detail::installedGrammarTables{nullptr};
std::atomic<std::uint64_t> detail::grammarTablesGeneration{0};

void InstallGrammarTables(const GrammarTableSet& tables)
{
    // The pointer is stored before the generation is raised, so a reader that sees the new number
    // also sees the new set. In the reverse order, a thread could keep values derived from the old
    // set under the new number.
    detail::installedGrammarTables.store(&tables, std::memory_order_release);
    // Raised even when the same address is installed again, which is how a change made in place
    // reaches readers that keep derived values.
    detail::grammarTablesGeneration.fetch_add(1, std::memory_order_acq_rel);
}

const GrammarTableSet& BuiltInGrammarTables()
{
    // Built once, at the first call, even if several threads arrive together; the returned
    // reference stays valid until static objects are destroyed at exit.
    static const BuiltInTables tables;
    return tables.set;
}

} // namespace enja
