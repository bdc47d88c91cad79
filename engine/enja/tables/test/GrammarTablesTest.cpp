/*
 * Checks the built-in grammar tables against literal values and tries the accessors of
 * GrammarTableSet on codes and records that lie outside their tables. The tests of contents read
 * the built-in set directly, while the tests of bounds fill an empty set with small local arrays,
 * which must outlive it because the set only views them. Category and semantic names are turned
 * into codes first, so most expectations rest on those lookups working. The last test swaps the
 * set installed for the whole process and has to put the built-in one back.
 */
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using enja::BuiltInGrammarTables;
using enja::GrammarTables;
using enja::GrammarTableSet;

TEST(BuiltInGrammarTables, HasTheGrammarsSizes)
{
    const auto& tables = BuiltInGrammarTables();
    // The highest code the grammar names is the last source part of speech of the entry
    // feature table.
    EXPECT_EQ(enja::kCategoryCount, 1384);
    // Sizes count record 0, so the highest valid number is one less: categories end at 1383,
    // feature fields at 263 and semantic categories at 656. Later tests use 264 and 657 as the
    // first numbers outside.
    EXPECT_EQ(tables.categoryNames.size(), 1384u);
    EXPECT_EQ(tables.categorySlotTypes.size(), 1384u);
    EXPECT_EQ(tables.featureTypes.size(), 16u);
    EXPECT_EQ(tables.featureFields.size(), 264u);
    EXPECT_EQ(tables.semanticRecords.size(), 657u);
    EXPECT_EQ(tables.specificities.size(), 657u);
}

TEST(BuiltInGrammarTables, NamesTheFixedCategoryCodes)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {0, "<<BAD>>"},      {1, "5SKIP"},     {3, "ADJ"},      {5, "ADV"},       {22, "N"},
        {31, "PREP"},        {42, "S"},        {51, "VI01"},    {54, "VT01"},     {55, "STARTLITERAL"},
        {56, "ENDLITERAL"},  {198, "CONJ"},    {307, "HOURNUM"}, {390, "MINNUM"}, {454, "NUMBER"},
        {508, "ORDNUM"},     {734, "YEAR"},    {956, "VI05"},   {978, "ADJ04"},   {1003, "VI03"},
        {1022, "VT03"},      {1028, "VT07"},   {1105, "VI04"},  {1121, "VT07e"},  {1383, "NALLCAPWORD"},
    };
    const auto& tables = BuiltInGrammarTables();
    for (const auto& [code, name] : cases) {
        // Checked in both directions, since names and the name index are separate tables and
        // either could be wrong alone.
        EXPECT_STREQ(tables.CategoryName(code), name) << code;
        EXPECT_EQ(tables.CategoryCode(name), code) << name;
    }
}

TEST(BuiltInGrammarTables, TheNameIndexFindsEveryNamedCode)
{
    const auto& tables = BuiltInGrammarTables();
    std::size_t named = 0;
    for (int code = 0; code < enja::kCategoryCount; ++code) {
        // The string is built straight from the pointer, so CategoryName must not be null for a
        // code below kCategoryCount; a code without a name carries an empty text instead. Two
        // codes sharing a name would also fail here, because the lookup could return only one of
        // them.
        const std::string name = tables.CategoryName(code);
        if (name.empty())
            continue;
        ++named;
        EXPECT_EQ(tables.CategoryCode(name), code) << name;
    }
    // Every named code was found through the index, so equal counts leave no room for a stray or
    // repeated entry.
    EXPECT_EQ(tables.categoryNameIndex.size(), named);
    EXPECT_EQ(tables.CategoryCode(""), std::nullopt);
    // The affix templates name these two; the dictionaries' feature names lack them.
    EXPECT_TRUE(tables.CategoryCode("VT16bb").has_value());
    EXPECT_TRUE(tables.CategoryCode("VT16g").has_value());
}

