/*
 * Checks that PatternKinds, which holds category codes looked up by name, agrees with the grammar
 * tables installed at the moment. The tests compare its codes and its number labels with the
 * tables' own names, for the built-in tables, then for a small set and for the built-in ones
 * again. InstalledPatternKinds is asked anew after each installation.
 */
#include "engine/enja/core/transfer/PatternKinds.h"

#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternConditions.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

namespace enja {
namespace {

class PatternKindsTest : public ::testing::Test {
protected:
    PatternKindsTest() { InstallGrammarTables(BuiltInGrammarTables()); }
    // The installed tables are shared by all tests, so the built-in ones are put back whatever set
    // the test body left in place.
    ~PatternKindsTest() override { InstallGrammarTables(BuiltInGrammarTables()); }
};

// How many codes carry a number label, checking each code of the tables and codes outside
// them against the label's own text.
std::size_t CountNumberLabels(const PatternKinds& kinds)
{
    // Besides these, the loop adds the codes of the table and, through its <=, the first one past
    // it.
    std::vector<int> codes = {-1, kFirstPhraseCode, kFirstPhraseCode + 3};
    for (std::size_t code = 0; code <= GrammarTables().categoryNames.size(); ++code)
        codes.push_back(static_cast<int>(code));
    std::size_t count = 0;
    for (const int code : codes) {
        ParseNode node;
        node.kind = code;
        const bool wanted = NodeLabel(node).find("NUMBER") != std::string_view::npos;
        EXPECT_EQ(kinds.HasNumberLabel(node), wanted) << "code " << code;
        count += wanted ? 1 : 0;
    }
    return count;
}

// Both sides are optional, so a name that the tables lack must leave its member empty.
void ExpectCodesOfTheirNames(const PatternKinds& kinds)
{
    const auto& tables = GrammarTables();
    EXPECT_EQ(kinds.close, tables.CategoryCode("CLOSEQ"));
    EXPECT_EQ(kinds.gone, tables.CategoryCode("GONE"));
    EXPECT_EQ(kinds.open, tables.CategoryCode("OPENQ"));
    EXPECT_EQ(kinds.skip, tables.CategoryCode("5SKIP"));
    EXPECT_EQ(kinds.fragments, tables.CategoryCode("GLOMTOP"));
    EXPECT_EQ(kinds.infinitive, tables.CategoryCode("VPTO"));
}

TEST_F(PatternKindsTest, TheBuiltInTablesGiveTheCodesOfTheNamesAndTheLabelsThatNameNumbers)
{
    const PatternKinds& kinds = InstalledPatternKinds();
    ExpectCodesOfTheirNames(kinds);
    EXPECT_TRUE(kinds.gone.has_value());
    EXPECT_TRUE(kinds.skip.has_value());
    // Without a label that names a number, the comparison code by code would prove little.
    EXPECT_GT(CountNumberLabels(kinds), 0u);
}

TEST_F(PatternKindsTest, AnotherInstallationIsReadAnewAndTheBuiltInOneAgainAfterIt)
{
    const std::array<const char*, 5> names = {"", "GONE", "ANUMBERB", "VPTO", "NUMBERS"};
    // Codes are positions in names, listed here in the order of the names and without the empty
    // name of code 0.
    const std::array<WORD, 4> byName = {2, 1, 4, 3}; // ANUMBERB GONE NUMBERS VPTO
    GrammarTableSet small;
    small.categoryNames = names;
    small.categoryNameIndex = byName;
    const std::size_t builtInNumbers = CountNumberLabels(InstalledPatternKinds());
    InstallGrammarTables(small);
    const PatternKinds& kinds = InstalledPatternKinds();
    ExpectCodesOfTheirNames(kinds);
    EXPECT_EQ(kinds.gone, 1);
    EXPECT_EQ(kinds.infinitive, 3);
    EXPECT_FALSE(kinds.skip.has_value());
    // ANUMBERB and NUMBERS both count, since NUMBER may stand anywhere in the label.
    EXPECT_EQ(CountNumberLabels(kinds), 2u);
    InstallGrammarTables(BuiltInGrammarTables());
    ExpectCodesOfTheirNames(InstalledPatternKinds());
    EXPECT_EQ(CountNumberLabels(InstalledPatternKinds()), builtInNumbers);
}

} // namespace
} // namespace enja
