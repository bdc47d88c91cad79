#include "engine/enja/core/generate/SourcePOSCodes.h"

#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <vector>

namespace enja {
namespace {

// Category names of which some are dictionary features and some are not.
const char* const kNames[] = {"<<BAD>>", "ADJ", "ABOUT", "NOT-A-FEATURE", "", "ADJP", "ADJ01b"};
const char* const kOtherNames[] = {"<<BAD>>", "ADJP", "NOT-A-FEATURE", "ABOUT", "ADJ"};

class SourcePOSCodesTest : public ::testing::Test {
protected:
    void TearDown() override { InstallGrammarTables(BuiltInGrammarTables()); }

    void Install(std::span<const char* const> names)
    {
        set_.categoryNames = names;
        InstallGrammarTables(set_);
    }

    // Every named code, codes past them and below 0, each asked twice: the second answer
    // comes from what the first found.
    static void ExpectTheDirectCodes(int named)
    {
        std::vector<int> kinds = {-1, named, named + 1, kFirstPhraseCode, kFirstPhraseCode + 3};
        for (int kind = 0; kind < named; ++kind)
            kinds.push_back(kind);
        for (int round = 0; round < 2; ++round)
            for (const int kind : kinds)
                EXPECT_EQ(SourcePOSCodeOf(kind), DictionaryCodeOfFeature(kind))
                    << "kind " << kind << ", round " << round;
    }

    GrammarTableSet set_;
};

TEST_F(SourcePOSCodesTest, GivesTheCodeOfEachCategorysName)
{
    Install(kNames);
    ExpectTheDirectCodes(static_cast<int>(std::size(kNames)));
    // The names that are features give their codes; the others give 1.
    EXPECT_EQ(SourcePOSCodeOf(1), 3);
    EXPECT_EQ(SourcePOSCodeOf(2), 2);
    EXPECT_EQ(SourcePOSCodeOf(3), 1);
    EXPECT_EQ(SourcePOSCodeOf(6), 5);
}

TEST_F(SourcePOSCodesTest, FollowsTheTablesWhenTheyAreInstalledAgain)
{
    Install(kNames);
    ExpectTheDirectCodes(static_cast<int>(std::size(kNames)));
    Install(kOtherNames);
    EXPECT_EQ(SourcePOSCodeOf(1), 17);
    EXPECT_EQ(SourcePOSCodeOf(2), 1);
    EXPECT_EQ(SourcePOSCodeOf(5), 1);
    ExpectTheDirectCodes(static_cast<int>(std::size(kOtherNames)));
    InstallGrammarTables(BuiltInGrammarTables());
    ExpectTheDirectCodes(static_cast<int>(GrammarTables().categoryNames.size()));
}

} // namespace
} // namespace enja