TEST(GrammarTableSet, AnIndexEntryOutsideTheNamesFindsNothing)
{
    const char* const names[] = {"<<BAD>>", "A"};
    // Entry 9 points past the two names. Looking for "Z", which sorts after "A", leads towards
    // that entry, and the lookup has to answer with nothing instead of reading a ninth name. An
    // index that is empty altogether gives the same answer.
    const WORD index[] = {0, 1, 9};
    GrammarTableSet set;
    set.categoryNames = names;
    set.categoryNameIndex = index;
    EXPECT_EQ(set.CategoryCode("A"), 1);
    EXPECT_EQ(set.CategoryCode("Z"), std::nullopt);
    EXPECT_EQ(GrammarTableSet{}.CategoryCode("A"), std::nullopt);
}

// A name is found only whole: not by a prefix, an extension or a text with a NUL in it,
// and bytes above 0x7F sort after the letters.
TEST(GrammarTableSet, NamesAreFoundOnlyWhole)
{
    // Taken as a signed char, 0xE0 is -32 and would sort before "AB", which would break the order
    // the index lists the names in. The comparison therefore has to treat bytes as unsigned.
    const char* const names[] = {"<<BAD>>", "AB", "ABC", "B", "\xE0"};
    const WORD index[] = {0, 1, 2, 3, 4};
    GrammarTableSet set;
    set.categoryNames = names;
    set.categoryNameIndex = index;
    // The length 3 given with "AB\0" keeps the NUL in the text; made from the bare literal, the
    // view would stop at "AB" and wrongly expect code 1.
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"AB", 1},     {"ABC", 2},          {"B", 3},
        {"\xE0", 4},   {"A", std::nullopt}, {"ABCD", std::nullopt},
        {"AC", std::nullopt}, {std::string_view("AB\0", 3), std::nullopt}, {"\xE0\xE0", std::nullopt},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(set.CategoryCode(text), code) << text;
}

TEST(BuiltInGrammarTables, CategoryNameRefusesCodesWithoutAName)
{
    const auto& tables = BuiltInGrammarTables();
    for (const int code : {-1, enja::kCategoryCount, 14999, 15000, 20000})
        EXPECT_EQ(tables.CategoryName(code), nullptr) << code;
    EXPECT_EQ(tables.CategoryCode("NO_SUCH_CATEGORY"), std::nullopt);
}

TEST(BuiltInGrammarTables, AssignsCodeSetsToTheFixedCategories)
{
    // Position in the triple matters: ADJ04 has 15 in second place after its own set, while PREP
    // has it in first place before 10.
    const struct {
        const char* category;
        std::array<BYTE, 3> sets;
    } cases[] = {
        {"ADJ", {1, 0, 0}},  {"ADV", {2, 0, 0}},   {"ART", {3, 0, 0}},   {"AUX", {4, 0, 0}},
        {"VT01", {5, 0, 0}}, {"VI03", {5, 15, 0}}, {"VI04", {5, 15, 15}}, {"N", {6, 7, 8}},
        {"NPPOS1", {9, 0, 0}}, {"PREP", {15, 10, 0}}, {"BUT", {11, 0, 0}}, {"S0", {12, 0, 0}},
        {"S", {13, 0, 0}},   {"ADJ04", {1, 15, 0}}, {"CONJ", {0, 0, 0}},  {"<<BAD>>", {0, 0, 0}},
        {"VT07e", {5, 15, 15}}, {"VT16bb", {5, 0, 0}}, {"PP", {15, 10, 0}}, {"YEAR", {6, 7, 8}},
    };
    const auto& tables = BuiltInGrammarTables();
    for (const auto& [category, sets] : cases)
        EXPECT_EQ(tables.CategorySets(*tables.CategoryCode(category)).sets, sets) << category;
    // A code outside the table yields three zeros, the same answer as for CONJ, so callers can't
    // tell the two cases apart by the sets.
    EXPECT_EQ(tables.CategorySets(-1).sets, (std::array<BYTE, 3>{}));
    EXPECT_EQ(tables.CategorySets(enja::kCategoryCount).sets, (std::array<BYTE, 3>{}));
}

