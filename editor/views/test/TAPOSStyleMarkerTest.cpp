/*
 * Checks how part-of-speech settings turn into bracket markers and how a pane draws them. The
 * table cases compare the spans that PlanPOSMarkers cuts from a list of settings, without any
 * pane. The pane tests register markers in a text store under the pane's marker owner, refresh the
 * pane, and then measure range rectangles or count coloured pixels. The store is given plain
 * pointers while the tests own the markers, so a marker has to leave the store before it is
 * destroyed.
 */
#include "editor/views/TAPOSStyleMarker.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"
#include "editor/views/test/PaneFixture.h"

#include "common/prefs/UILanguage.h"
#include "platform/textkit/view/ElementLayout.h"

#include <QFont>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

// In the cases here starts and continues are opposites: a phrase over 0..12 that is cut at 4 is
// (true, false, false) in its first span and (false, true, true) in its second. Only a layer that
// starts carries a label.
POSLayer Layer(bool starts, bool ends, bool continues, std::u16string label = {})
{
    return {starts, ends, continues, std::move(label)};
}

struct PlanCase {
    const char* name;
    // Each setting is a start, a length and a name, so {4, 8, u"Noun"} covers 4..12.
    std::vector<POSSettingInfo> settings;
    std::size_t length;
    // Its ends cut spans too: 2..5 inside a verb over 0..8 gives 0..2, 2..5 and 5..8, with the
    // flag set on the middle one. Without a setting beneath it, it gives no span.
    std::optional<textkit::TextRange> highlight;
    // Spans hold a start and an end, not a length, and the comparison is sensitive to the order of
    // both spans and layers.
    std::vector<POSMarkerSpan> expected;
};

// GoogleTest picks this up for its messages, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const PlanCase& c, std::ostream* out)
{
    *out << c.name;
}

class POSPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(POSPlan, CutsTheSentenceWhereTheCoveringSettingsChange)
{
    const PlanCase& c = GetParam();
    EXPECT_EQ(PlanPOSMarkers(c.settings, c.length, c.highlight), c.expected);
}

// Serves as both start and length, so that their sum does not fit into 32 bits.
constexpr std::uint32_t kHuge = std::numeric_limits<std::uint32_t>::max();

