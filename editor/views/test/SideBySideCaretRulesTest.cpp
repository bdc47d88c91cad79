/*
 * Pins down where the caret may stand, which characters are hidden and how a selection is reported
 * when sentences follow each other in one store. The tables refer to the five-sentence text of the
 * fixture, where a NUL closes each sentence but the last and white space belongs to the sentence
 * it precedes. Source and translation get the same questions and must agree, since their texts
 * have the same shape.
 */
#include "editor/views/SideBySideCaretRules.h"

#include "editor/document/SentenceDatabase.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/textkit/core/TextStore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using namespace std::string_literals;

// Five sentences, the later ones with leading white space:
// "One.\0 Two.\0\n  Three.\0 Four.\0  Five." with ranges 0..5, 5..11, 11..21, 21..28 and
// 28..36 and contents from 0, 6, 14, 22 and 30. The translations have the same shape.
class CaretRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const std::u16string text : {u"One.", u" Two.", u"\n  Three.", u" Four.", u"  Five."})
            database.AppendSentence({text, text, {}, {}});
        // The numbers in the tables depend on this exact text, with the NULs the database puts
        // between sentences. A mismatch ends the test before its body runs.
        ASSERT_EQ(database.GetSrcTextStore().GetText(), u"One.\0 Two.\0\n  Three.\0 Four.\0  Five."s);
    }

    TestRegistry registry;
    SentenceDatabase database;
    // Made while the database is still empty, as SetUp adds the sentences later, so the rules have
    // to read the sentence ranges when they are asked. The database must be declared before them.
    SideBySideCaretRules source{database, database.GetSrcTextStore(), true};
    SideBySideCaretRules translation{database, database.GetTrgTextStore(), false};
};

// A position q with the caret places expected on leaving white space towards the start and towards
// the end. For q 13, in the white space of 11..21, these are 10, just before the NUL of "Two.",
// and 14, the "T".
struct SnapCase {
    std::size_t q;
    std::size_t backward;
    std::size_t forward;
};

void PrintTo(const SnapCase& c, std::ostream* out)
{
    *out << "q " << c.q;
}

class CaretSnaps : public CaretRules, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(CaretSnaps, KeepTheCaretOutOfLeadingWhiteSpace)
{
    const SnapCase& c = GetParam();
    EXPECT_EQ(source.SnapBackward(c.q), c.backward);
    EXPECT_EQ(source.SnapForward(c.q), c.forward);
    EXPECT_EQ(source.ReportedCaret(c.q), c.forward);
    EXPECT_EQ(translation.SnapBackward(c.q), c.backward) << "the translation pane by the same rules";
}

INSTANTIATE_TEST_SUITE_P(Table, CaretSnaps,
                         ::testing::Values(
                             // Back from "Three" lands at the end of "Two." (before its NUL);
                             // forwards out of the white space onto "T".
                             SnapCase{13, 10, 14}, SnapCase{12, 10, 14}, SnapCase{11, 10, 14},
                             // The first sentence's end, just before its NUL, is a caret place.
                             SnapCase{4, 4, 4}, SnapCase{5, 4, 6}, SnapCase{0, 0, 0},
                             // Inside content nothing changes; the text's end is the last place.
                             SnapCase{16, 16, 16}, SnapCase{29, 27, 30}, SnapCase{35, 35, 35},
                             // Past the text counts as its end.
                             SnapCase{99, 35, 35}));

TEST_F(CaretRules, MovingForwardsFromASentencesEndPassesTheNulAndTheNextWhiteSpace)
{
    EXPECT_EQ(source.SnapForward(10 + 1), 14u) << "the kit's step from just before the NUL of \"Two.\"";
    EXPECT_EQ(source.SnapBackward(14 - 1), 10u) << "and back again";
}

TEST_F(CaretRules, HideEachSentencesLeadingWhiteSpaceAndClosingNul)
{
    const std::u16string text = database.GetSrcTextStore().GetText();
    std::u16string shown;
    // Runs past the text's end to check that both panes answer alike there too; characters are
    // read only within the length.
    for (std::size_t p = 0; p <= text.size() + 2; ++p) {
        if (p < text.size() && !source.IsHidden(p))
            shown += text[p];
        EXPECT_EQ(translation.IsHidden(p), source.IsHidden(p)) << p;
    }
    EXPECT_EQ(shown, u"One.Two.Three.Four.Five.");
}