TEST(BuiltInGrammarTables, HoldsTheFixedDescriptors)
{
    const auto& tables = BuiltInGrammarTables();
    const auto xs = tables.Descriptor(263);
    ASSERT_TRUE(xs.has_value());
    EXPECT_EQ(xs->bitCount, 1);
    // Bits are counted from the start of a type, not of the whole table: this is the last field of
    // all, yet it begins at bit 0.
    EXPECT_EQ(xs->firstBit, 0);
    EXPECT_EQ(xs->CodeOf('_'), 0);
    EXPECT_EQ(xs->CodeOf('1'), 1);
    EXPECT_EQ(xs->CodeOf('2'), std::nullopt);
    EXPECT_EQ(xs->defaultCharacter, '_');

    // XART's fields start at 76, so 77 is its second one. The field record stores that position
    // counted from 0, which is why it reads 1 further down.
    const auto number = tables.Descriptor(77); // XART position 2
    EXPECT_EQ(number->bitCount, 3);
    EXPECT_EQ(number->firstBit, 1);
    EXPECT_EQ(number->CodeOf('C'), 6);
    EXPECT_EQ(number->defaultCharacter, '\0');

    const auto gender = tables.Descriptor(226); // XNPPOS1 position 3
    EXPECT_EQ(gender->CodeOf('F'), 2);
    // "_" is a letter like the others, with a code of its own: 3 here, 0 in field 263, and none at
    // all in field 78. No reader may take it for zero.
    EXPECT_EQ(gender->CodeOf('_'), 3);

    EXPECT_EQ(tables.Descriptor(0)->bitCount, 1); // XADJ's first flag
    EXPECT_EQ(tables.Descriptor(264), std::nullopt);
    EXPECT_EQ(tables.Descriptor(-1), std::nullopt);

    // The records behind the descriptors, and none where no descriptor is.
    ASSERT_NE(tables.FieldRecord(77), nullptr);
    EXPECT_EQ(tables.FieldRecord(77)->position, 1);
    EXPECT_EQ(tables.FieldRecord(77)->width, 3);
    EXPECT_EQ(tables.FieldRecord(264), nullptr);
    EXPECT_EQ(tables.FieldRecord(-1), nullptr);
}

TEST(BuiltInGrammarTables, TypeTableChainsTheFieldsOfTheThirteenTypes)
{
    const auto& tables = BuiltInGrammarTables();
    const struct {
        int number;
        const char* name;
        // Each type's first field follows the last of the type before it. XVP holds 93 to 128, so
        // XNP1 starts at 129; XS0 holds 250 to 262, so XS starts at 263, and its single field
        // brings the total to 264. Adding a field to one type shifts the start of all later ones.
        int words, display, fields, first;
    } cases[] = {
        {1, "XADJ", 4, 24, 40, 0},     {3, "XART", 1, 5, 5, 76},   {5, "XVP", 5, 24, 36, 93},
        {8, "XNP3", 7, 24, 65, 159},   {12, "XS0", 2, 12, 13, 250}, {13, "XS", 1, 1, 1, 263},
    };
    for (const auto& c : cases) {
        const auto* type = tables.FeatureType(c.number);
        ASSERT_NE(type, nullptr) << c.name;
        EXPECT_STREQ(type->name.data(), c.name);
        EXPECT_EQ(type->wordCount, c.words) << c.name;
        EXPECT_EQ(type->spareCount, c.display) << c.name;
        EXPECT_EQ(type->fieldCount, c.fields) << c.name;
        EXPECT_EQ(type->firstField, c.first) << c.name;
    }
    // These word counts set the length of a constraint record, which is one head word plus the
    // type's words for each mask present. An atom with both masks takes 1 + 2 * 1 = 3 words, and
    // type 0 takes 1 whatever its masks. Type 0 thus has a record, while 16 has none.
    EXPECT_EQ(tables.FeatureType(15)->wordCount, 1); // an atom
    EXPECT_EQ(tables.FeatureType(15)->fieldCount, 0);
    EXPECT_EQ(tables.FeatureType(0)->wordCount, 0);
    EXPECT_EQ(tables.FeatureType(16), nullptr);

    // Each type's fields end at the last bit the dictionaries' code sets use.
    const int lastBits[] = {50, 48, 12, 73, 61, 34, 32, 103, 7, 21, 8, 17, 1};
    for (int number = 1; number <= 13; ++number) {
        const auto* type = tables.FeatureType(number);
        int end = 0;
        for (int f = 0; f < type->fieldCount; ++f) {
            const auto field = tables.Descriptor(type->firstField + f);
            // The end is one past a field's last bit, and the maximum is kept so that fields need
            // not be stored in bit order. For XS that is 0 + 1 = 1.
            end = std::max(end, field->firstBit + field->bitCount);
        }
        EXPECT_EQ(end, lastBits[number - 1]) << type->name.data();
    }
}

