/*
 * Checks how a category code is placed in numbered classes and in a gross category, from entry
 * lists and from the spelling of the category's name. The fixture builds a small table set over
 * its own vectors and installs it for the whole process. Tests then query, or change the vectors
 * and install again so that anything remembered from the old tables is dropped. The last test does
 * without the fixture and asks the built-in tables, which is why the teardown has to put them
 * back.
 */
#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/sentence/RangeSettings.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace enja {
namespace {

// The position in this array is the category code, so the enum below must keep the same order:
// "VT01" is at index 1 and kVT01 is 1. Index 0 is a placeholder that no enumerator names.
const char* const kNames[] = {"<<BAD>>", "VT01", "VT07", "ADJUNCT", "ADJUNCTIVE", "ADV02", "N",
                              "ADJ12", "HOW2ADJ05", "AUXX", "CONJ", "VT1", "NP", "VTx01", "ADJ"};
enum Code {
    kVT01 = 1, kVT07, kADJUNCT, kADJUNCTIVE, kADV02, kN, kADJ12, kHOW2ADJ05, kAUXX, kCONJ, kVT1, kNP, kVTx01, kADJ
};

// Rows with a name match it inside the category name, and the first match counts. ADJUNCT
// therefore has to precede ADJ: kADJUNCTIVE contains both and must give -1, not 29. Rows without a
// name cannot match by this text.
const GrossPOSEntry kGrossTable[] = {{27, nullptr}, {28, nullptr}, {-1, "ADJUNCT"}, {29, "ADJ"}, {30, "AUX"},
                                     {31, nullptr}, {32, "ADV"},   {33, "PREP"},    {34, "CONJ"}, {35, "INTERJ"}};

// A grammar of a few categories, installed for each test; with empty class lists only the
// name rules answer.
class FeatureClassesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lists_.resize(kFeatureClassCount);
        counts_.resize(kFeatureClassCount);
        // Entries ascend by code and then by their second value. The three kN entries, with 0, 1
        // and 3, leave gaps at 2 and 4 for the checked-flag test.
        Put(2, {{kADJUNCT, 0}, {kN, 0}, {kN, 1}, {kN, 3}, {kCONJ, 0}});
        Put(14, {{kVT01, 0}});
        Put(17, {{kADV02, 0}});
        Put(18, {{kN, 0}});
        Put(19, {{kVT01, 0}});
        Put(22, {{kNP, 0}});
        Put(27, {{kN, 0}, {kNP, 0}});
        Put(39, {{kADV02, 0}});
        set_.categoryNames = kNames;
        set_.featureClasses = lists_;
        set_.featureClassCounts = counts_;
        set_.grossPOS = kGrossTable;
        InstallGrammarTables(set_);
    }
    // The installed set refers to vectors owned by this fixture, so the built-in tables must be
    // back before those vectors are destroyed.
    void TearDown() override { InstallGrammarTables(BuiltInGrammarTables()); }

    // Overwrites the front of the class's list and sets its count; entries from a longer earlier
    // list stay behind the count. The change is meant to be seen after the next
    // InstallGrammarTables, which the caller must make.
    void Put(int classNumber, std::vector<FeatureClassEntry> entries)
    {
        std::copy(entries.begin(), entries.end(), lists_[classNumber].entries.begin());
        counts_[classNumber] = static_cast<WORD>(entries.size());
    }
    // Empties the views in set_ but not the vectors behind them, and takes effect when the caller
    // installs the set again.
    void DropClassLists()
    {
        set_.featureClasses = {};
        set_.featureClassCounts = {};
    }

    std::vector<FeatureClassList> lists_;
    std::vector<WORD> counts_;
    GrammarTableSet set_;
};

