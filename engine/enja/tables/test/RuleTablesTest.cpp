#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using enja::BuiltInGrammarTables;
using enja::GrammarTableSet;

constexpr int kXNP3 = 8;

TEST(BuiltInGrammarTables, TheCommaListMemberTestIsConstraint2428OnTheThirdNounPhraseType)
{
    const auto& tables = BuiltInGrammarTables();
    ASSERT_GE(tables.constraintPool.size(), 4u * 2429);
    EXPECT_EQ(tables.constraintPool.size() % 4, 0u);
    const auto record = tables.ConstraintRecord(2428);
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0], kXNP3);
    EXPECT_TRUE(tables.ConstraintRecord(0).empty());
}

TEST(GrammarTableSet, AConstraintRecordIsAsLongAsItsHeadSaysAndStaysInsideThePool)
{
    // Type 3 has one word and type 8 seven; type 15 lies past this type table.
    std::array<enja::FeatureTypeRecord, 15> types{};
    types[3].wordCount = 1;
    types[8].wordCount = 7;
    const std::vector<WORD> pool = {0, 0, 0, 0,
                                    3 | 0x300, 0x4000, 0x8000, 0,  // 1: require and forbid
                                    15 | 0x100, 42, 0, 0,          // 2: a type past the table
                                    3, 0, 0, 0,                    // 3: no masks
                                    8 | 0x100, 1, 2, 3};           // 4: runs past the end
    GrammarTableSet set;
    set.featureTypes = types;
    set.constraintPool = pool;
    struct Case {
        int index;
        std::size_t length;
    };
    for (const Case& c : {Case{1, 3}, Case{2, 0}, Case{3, 1}, Case{4, 0}, Case{5, 0}, Case{-1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.index);
        const auto record = set.ConstraintRecord(c.index);
        ASSERT_EQ(record.size(), c.length);
        if (c.length > 0) {
            EXPECT_EQ(record.data(), pool.data() + 4 * c.index);
        }
    }
}

} // namespace