TEST(BuiltInGrammarTables, FieldRecordsDecodeTheirLettersAndDefaults)
{
    const auto& tables = BuiltInGrammarTables();
    // XVP field 0, agreement: S, P, C and 0, "_" also 0.
    const auto agreement = tables.Descriptor(93);
    EXPECT_EQ(agreement->bitCount, 2);
    EXPECT_EQ(agreement->CodeOf('S'), 2);
    EXPECT_EQ(agreement->CodeOf('C'), 3);
    EXPECT_EQ(agreement->CodeOf('_'), 0);
    // XNP1 field 11, the noun class, in 4 bits.
    const auto nounClass = tables.Descriptor(129 + 11);
    EXPECT_EQ(nounClass->bitCount, 4);
    EXPECT_EQ(nounClass->CodeOf('M'), 0);
    // Four bits hold codes 0 to 15, so "9" has the highest one. "M" has code 0 and "X" has none, a
    // difference that survives only because CodeOf returns an optional.
    EXPECT_EQ(nounClass->CodeOf('9'), 15);
    EXPECT_EQ(nounClass->CodeOf('X'), std::nullopt);
    // XART positions 3 and 4 allow no "_".
    EXPECT_EQ(tables.Descriptor(78)->CodeOf('_'), std::nullopt);
    EXPECT_EQ(tables.Descriptor(78)->CodeOf('1'), 1);
}

bool InClass(int classNumber, const char* name)
{
    const auto& tables = BuiltInGrammarTables();
    const auto members = tables.ClassMembers(classNumber);
    // An unknown name throws from value() and fails the test, so a misspelt category can't pass as
    // "not in the class".
    const int code = tables.CategoryCode(name).value();
    return std::any_of(members.begin(), members.end(), [code](const auto& entry) { return entry.code == code; });
}

TEST(BuiltInGrammarTables, FeatureClassesHoldTheirMembersSorted)
{
    const auto& tables = BuiltInGrammarTables();
    EXPECT_TRUE(InClass(14, "VT01"));
    EXPECT_TRUE(InClass(19, "VT01"));
    EXPECT_TRUE(InClass(17, "ADV02"));
    EXPECT_TRUE(InClass(39, "ADV02"));
    EXPECT_FALSE(InClass(14, "VT07")); // in the class by its name alone
    EXPECT_TRUE(InClass(12, "N"));
    ASSERT_EQ(tables.featureClasses.size(), 42u);
    for (int c = 0; c < enja::kFeatureClassCount; ++c) {
        const auto members = tables.ClassMembers(c);
        // Equal neighbours pass this check: it asks for order, not for codes that differ.
        EXPECT_TRUE(std::is_sorted(members.begin(), members.end(),
                                   [](const auto& a, const auto& b) { return a.code < b.code; }));
        for (const auto& entry : members)
            EXPECT_EQ(entry.flag, 0);
    }
    // Class 11 exists and has no members, while 42 and -1 are outside the table; all three give an
    // empty list.
    EXPECT_TRUE(tables.ClassMembers(11).empty());
    EXPECT_TRUE(tables.ClassMembers(42).empty());
    EXPECT_TRUE(tables.ClassMembers(-1).empty());
}