// Layers run from the outermost setting inwards, whatever order the settings come in: the phrase
// over 0..12 precedes the noun over 4..12. Settings that start together put both labels on the
// first layer, "(np)(n)", and leave the second without one. A setting over 2..102 in a sentence of
// 6 is cut to 2..6 and does not count as ended there. Where a noun over 0..5 meets a verb over
// 3..7, the verb is second in 3..5 and the only layer in 5..7.
INSTANTIATE_TEST_SUITE_P(
    Cases, POSPlan,
    ::testing::Values(
        PlanCase{"NounInsideANounPhrase",
                 {{4, 8, u"Noun"}, {0, 12, u"Noun Phrase"}},
                 20,
                 std::nullopt,
                 {{0, 4, {Layer(true, false, false, u"(np)")}, false},
                  {4, 12, {Layer(false, true, true), Layer(true, true, false, u"(n)")}, false}}},
        PlanCase{"TwoSettingsAtOneOffsetShareOneLabelLongerFirst",
                 {{0, 4, u"Noun"}, {0, 10, u"Noun Phrase"}},
                 10,
                 std::nullopt,
                 {{0, 4, {Layer(true, false, false, u"(np)(n)"), Layer(true, true, false)}, false},
                  {4, 10, {Layer(false, true, true)}, false}}},
        PlanCase{"AnUnknownNameInParentheses",
                 {{2, 3, u"Pronoun"}},
                 8,
                 std::nullopt,
                 {{2, 5, {Layer(true, true, false, u"(Pronoun)")}, false}}},
        PlanCase{"TheHighlightedWordIsARunOfItsOwn",
                 {{0, 8, u"Verb"}},
                 10,
                 textkit::TextRange{2, 5},
                 {{0, 2, {Layer(true, false, false, u"(v)")}, false},
                  {2, 5, {Layer(false, false, true)}, true},
                  {5, 8, {Layer(false, true, true)}, false}}},
        PlanCase{"ASettingPastTheSentenceStopsAtItsEnd",
                 {{2, 100, u"Noun"}},
                 6,
                 std::nullopt,
                 {{2, 6, {Layer(true, false, false, u"(n)")}, false}}},
        PlanCase{"OverlappingSettings",
                 {{0, 5, u"Noun"}, {3, 4, u"Verb"}},
                 9,
                 std::nullopt,
                 {{0, 3, {Layer(true, false, false, u"(n)")}, false},
                  {3, 5, {Layer(false, true, true), Layer(true, false, false, u"(v)")}, false},
                  {5, 7, {Layer(false, true, true)}, false}}},
        PlanCase{"SettingsOutsideTheSentenceOrEmpty", {{kHuge, kHuge, u"Noun"}, {3, 0, u"Verb"}}, 9, std::nullopt, {}},
        PlanCase{"NoSettings", {}, 9, textkit::TextRange{1, 3}, {}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(POSPlanLabels, FollowTheInterfaceLanguage)
{
    client::UILanguageIndex = 1;
    const auto spans = PlanPOSMarkers({{0, 2, u"Noun"}}, 4, std::nullopt);
    // The index is global, so it goes back before any assertion can leave the test and pass the
    // other language on to later tests.
    client::UILanguageIndex = 0;
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].layers[0].label, u"(名)");
}

// Thresholds instead of one exact colour let slightly blended pixels count; white fails on its red
// and green, black on its blue.
bool IsBlue(QColor colour)
{
    return colour.blue() > 150 && colour.red() < 100 && colour.green() < 100;
}

// A pane showing one marker over a range of its text; the marker leaves the store with it.
class POSMarkerPane : public PaneFixture {
protected:
    void SetUp() override
    {
        // The words lie at 0..4, 5..11 and 12..16, which the ranges in the tests below rely on.
        SetText(u"noun phrase here");
        pane = MakePane();
    }
    void TearDown() override
    {
        // Null when a test never called Mark; otherwise the marker must be unregistered before the
        // members are destroyed.
        if (marker)
            store.RemoveMarker(marker.get());
    }
    // Meant for one call per test, because a second one would destroy the first marker while it is
    // still registered in the store.
    void Mark(std::size_t from, std::size_t to, std::vector<POSLayer> layers)
    {
        marker = std::make_unique<TAPOSStyleMarker>(std::move(layers));
        // The store takes a start and a length, hence the subtraction.
        store.AddMarker(marker.get(), from, to - from, pane->GetMarkerOwner());
        pane->RefreshRange(0, store.GetLength());
    }
    QRect Whole() const { return pane->viewport()->rect(); }

    std::unique_ptr<TAStyledWordWrappedInteractor> pane;
    std::unique_ptr<TAPOSStyleMarker> marker;
};

TEST_F(POSMarkerPane, BracketsTheRunInBlueWithItsLabelBeforeIt)
{
    // Measured before marking, as the later checks need the width of the bare word.
    const QRectF plainWord = pane->GetRangeRect(5, 11);
    EXPECT_EQ(CountPixels(*pane, IsBlue, Whole()), 0);
    Mark(5, 11, {Layer(true, true, false, u"(np)")});
    const QRectF markedWord = pane->GetRangeRect(5, 11);
    EXPECT_GT(markedWord.width(), plainWord.width() + 4) << "the label's space and the closing tick";
    const QRectF before = pane->GetRangeRect(0, 5);
    // A strip of four columns just right of the preceding text, where the label's room begins.
    const QRect labelColumns(static_cast<int>(before.right()) + 1, 0, 4, pane->viewport()->height());
    EXPECT_GT(CountPixels(*pane, IsBlue, labelColumns), 0) << "the label stands where the run begins";
    const int textTop = static_cast<int>(markedWord.top());
    // Starts one row below the baseline, so what is counted is the bracket and not the label; the
    // text's own descenders are not blue.
    const int bracketTop = textTop + QFontMetrics(pane->font()).ascent() + 1;
    const QRect underneath(static_cast<int>(markedWord.left()), bracketTop, static_cast<int>(markedWord.width()),
                           static_cast<int>(markedWord.bottom()) - bracketTop + 1);
    EXPECT_GT(CountPixels(*pane, IsBlue, underneath), static_cast<int>(plainWord.width()))
        << "a line at least as long as the word below it";
    const QRect rest(static_cast<int>(pane->GetRangeRect(12, 16).left()), 0, 200, pane->viewport()->height());
    EXPECT_EQ(CountPixels(*pane, IsBlue, rest), 0) << "nothing beyond the run";
}

// The rows of a range in which blue covers at least half its width: its bracket lines, not
// its label.
std::vector<int> BracketRows(const QImage& image, const QRectF& range)
{
    // A range 40 pixels wide needs 20 blue ones in a row to count. Ranges narrower than two pixels
    // would match on every row, since half their width is then 0.
    std::vector<int> rows;
    // Stops at the image's height, because QImage::pixel needs coordinates inside the image.
    for (int y = static_cast<int>(range.top()); y < std::min(image.height(), static_cast<int>(range.bottom()) + 1); ++y) {
        int blue = 0;
        for (int x = static_cast<int>(range.left()); x < static_cast<int>(range.right()); ++x)
            blue += IsBlue(QColor(image.pixel(x, y))) ? 1 : 0;
        if (blue >= static_cast<int>(range.width()) / 2)
            rows.push_back(y);
    }
    return rows;
}

TEST_F(POSMarkerPane, ANounInsideANounPhraseHangsOneLineLower)
{
    SetText(u"the big dogs bark");
    std::vector<std::unique_ptr<TAPOSStyleMarker>> markers;
    // The plan gives 0..4 with the phrase alone and 4..12 with phrase and noun, hence two markers.
    // The layers can be moved out because the spans are not used again.
    for (POSMarkerSpan& span : PlanPOSMarkers({{0, 12, u"Noun Phrase"}, {4, 8, u"Noun"}}, 17, std::nullopt)) {
        markers.push_back(std::make_unique<TAPOSStyleMarker>(std::move(span.layers)));
        store.AddMarker(markers.back().get(), span.from, span.to - span.from, pane->GetMarkerOwner());
    }
    ASSERT_EQ(markers.size(), 2u);
    pane->RefreshRange(0, store.GetLength());
    const QImage image = pane->viewport()->grab().toImage();
    const QRectF phrase = pane->GetRangeRect(0, 4);
    const QRectF noun = pane->GetRangeRect(4, 12);
    const std::vector<int> phraseRows = BracketRows(image, phrase);
    const std::vector<int> nounRows = BracketRows(image, noun);
    ASSERT_EQ(phraseRows.size(), 1u);
    ASSERT_EQ(nounRows.size(), 2u) << "the phrase going on and the noun";
    EXPECT_EQ(nounRows[0], phraseRows[0]) << "the phrase's line goes on at its depth";
    EXPECT_EQ(nounRows[1] - nounRows[0], TAPOSStyleMarker::kLayerHeight);
    EXPECT_EQ(BracketRows(image, pane->GetRangeRect(12, 17)), std::vector<int>{}) << "nothing marked after 12";
    // These markers live in a local vector that TearDown knows nothing of, so the test takes them
    // out itself.
    for (const auto& marker : markers)
        store.RemoveMarker(marker.get());
}

TEST_F(POSMarkerPane, ARunWithTwoLayersIsTenPixelsTallerThanPlainText)
{
    // The same range is measured before and after, so the difference comes from the marker alone.
    const qreal plain = pane->GetRangeRect(0, 4).height();
    Mark(0, 4, {Layer(false, true, true), Layer(true, true, false, u"(n)")});
    EXPECT_DOUBLE_EQ(pane->GetRangeRect(0, 4).height() - plain, 10);
}

TEST_F(POSMarkerPane, TheHighlightedWordKeepsItsColour)
{
    Mark(5, 11, {Layer(true, true, false, u"(np)")});
    const QRectF word = pane->GetRangeRect(5, 11);
    const QRect columns(static_cast<int>(word.left()), 0, static_cast<int>(word.width()), pane->viewport()->height());
    // The baseline: no red before the marker is given a colour, so the red counted later comes
    // from the specification.
    EXPECT_EQ(CountPixels(*pane, IsRed, columns), 0);
    textkit::IncrementalFontSpecification red;
    red.SetTextColor({0xFFFF, 0, 0});
    marker->SetFontSpecification(red);
    // The specification was set on the marker, not through the pane, so the pane is told to lay
    // out and paint the text again.
    pane->RefreshRange(0, store.GetLength());
    EXPECT_GT(CountPixels(*pane, IsRed, columns), 0);
    EXPECT_GT(CountPixels(*pane, IsBlue, columns), 0) << "the brackets stay blue";
}

TEST_F(POSMarkerPane, ALineFeedInsideTheRunTakesNoRoom)
{
    SetText(u"big\ndogs here");
    Mark(0, 8, {Layer(true, true, false, u"(np)")});
    // Asks the marker directly for one width per character; index 3 is the line feed and index 4
    // the d of "dogs".
    const std::vector<qreal> widths =
        marker->MeasureMarkedRunWidths({u"big\ndogs", 0, 8, pane->font(), QColor(Qt::black)});
    ASSERT_EQ(widths.size(), 8u);
    EXPECT_EQ(widths[3], 0);
    EXPECT_GT(widths[4], 0);
    EXPECT_GT(pane->GetRangeRect(4, 8).top(), pane->GetRangeRect(0, 1).top()) << "the line feed ends the row";
    // The label's room belongs to the first character's rectangle, so both rows start at the same
    // left edge.
    EXPECT_EQ(pane->GetRangeRect(4, 8).left(), pane->GetRangeRect(0, 1).left());
    EXPECT_GT(CountPixels(*pane, IsBlue, Whole()), 0);
}

TEST(POSLabelFont, IsSmallerThanTheBaseFont)
{
    const TAPOSStyleMarker marker({});
    // The expected sizes fit three quarters of the base, rounded: 11 gives 8.25 and so 8, 10 gives
    // 7.5 and so 8. For 8 that would be 6, but 7 is expected, so small fonts shrink less.
    for (const auto& [base, expected] : {std::pair{20, 15}, std::pair{11, 8}, std::pair{10, 8}, std::pair{8, 7}}) {
        QFont font("DejaVu Sans");
        font.setPointSize(base);
        const QFont label = marker.LabelFont(font);
        QFont wanted("DejaVu Sans");
        wanted.setPointSize(expected);
        // QFont::pixelSize is -1 for a font sized in points, so the label font has to be sized in
        // pixels; QFontInfo converts the wanted points for the comparison.
        EXPECT_EQ(label.pixelSize(), QFontInfo(wanted).pixelSize()) << base << " points";
    }
}

} // namespace
} // namespace editor::testing