TEST_F(FeatureClassesTest, MembershipByTheListsAndByTheNames)
{
    struct Case {
        int classNumber;
        int code;
        bool member;
    };
    // Lists 14 and 19 hold kVT01 alone, so kVT07 is a member through its name. That rule wants two
    // digits right after VT: VT1 and VTx01 fail. Class 15 has no entries here, and takes ADJ12 and
    // HOW2ADJ05 but not the bare ADJ. Class numbers and codes outside the tables answer false.
    const Case cases[] = {
        {14, kVT01, true},   {19, kVT01, true},   {14, kVT07, true},       {19, kVT07, true},
        {14, kVT1, false},   {19, kVTx01, false}, {17, kADV02, true},      {39, kADV02, true},
        {21, kADV02, false}, {15, kADJ12, true},  {15, kHOW2ADJ05, true},  {15, kADJ, false},
        {37, kAUXX, true},   {38, kCONJ, true},   {27, kN, true},          {28, kN, false},
        {14, 15000, false},  {27, 20000, false},  {-1, kN, false},         {42, kN, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeatureInClass(c.classNumber, c.code), c.member) << c.classNumber << " " << c.code;
}

TEST_F(FeatureClassesTest, LowClassesFollowTheTablesWhenTheyAreInstalledAgain)
{
    // The second value 2 on kNP must not matter to a query that does not ask for the flag check.
    Put(7, {{kADJUNCT, 0}, {kNP, 2}});
    InstallGrammarTables(set_);
    struct Case {
        int classNumber;
        int code;
        bool member;
    };
    const Case before[] = {{2, kN, true},     {2, kADJUNCT, true}, {2, kCONJ, true}, {2, kADV02, false},
                           {2, kADJ, false},  {7, kADJUNCT, true}, {7, kNP, true},   {7, kN, false},
                           {3, kADJUNCT, false}, {0, kN, false},   {2, 14999, false}, {7, 15000, false}};
    for (const auto& c : before)
        EXPECT_EQ(FeatureInClass(c.classNumber, c.code), c.member) << c.classNumber << " " << c.code;
    // Another thread reads the marks of its own from the same tables.
    std::thread([&] {
        // The thread is joined at once because it reads before by reference, and because the
        // tables are changed in place below.
        for (const auto& c : before)
            EXPECT_EQ(FeatureInClass(c.classNumber, c.code), c.member) << "thread " << c.classNumber << " " << c.code;
    }).join();

    // Changed in place and installed again: the class's new members answer, the old ones
    // no longer; a count shorter than the list leaves the entries after it out.
    Put(2, {{kADV02, 0}, {kADJ, 0}});
    // Cuts off kADJ at index 1, along with the older kN and kCONJ entries that still lie at
    // indexes 2 to 4.
    counts_[2] = 1;
    Put(3, {{kN, 0}});
    InstallGrammarTables(set_);
    const Case after[] = {{2, kN, false}, {2, kCONJ, false}, {2, kADV02, true}, {2, kADJ, false},
                          {3, kN, true},  {7, kNP, true},    {7, kADJUNCT, true}};
    for (const auto& c : after)
        EXPECT_EQ(FeatureInClass(c.classNumber, c.code), c.member) << c.classNumber << " " << c.code;
}

TEST_F(FeatureClassesTest, CheckedFlagSteersTheSearchAmongEntriesOfOneCode)
{
    struct Case {
        BYTE wanted;
        bool member;
    };
    // The wanted value must equal an entry's second value exactly. A search starting at the middle
    // of the five entries meets {kN, 1} and has to go left for 0 and right for 3.
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, false}};
    for (const auto& c : cases)
        EXPECT_EQ(FeatureInClass(2, kN, true, c.wanted), c.member) << int(c.wanted);
    EXPECT_TRUE(FeatureInClass(2, kCONJ, true, 0));
    EXPECT_FALSE(FeatureInClass(2, kCONJ, true, 1));
}