TEST(BuiltInGrammarTables, ListsTheFunctionCategoriesAndTheGrossPartsOfSpeech)
{
    const auto& tables = BuiltInGrammarTables();
    EXPECT_EQ(tables.functionCategories.size(), 112u);
    EXPECT_TRUE(std::is_sorted(tables.functionCategories.begin(), tables.functionCategories.end()));
    EXPECT_TRUE(tables.IsFunctionCategory(*tables.CategoryCode("PREP")));
    EXPECT_TRUE(tables.IsFunctionCategory(*tables.CategoryCode("Z_better")));
    EXPECT_FALSE(tables.IsFunctionCategory(*tables.CategoryCode("NP")));
    EXPECT_FALSE(tables.IsFunctionCategory(-1));

    ASSERT_EQ(tables.grossPOS.size(), 10u);
    EXPECT_EQ(tables.grossPOS[0].classNumber, 27);
    // The two entries tested name their categories in different ways: entry 0 by a class number
    // with a null prefix, entry 2 by a prefix with -1 as its class. A reader has to look at which
    // one is set before using the prefix as text.
    EXPECT_EQ(tables.grossPOS[0].prefix, nullptr);
    EXPECT_EQ(tables.grossPOS[2].classNumber, -1);
    EXPECT_STREQ(tables.grossPOS[2].prefix, "ADJUNCT");

    ASSERT_EQ(tables.breakCategories.size(), 10u);
    EXPECT_EQ(tables.breakCategories[0], 14); // "CMA"
    ASSERT_EQ(tables.fragmentCosts.size(), 14u);
    // Stored as a bare code, so renumbering the categories would change the meaning of this table
    // and of the break categories without any error at compile time.
    EXPECT_EQ(tables.fragmentCosts[0].category, 42); // "S"
    EXPECT_FALSE(tables.fragmentCosts[0].requiresEntry);
    EXPECT_TRUE(tables.fragmentCosts[1].requiresEntry);
    EXPECT_EQ(tables.commaListPairs.size(), 6u);
}

TEST(BuiltInGrammarTables, ConversionCodesAreAsGiven)
{
    const auto& tables = BuiltInGrammarTables();
    ASSERT_EQ(tables.conversionCodes.size(), 105u);
    // The first record has code 19, so a code is not its place in the list and has to be looked up
    // with FindConversionCode.
    EXPECT_EQ(tables.conversionCodes[0].code, 19);
    const auto* swap = tables.FindConversionCode(1);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->termCount, 2);
    EXPECT_EQ(swap->templates[0], 2);
    EXPECT_EQ(swap->templates[1], 1);
    EXPECT_EQ(swap->templates[2], 0);

    const auto* subject = tables.FindConversionCode(60);
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(subject->termCount, 1);
    EXPECT_EQ(subject->extraTermsAllowed, 1);
    EXPECT_EQ(subject->wrap, 1);
    EXPECT_EQ(subject->nestedCount, 1);
    EXPECT_EQ(subject->topCount, 0);
    EXPECT_STREQ(subject->text, "Nom_ga");
    EXPECT_EQ(subject->templates[0], 1);
    // Code 60 counts one term, yet 0xFFFF follows its template before the closing 0, so the number
    // of entries in the list can't be taken from termCount alone.
    EXPECT_EQ(subject->templates[1], 0xFFFF);
    EXPECT_EQ(subject->templates[2], 0);

    EXPECT_EQ(tables.FindConversionCode(64)->topCount, 1);
    EXPECT_EQ(tables.FindConversionCode(900)->termCount, 99);
    EXPECT_EQ(tables.FindConversionCode(901), nullptr);
}

TEST(BuiltInGrammarTables, ModeScoresAndSplitPatternsAreAsGiven)
{
    const auto& tables = BuiltInGrammarTables();
    ASSERT_EQ(tables.modeRuleScores.size(), 54u);
    EXPECT_EQ(tables.modeRuleScores[0].scoreKey, 49);
    EXPECT_EQ(tables.modeRuleScores[0].preference, 2048);
    EXPECT_STREQ(tables.modeRuleScores[0].mode, "paren_at_end");
    EXPECT_EQ(tables.modeRuleScores[53].scoreKey, 24020);
    // Preferences go below zero, so they must be read as signed numbers.
    EXPECT_EQ(tables.modeRuleScores[53].preference, -4713);
    EXPECT_STREQ(tables.modeRuleScores[53].mode, "dialog");

    ASSERT_EQ(tables.generalSplitPatterns.size(), 639u);
    EXPECT_STREQ(tables.generalSplitPatterns[0].text, ":");
    EXPECT_EQ(tables.generalSplitPatterns[0].kindFlags, 0);
    EXPECT_EQ(tables.generalSplitPatterns[0].offset, 1);
    EXPECT_STREQ(tables.generalSplitPatterns[1].text, "1");
    EXPECT_EQ(tables.generalSplitPatterns[1].kindFlags, 2);
    EXPECT_STREQ(tables.generalSplitPatterns[638].text, "and we");
    EXPECT_EQ(tables.closeSplitPatterns.size(), 4u);
    EXPECT_EQ(tables.ingSplitPatterns.size(), 4u);
    EXPECT_STREQ(tables.toNounSplitPatterns[0].text, "to NN");
}

