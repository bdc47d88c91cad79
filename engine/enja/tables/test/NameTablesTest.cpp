/*
 * Checks the category name lists and the lookups built on them: code to name, name to code,
 * category to kind, and category to conjugation class and back. Names are tied to codes by
 * position, so an entry added or removed in the middle shifts the codes after it and breaks these
 * tests. JapaneseCode lets the later tests name a category in place of its number.
 */
#include "engine/enja/tables/NameTables.h"

#include "engine/enja/tables/GrammarData.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The sizes leave out the closing null, so index 657 lies just past the last semantic name, 656,
// and must still be readable.
TEST(NameTables, HoldTheGivenCounts)
{
    EXPECT_EQ(enja::SemanticCategoryNames().size(), 657u);
    EXPECT_EQ(enja::JapaneseCategoryNames().size(), 270u);
    EXPECT_EQ(enja::InflectionPatternNames().size(), 270u);
    EXPECT_EQ(enja::data::kConjugationClassesCount, 85u);
    EXPECT_EQ(enja::GrammarSymbolNames().size(), static_cast<std::size_t>(enja::kCategoryCount));
    // The name lists end with a null mark, as readers that count up to it expect.
    EXPECT_EQ(enja::data::kSemanticCategoryNames[657], nullptr);
    EXPECT_EQ(enja::data::kJapaneseCategoryNames[270], nullptr);
}

TEST(NameTables, JapaneseNamesSitAtTheirCodes)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {0, "<<BAD>>"}, {1, "<<UNKNOWN>>"}, {2, "ADJ"},   {37, "ADJTAtect2"}, {49, "ADV"}, {73, "CONJ"},
        {134, "N"},     {136, "NAna"},      {138, "NAno"}, {151, "PostP"},   {194, "Vsu"}, {267, "tati"},
        {269, "S"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_STREQ(enja::JapaneseCategoryName(code), name) << code;
    // A blank, "<", the full-width colon (81 46 in Shift-JIS) and ">".
    EXPECT_EQ(std::string(enja::JapaneseCategoryName(268)), std::string(" <\x81\x46>"));
    // Code 269 is the last, so 270 tests the first value past the end; both ends give a null
    // pointer.
    EXPECT_EQ(enja::JapaneseCategoryName(270), nullptr);
    EXPECT_EQ(enja::JapaneseCategoryName(-1), nullptr);
}

TEST(NameTables, SemanticNamesSitAtTheirCodes)
{
    EXPECT_STREQ(enja::SemanticCategoryName(0), "<<BAD>>");
    EXPECT_STREQ(enja::SemanticCategoryName(44), "all");
    EXPECT_STREQ(enja::SemanticCategoryName(151), "dospeak");
    EXPECT_STREQ(enja::SemanticCategoryName(198), "human");
    EXPECT_STREQ(enja::SemanticCategoryName(656), "idiom_prison_fine");
    EXPECT_EQ(enja::SemanticCategoryName(657), nullptr);
    EXPECT_EQ(enja::SemanticCategoryCode("townname"), 425);
    // Lookup by name is case-sensitive: "human" is code 198, yet "Human" has none.
    EXPECT_EQ(enja::SemanticCategoryCode("Human"), std::nullopt);
    EXPECT_EQ(enja::SemanticCategoryCode(""), std::nullopt);
}

// A name must lead to one code, and a repeated name would hide its later position from a
// first-match search. Sorting puts equal names side by side, so adjacent_find reaching the end
// proves there are none.
TEST(NameTables, NoNameIsGivenTwice)
{
    for (const auto names : {enja::SemanticCategoryNames(), enja::JapaneseCategoryNames()}) {
        std::vector<std::string_view> sorted(names.begin(), names.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    }
}

// Gives -1 for an unknown name. ConjugationClassOf turns -1 into 0, so cases that expect 0 depend
// on the name being spelled exactly.
int JapaneseCode(std::string_view name)
{
    const auto names = enja::JapaneseCategoryNames();
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Overlapping names show why order matters: "VADJcb" gives 3 although "VCb" gives 2, and "NAna"
// gives 3 while "N" gives 1. "N1" falls through to 6, as does a code past the end.
TEST(NameTables, JapaneseCategoryClassTakesTheFirstTestThatHolds)
{
    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"VADJcb", 3}, {"VCb", 2},   {"Vsu", 2},   {"N", 1},        {"N1", 6},     {"NAna", 3}, {"NAbeki", 3},
        {"ADJ", 3},    {"ADJTAcr", 3}, {"ADV", 4}, {"ADVP", 4},     {"PostP", 5},  {"PostPby", 5},
        {"Acc", 5},    {"Accwith", 5}, {"Nom", 5}, {"NomAcc", 5},   {"NOTRANS", 6}, {"CONJ", 6}, {"S", 6},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(enja::JapaneseCategoryClass(JapaneseCode(name)), kind) << name;
    EXPECT_EQ(enja::JapaneseCategoryClass(270), 6);
    EXPECT_EQ(enja::PatternTableKind(JapaneseCode("VCk")), 2);
}

// Several names can share a class, as "AuxWill" and "DUMMY" share 2, while "Dummy" differs in case
// and gets 0. Codes outside the list also give 0.
TEST(NameTables, ConjugationClassFollowsThePairs)
{
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"N", 11},       {"ADV", 21},        {"VCb", 31},    {"VCr", 37},    {"VV", 42},  {"Vzu", 47},
        {"ADJ", 101},    {"ADJTAtecw2", 139}, {"NAzero", 174}, {"AuxWill", 2}, {"DUMMY", 2}, {"DUMMY_gawo", 2},
        {"Dummy", 0},    {"DET", 0},         {"<<BAD>>", 0}, {"VADJcb", 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(enja::ConjugationClassOf(JapaneseCode(name)), code) << name;
    EXPECT_EQ(enja::ConjugationClassOf(-1), 0);
    EXPECT_EQ(enja::ConjugationClassOf(static_cast<int>(enja::JapaneseCategoryNames().size())), 0);
    EXPECT_EQ(enja::PatternFormCode(JapaneseCode("VCk")), 34);
}

// The reverse lookup stops at the first pair even if its name is no category, so class 2 gives 0
// although "AuxWill" also maps to it. Unpaired classes give 0 as well, so 0 can't tell these cases
// apart.
TEST(NameTables, JapaneseCodeOfClassTakesTheFirstPair)
{
    EXPECT_EQ(enja::JapaneseCodeOfClass(34), JapaneseCode("VCk"));
    EXPECT_EQ(enja::JapaneseCodeOfClass(146), JapaneseCode("NAna"));
    // Class 2 is first paired with "SUPPRESS", which names no category.
    EXPECT_EQ(enja::JapaneseCodeOfClass(2), 0);
    EXPECT_EQ(enja::JapaneseCodeOfClass(1), 0);
    EXPECT_EQ(enja::JapaneseCodeOfClass(999), 0);
}

} // namespace
