/*
 * Checks that TriggerMarks::Mark sets for a code the same bits as walking the code's name
 * directly. Three tests pass CountMarking a source, a list of codes and a lambda that does the
 * walk; it compares the two sets and counts the codes that mark something. Their fixture installs
 * the built-in grammar tables first, since the names come from there. The last test goes through
 * InstalledTriggerMarks instead and changes the tables between two lookups.
 */
#include "engine/enja/core/transfer/TriggerMarks.h"

#include "engine/enja/core/shared/SemanticCategories.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternConditions.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include "engine/enja/core/test/PatternTableFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace enja {
namespace {

using Source = TriggerMarks::Source;

// Every code of a name table, with codes just outside it.
std::vector<int> CodesAround(std::size_t named)
{
    // For a table of 50 names these are -1, 50 and 57, besides one counted from kFirstPhraseCode;
    // Mark must agree with the walk on them as well.
    std::vector<int> codes = {-1, static_cast<int>(named), static_cast<int>(named) + 7, kFirstPhraseCode + 3};
    for (std::size_t code = 0; code < named; ++code)
        codes.push_back(static_cast<int>(code));
    return codes;
}

// A set with bits of its own, which marking must keep.
TriggerSet MarkedBefore()
{
    TriggerSet set{};
    // The top and bottom bits of the first word are set, so a Mark that assigned words instead of
    // combining them would lose these bits and fail the comparison.
    set[0] = 0x80000001u;
    set[kTriggerSetWords - 1] = 0x10u;
    return set;
}

// How many codes mark some bit, checking that the marks of each code, found and then
// copied, are those the walks of its name give.
std::size_t CountMarking(Source source, const std::vector<int>& codes, const std::function<void(int, TriggerSet&)>& walk)
{
    TriggerMarks marks;
    std::size_t marking = 0;
    // The same TriggerMarks object serves both passes, so the second asks again for codes it has
    // already answered.
    for (int pass = 0; pass < 2; ++pass)
        for (const int code : codes) {
            TriggerSet walked = MarkedBefore();
            walk(code, walked);
            TriggerSet copied = MarkedBefore();
            marks.Mark(source, code, copied);
            EXPECT_EQ(copied, walked) << "code " << code << " pass " << pass;
            // Counted in the first pass only, so that a code is not counted twice; a walk that
            // adds nothing to the preset bits counts as zero.
            marking += pass == 0 && walked != MarkedBefore() ? 1 : 0;
        }
    return marking;
}

class TriggerMarksTest : public ::testing::Test {
protected:
    TriggerMarksTest() { InstallGrammarTables(BuiltInGrammarTables()); }
};

TEST_F(TriggerMarksTest, ALabelMarksWhatTheWalksOfItsNameMark)
{
    const std::size_t marking = CountMarking(Source::Label, CodesAround(GrammarTables().categoryNames.size()),
                                             [](int code, TriggerSet& set) {
                                                 ParseNode node;
                                                 node.kind = code;
                                                 MarkWordBits(TriggerKind::FeatureNames, NodeLabel(node), set);
                                             });
    // Without this the test would pass even if no label marked anything, as two unchanged sets are
    // equal.
    EXPECT_GT(marking, 0u);
}

TEST_F(TriggerMarksTest, AJapaneseCategoryMarksWhatTheWalksOfItsNameMark)
{
    const std::size_t marking =
        CountMarking(Source::JapaneseCategory, CodesAround(JapaneseCategoryNames().size()), [](int code, TriggerSet& set) {
            // A code without a name is not walked, so Mark must leave the set as it was.
            if (const char* name = JapaneseCategoryName(code))
                MarkWordBits(TriggerKind::JapaneseCategories, name, set);
        });
    EXPECT_GT(marking, 0u);
}

TEST_F(TriggerMarksTest, ASemanticCategoryMarksItsNameAndThoseOfTheCategoriesItFallsUnder)
{
    // Codes start at 1 here, so the last one equals the number of names.
    std::vector<int> codes;
    for (std::size_t code = 1; code <= SemanticCategoryNames().size(); ++code)
        codes.push_back(static_cast<int>(code));
    const std::size_t marking = CountMarking(Source::SemanticCategory, codes, [](int code, TriggerSet& set) {
        FeatureSet one;
        one.codes[0] = static_cast<SHORT>(code);
        MarkCategoryBits(one, TriggerKind::FeatureCodes, set);
    });
    EXPECT_GT(marking, 0u);
}

using TriggerMarksOfInstalledTables = test::PatternTableFixture;

TEST_F(TriggerMarksOfInstalledTables, TablesInstalledAgainAreWalkedAgain)
{
    const int np = Kind("NP");
    const auto marked = [np](WORD id) {
        TriggerSet set{};
        InstalledTriggerMarks().Mark(Source::Label, np, set);
        // Trigger ids are packed 32 to a word: id 9 is bit 9 of word 0, id 40 would be bit 8 of
        // word 1.
        return (set[id / 32] >> (id % 32)) & 1u;
    };
    SetTries(TriggerKind::FeatureNames, {{"NP", 6}}, {});
    EXPECT_EQ(marked(6), 1u);
    // The label now leads to id 9 alone; marks remembered from the earlier tables would still show
    // id 6.
    SetTries(TriggerKind::FeatureNames, {{"NP", 9}}, {});
    EXPECT_EQ(marked(6), 0u);
    EXPECT_EQ(marked(9), 1u);
}

} // namespace
} // namespace enja