TEST(GrammarTableSet, ADescriptorReadsNoMoreLettersThanARecordHolds)
{
    enja::FeatureFieldRecord record;
    // The record claims 60 letters, more than it can hold. Pairs lie side by side, letter at 2 * i
    // and its code at 2 * i + 1, so "Z" is pair 18. The cap must cut the count and still leave
    // that pair in reach, which takes a limit of at least 19.
    record.letterCount = 60;
    record.pairs[2 * 18] = 'Z';
    record.pairs[2 * 18 + 1] = 5;
    const enja::FeatureFieldRecord fields[] = {record};
    GrammarTableSet set;
    set.featureFields = fields;
    EXPECT_EQ(set.Descriptor(0)->letterCount, enja::kMaxFieldLetters);
    EXPECT_EQ(set.Descriptor(0)->CodeOf('Z'), 5);
}

TEST(GrammarTableSet, ClassMembersStayInsideTheList)
{
    enja::FeatureClassList list;
    list.entries[0] = {7, 0};
    const enja::FeatureClassList lists[] = {list};
    // The count comes from a table separate from the entries and may exceed the list. ClassMembers
    // has to cut 500 down to the list's capacity, since a longer view would run into memory beyond
    // it.
    const WORD counts[] = {500};
    GrammarTableSet set;
    set.featureClasses = lists;
    set.featureClassCounts = counts;
    EXPECT_EQ(set.ClassMembers(0).size(), static_cast<std::size_t>(enja::kFeatureClassCapacity));
    EXPECT_EQ(set.ClassMembers(0)[0].code, 7);
    EXPECT_TRUE(set.ClassMembers(1).empty());
}

TEST(BuiltInGrammarTables, HumanFallsUnderItsAncestorsWithTheirSpecificities)
{
    const auto& tables = BuiltInGrammarTables();
    const auto code = [](const char* name) { return enja::SemanticCategoryCode(name).value(); };
    const struct {
        const char* related;
        WORD kind;
        float weight;
    } expected[] = {
        {"all", 0, 0.0f},    {"animal", 0, 40.0f}, {"animate", 0, 20.0f},    {"dospeak", 1, 59.4f},
        {"entity", 0, 1.0f}, {"human", 0, 90.0f},  {"human_group", 0, 60.0f},
    };
    // Relations are compared by position, so their order counts as well as their content. The size
    // is asserted first to keep the loop inside the expected list.
    const auto relations = tables.RelationsOf(code("human"));
    ASSERT_EQ(relations.size(), std::size(expected));
    for (std::size_t i = 0; i < relations.size(); ++i) {
        EXPECT_EQ(relations[i].relatedCode, code(expected[i].related)) << i;
        EXPECT_EQ(relations[i].flag, expected[i].kind) << i;
        EXPECT_EQ(relations[i].weight, expected[i].weight) << i;
    }
    const auto animate = tables.RelationsOf(code("animate"));
    ASSERT_EQ(animate.size(), 3u);
    EXPECT_EQ(animate[0].relatedCode, code("all"));
    EXPECT_EQ(animate[1].relatedCode, code("animate"));
    EXPECT_EQ(animate[2].relatedCode, code("entity"));

    // A category's specificity matches the weight of its relation to itself: 90 here and 75 for
    // the university below.
    EXPECT_EQ(tables.Specificity(code("human")), 90);
    EXPECT_EQ(tables.Specificity(code("nonhuman")), 10);
    EXPECT_EQ(tables.Specificity(-1), 0);
    EXPECT_TRUE(tables.IsHumanCategory(code("human")));
    EXPECT_TRUE(tables.IsHumanCategory(code("student")));
    EXPECT_FALSE(tables.IsHumanCategory(code("place")));
    EXPECT_FALSE(tables.IsHumanCategory(657));
    EXPECT_STREQ(enja::SemanticCategoryName(tables.semanticRecords[198].name), "human");
}