TEST_F(CaretRules, ShowALineFeedInsideASentence)
{
    database.AppendSentence({u" Six\nseven.", u"t", {}, {}});
    const std::size_t six = database.GetSentence(5).SrcMarker().GetStart();
    // Here six is the leading space, six + 1 the "S" and six + 4 the line feed. That one is shown
    // because content precedes it, while the line feed at 11 is hidden as leading white space.
    EXPECT_TRUE(source.IsHidden(six));
    EXPECT_FALSE(source.IsHidden(six + 4)) << "the line feed within the sentence";
    EXPECT_FALSE(source.IsHidden(six + 1));
}

TEST_F(CaretRules, APointBelowTheRowAfterANulStaysBeforeIt)
{
    struct Case {
        std::size_t p;
        qreal y;
        std::size_t expected;
    };
    // Position 5 follows the NUL at 4, so y 30 against 20 steps back to 4, while y 20 still counts
    // as on the row. Position 6 follows a space and 0 follows nothing, so both stay; 99 becomes
    // the text's end, 35.
    for (const Case& c : {Case{5, 30, 4}, Case{5, 10, 5}, Case{5, 20, 5}, Case{6, 30, 6}, Case{0, 30, 0},
                          Case{11, 30, 10}, Case{99, 30, 35}}) {
        EXPECT_EQ(source.AdjustPositionFromPoint(c.p, c.y, 20), c.expected) << c.p << " at " << c.y;
    }
}

struct SelectionCase {
    const char* name;
    std::size_t s;
    std::size_t e;
    SentenceSelection expected;
};

void PrintTo(const SelectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class Selections : public CaretRules, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(Selections, AreOffsetsInOneSentenceOrWholeSentences)
{
    const SelectionCase& c = GetParam();
    EXPECT_EQ(source.SelectionOf(c.s, c.e), c.expected);
    SentenceSelection onTranslation = c.expected;
    onTranslation.side = eSelectionTranslation;
    EXPECT_EQ(translation.SelectionOf(c.s, c.e), onTranslation);
}

// Offsets count from the sentence's start, white space included: 15 and 18 in 11..21 give 4 and 7.
// Across sentences both offsets are -1 and the last number counts sentences. An end at 21 takes in
// the sentence starting there; 29, in the white space of the one after, does not add that one, but
// 31, in its content, does. An end before the start is raised to it, so 16 and 3 give 5 and 5.
INSTANTIATE_TEST_SUITE_P(
    Table, Selections,
    ::testing::Values(SelectionCase{"InsideOneSentence", 15, 18, {eSelectionSource, 2, 4, 7, 1}},
                      SelectionCase{"ACaret", 6, 6, {eSelectionSource, 1, 1, 1, 1}},
                      SelectionCase{"UpToTheNul", 14, 20, {eSelectionSource, 2, 3, 9, 1}},
                      SelectionCase{"IntoTheWhiteSpaceOfTheNextSentence", 16, 21, {eSelectionSource, 2, -1, -1, 2}},
                      SelectionCase{"IntoTheWhiteSpaceOfTheSentenceAfterNext", 16, 29, {eSelectionSource, 2, -1, -1, 2}},
                      SelectionCase{"ToTheContentOfTheSentenceAfterNext", 16, 31, {eSelectionSource, 2, -1, -1, 3}},
                      SelectionCase{"EverySentence", 0, 35, {eSelectionSource, 0, -1, -1, 5}},
                      SelectionCase{"PastTheText", 40, 50, {eSelectionSource, 4, 7, 7, 1}},
                      SelectionCase{"EndBeforeStart", 16, 3, {eSelectionSource, 2, 5, 5, 1}}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

TEST(CaretRulesOfAnEmptyDocument, KeepTheCaretAtItsOnlyPlace)
{
    TestRegistry registry;
    SentenceDatabase database;
    ASSERT_EQ(database.GetSrcTextStore().GetLength(), 0u);
    const SideBySideCaretRules rules(database, database.GetSrcTextStore(), true);
    EXPECT_EQ(rules.SnapBackward(3), 0u);
    EXPECT_EQ(rules.SnapForward(0), 0u);
    // Even with no text a selection is reported, as an empty one in sentence 0 with a count of 1;
    // the end at 4 is brought back to 0.
    EXPECT_EQ(rules.SelectionOf(0, 4), (SentenceSelection{eSelectionSource, 0, 0, 0, 1}));
}

} // namespace
} // namespace editor::testing