TEST_F(FeatureClassesTest, GrossPartOfSpeechByTableThenNames)
{
    struct Case {
        int code;
        SHORT gross;
    };
    // kN and kNP get 27 from the list of class 27, while kVT07 is in no list and gets 28 through
    // its name. Code 0 and a code past the names give -1.
    const Case cases[] = {{kN, 27},       {kNP, 27},   {kVT01, 28},       {kVT07, 28},    {kADJUNCT, -1},
                          {kADJUNCTIVE, -1}, {kADV02, 32}, {kADJ12, 29},  {kHOW2ADJ05, 29}, {kAUXX, 30},
                          {kCONJ, 34},    {kVT1, -1},  {0, -1},           {15000, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GrossPOSFromFeatureCode(c.code), c.gross) << c.code;
}

TEST_F(FeatureClassesTest, NameRulesAnswerAloneOverEmptyClassLists)
{
    DropClassLists();
    InstallGrammarTables(set_);
    EXPECT_TRUE(FeatureInClass(14, kVT01));
    EXPECT_TRUE(FeatureInClass(19, kVT07));
    EXPECT_TRUE(FeatureInClass(15, kADJ12));
    EXPECT_TRUE(FeatureInClass(37, kAUXX));
    EXPECT_TRUE(FeatureInClass(38, kCONJ));
    // ADV02 and N belong to these classes through the lists alone, so both memberships vanish with
    // them, and N loses its gross value 27 as well.
    EXPECT_FALSE(FeatureInClass(17, kADV02));
    EXPECT_FALSE(FeatureInClass(27, kN));
    EXPECT_EQ(GrossPOSFromFeatureCode(kVT01), 28);
    EXPECT_EQ(GrossPOSFromFeatureCode(kADJ12), 29);
    EXPECT_EQ(GrossPOSFromFeatureCode(kN), -1);
}

TEST_F(FeatureClassesTest, RangeKindsAskForTheirClasses)
{
    struct Case {
        WORD code;
        int category;
        bool accepts;
    };
    // The literal flag does not change what a kind accepts. kRangeGroup takes 14998, a number far
    // beyond the names installed here, and refuses the next one.
    const Case cases[] = {
        {kRangeNoun, kN, true},          {kRangeNoun | kRangeLiteralFlag, kN, true},
        {kRangeVerb, kVT01, true},       {kRangeVerb, kVT07, true},
        {kRangeVerb, kN, false},         {kRangeAuxiliary, kAUXX, true},
        {kRangeConjunction, kCONJ, true}, {kRangeNounPhrase, kNP, true},
        {kRangeNounPhrase, kN, false},   {kRangeGroup, 14998, true},
        {kRangeGroup, 14999, false},     {kRangeRemove, kN, false},
        {kRangePhrase, kN, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RangeKindAccepts(c.code, c.category), c.accepts) << c.code << " " << c.category;
}

TEST(BuiltInFeatureClasses, CompiledGrammarPlacesItsCategories)
{
    const GrammarTableSet& tables = BuiltInGrammarTables();
    // Codes are looked up by name because their numbers belong to the built-in grammar; a name it
    // lacks becomes -1, which the assertion below catches for VT01.
    const auto code = [&](const char* name) { return tables.CategoryCode(name).value_or(-1); };
    ASSERT_GE(code("VT01"), 0);
    EXPECT_TRUE(FeatureInClass(14, code("VT01")));
    EXPECT_TRUE(FeatureInClass(19, code("VT01")));
    EXPECT_TRUE(FeatureInClass(17, code("ADV02")));
    EXPECT_TRUE(FeatureInClass(39, code("ADV02")));
    EXPECT_EQ(GrossPOSFromFeatureCode(code("ADV02")), 32);
    EXPECT_EQ(GrossPOSFromFeatureCode(code("VT01")), 28);
    EXPECT_EQ(GrossPOSFromFeatureCode(code("N")), 27);
    EXPECT_EQ(GrossPOSFromFeatureCode(code("ADJUNCT")), -1);
}

} // namespace
} // namespace enja