TEST(BuiltInGrammarTables, SlotTypesFollowTheKindOfTheCategory)
{
    // Types: 1 XADJ, 2 XADV, 3 XART, 4 XAUX, 5 XVP, 6-8 XNP1-XNP3, 10 XPP2, 11 XPLUS, 12 XS0,
    // 15 a free feature.
    const struct {
        const char* name;
        std::array<WORD, 3> types;
    } cases[] = {
        {"AUXNP", {4, 0, 0}},    {"WHQADV", {2, 0, 0}},     {"VT1right", {5, 0, 0}},  {"HAVETO", {4, 0, 0}},
        {"TIMEHR", {6, 7, 8}},   {"NPAND", {6, 7, 8}},      {"ADJP04", {1, 15, 0}},   {"HyphAdv", {2, 0, 0}},
        {"NEG-DET", {3, 0, 0}},  {"PPGR", {15, 10, 0}},     {"PLUS2", {11, 0, 0}},    {"RC1that", {12, 0, 0}},
        {"CMA", {0, 0, 0}},
    };
    const auto& tables = BuiltInGrammarTables();
    for (const auto& [name, types] : cases)
        EXPECT_EQ(tables.categorySlotTypes[tables.CategoryCode(name).value()].types, types) << name;
}

TEST(BuiltInGrammarTables, EverySemanticCategoryFallsUnderAllAndItself)
{
    const auto& tables = BuiltInGrammarTables();
    const int all = enja::SemanticCategoryCode("all").value();
    for (int code = 1; code < enja::kSemanticCategoryCount; ++code) {
        const auto relations = tables.RelationsOf(code);
        const auto falls_under = [&](int related) {
            return std::any_of(relations.begin(), relations.end(), [&](const enja::SemanticRelation& relation) {
                // A relation with flag 1, such as human to dospeak, does not count as falling
                // under a category.
                return relation.relatedCode == related && relation.flag == 0;
            });
        };
        EXPECT_TRUE(falls_under(all)) << enja::SemanticCategoryName(code);
        EXPECT_TRUE(falls_under(code)) << enja::SemanticCategoryName(code);
    }
    EXPECT_TRUE(tables.RelationsOf(0).empty());
}

TEST(BuiltInGrammarTables, AUniversityIsBothAPlaceAndAnOrganization)
{
    const auto& tables = BuiltInGrammarTables();
    const auto code = [](const char* name) { return enja::SemanticCategoryCode(name).value(); };
    std::vector<std::string> related;
    // Each relation becomes one text of name, flag and weight, so a failure prints both lists in
    // readable form. The cast drops fractions: a weight of 59.4 would show as 59.
    for (const auto& relation : tables.RelationsOf(code("university")))
        related.push_back(std::string(enja::SemanticCategoryName(relation.relatedCode)) + ":" +
                          std::to_string(relation.flag) + ":" + std::to_string(static_cast<int>(relation.weight)));
    EXPECT_EQ(related, (std::vector<std::string>{"all:0:0", "dospeak:1:54", "entity:0:1", "human_group:0:60",
                                                 "inanimate:0:15", "institution:0:70", "location:0:30",
                                                 "organization:0:65", "place:0:40", "university:0:75"}));
    EXPECT_EQ(tables.Specificity(code("university")), 75);
    EXPECT_FALSE(tables.IsHumanCategory(code("university")));
}

TEST(BuiltInGrammarTables, AtomsStartWithTheBuiltInFreeFeatures)
{
    const auto& tables = BuiltInGrammarTables();
    // Index 221 needs 222 names. The check is a lower bound, which leaves room for further atoms
    // after the built-in ones.
    ASSERT_GE(tables.atomNames.size(), 222u);
    EXPECT_STREQ(tables.atomNames[0], "<<FreeFeaturesBadValue>>");
    EXPECT_STREQ(tables.atomNames[1], "aboard");
    EXPECT_STREQ(tables.atomNames[221], "x_times");
}

TEST(GrammarTableSet, AVerbWithoutAPatternRowHasTheDefault)
{
    const enja::VerbPatternRow rows[] = {{"VT01", 2}, {"VI01", 7}};
    GrammarTableSet set;
    set.verbPatterns = rows;
    EXPECT_EQ(set.VerbPattern("VI01"), 7);
    EXPECT_EQ(set.VerbPattern("VT07"), enja::kDefaultVerbPattern);
    EXPECT_EQ(BuiltInGrammarTables().VerbPattern("VT01"), enja::kDefaultVerbPattern);
}

TEST(GrammarTableSet, RelationsStayInsideTheRelationList)
{
    // The third number of a record is its start in the relation list and the fourth its count.
    // Record 1 is valid but has no relations, record 2 asks for five from position 1 in a list of
    // three, and record 3 starts at 0xFFFF, where adding its count of 2 in 16 bits would wrap
    // round to 1 and seem to fit.
    const std::vector<enja::SemanticCategoryRecord> hierarchy = {
        {0, 0, 0, 2, 0}, {1, 1, 2, 0, 0}, {2, 2, 1, 5, 0}, {3, 3, 0xFFFF, 2, 0}};
    const std::vector<enja::SemanticRelation> relations = {{10, 0, 0}, {20, 1, 0}, {30, 0, 0}};
    GrammarTableSet set;
    set.semanticRecords = hierarchy;
    set.semanticRelations = relations;

    ASSERT_EQ(set.RelationsOf(0).size(), 2u);
    EXPECT_EQ(set.RelationsOf(0)[1].relatedCode, 20);
    // An empty list alone doesn't show whether a record exists, so this separate question tells
    // record 1 from number 4.
    EXPECT_TRUE(set.HasHierarchyRecord(1));
    EXPECT_TRUE(set.RelationsOf(1).empty());
    EXPECT_TRUE(set.RelationsOf(2).empty()); // its count runs past the list
    EXPECT_TRUE(set.RelationsOf(3).empty()); // its start is past the list
    EXPECT_FALSE(set.HasHierarchyRecord(4));
    EXPECT_FALSE(set.HasHierarchyRecord(-1));
    EXPECT_TRUE(set.RelationsOf(-3).empty());
}

TEST(GrammarTables, InstallReplacesTheBuiltInSet)
{
    const char* const names[] = {"<<BAD>>", "X"};
    GrammarTableSet set;
    set.categoryNames = names;

    // Holds only while nothing else has been installed in this process, so a test that installs a
    // set must restore the built-in one.
    EXPECT_EQ(&GrammarTables(), &BuiltInGrammarTables());
    const std::uint64_t before = enja::GrammarTablesGeneration();
    enja::InstallGrammarTables(set);
    const std::uint64_t installed = enja::GrammarTablesGeneration();
    EXPECT_NE(installed, before);
    // The installed set is used in place, not copied, so it and its arrays must live as long as it
    // is installed. Here both are local to the test, which is why the built-in set goes back in
    // before the end.
    EXPECT_EQ(&GrammarTables(), &set);
    EXPECT_STREQ(GrammarTables().CategoryName(1), "X");
    EXPECT_EQ(GrammarTables().CategoryName(2), nullptr);
    // Installing again, even the same set, tells readers to derive anew.
    enja::InstallGrammarTables(BuiltInGrammarTables());
    EXPECT_NE(enja::GrammarTablesGeneration(), installed);
    // Returning to an earlier set still gives a new generation. Readers that keep derived data can
    // compare this number alone and need not compare sets.
    EXPECT_NE(enja::GrammarTablesGeneration(), before);
    EXPECT_STREQ(GrammarTables().CategoryName(3), "ADJ");
}

} // namespace
