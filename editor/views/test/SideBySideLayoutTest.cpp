/*
 * Checks the side-by-side layout on its own, without a frame or document window. Most tests fill
 * the document, open the layout and then act on it through the panes, the shared scroll bar,
 * commands sent to the view window or the layout's own methods. Results are read from selections
 * and positions, or from pixels of a grabbed picture where only the drawing tells. The
 * controller's word ranges, locks and bookmarks are plain state that a test sets itself, and what
 * it sets must be in place before the step that reads it.
 */
#include "editor/views/test/SideBySideFixture.h"

#include "editor/views/LayoutKinds.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/View.h"

#include <QCursor>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

// Commands are sent to the layout's view window, not to a pane, so these tests also cover the way
// from the window to the active pane.
class SideBySideLayout : public SideBySideFixture {
protected:
    SentenceDatabase& database() { return controller.document.database; }
    static bool RunCommand(TADocView_SideBySide& layout, unsigned id)
    {
        return ui::RunCommand(*layout.GetViewWindow(), id, ui::CommandSource::Menu);
    }
    // Has the window update a CmdUI item, as a menu does before it is shown; the command itself is
    // not run.
    static bool IsEnabled(TADocView_SideBySide& layout, unsigned id)
    {
        ui::CmdUI item(id);
        item.DoUpdate(*layout.GetViewWindow(), true);
        return item.Enabled();
    }
};

// The second and third sources begin with one and two spaces while the translations have none.
// Sentence start and content start therefore differ on the source side only, which lets tests tell
// whether an offset counts the leading white space.
const std::vector<std::pair<std::u16string, std::u16string>> kSentences = {
    {u"The boy reads a book.", u"少年は本を読む。"},
    {u" It is long.", u"長い。"},
    {u"  Third one.", u"三つ目。"},
};

TEST_F(SideBySideLayout, TheSideBySideKindIsInTheLayoutTable)
{
    // The temporary pointer returned by MakeLayout lives until the end of the full expression, so
    // the cast still sees a live layout.
    EXPECT_NE(dynamic_cast<TADocView_SideBySide*>(MakeLayout(kLayoutSideBySide).get()), nullptr);
}

TEST_F(SideBySideLayout, PanesAndRulesStandWhereTheWindowsSizeSays)
{
    const TADocView_SideBySide::Geometry geometry = TADocView_SideBySide::ComputeGeometry(1000, 600);
    // QRect's corner points are inclusive, so 18..498 is written as 18 to 497. Both panes come out
    // 480 wide and 588 high, and the two rules stand in the 16 pixels between them, with pixel 506
    // free.
    EXPECT_EQ(geometry.source, QRect(QPoint(18, 6), QPoint(497, 593))) << "18..498 x 6..594";
    EXPECT_EQ(geometry.translation, QRect(QPoint(514, 6), QPoint(993, 593))) << "514..994 x 6..594";
    EXPECT_EQ(geometry.firstRule, 505);
    EXPECT_EQ(geometry.secondRule, 507);

    Fill(kSentences);
    auto layout = Open();
    EXPECT_EQ(layout->GetSourcePane()->geometry(), geometry.source);
    EXPECT_EQ(layout->GetTranslationPane()->geometry(), geometry.translation);
    const QRect bar = layout->GetScrollBar()->geometry();
    // Open widens the window by the bar's extent, so the bar begins at x = 1000, just past the
    // client area.
    EXPECT_EQ(bar.left(), kClientWidth) << "the one scroll bar stands right of the client area";
    EXPECT_EQ(bar.height(), kClientHeight);

    const QImage image = Picture(*layout->GetViewWindow());
    const QColor rule = layout->GetViewWindow()->palette().windowText().color();
    EXPECT_EQ(image.pixelColor(505, 300), rule);
    EXPECT_EQ(image.pixelColor(507, 300), rule);
    EXPECT_NE(image.pixelColor(506, 300), rule);
    EXPECT_EQ(image.pixelColor(5, 300), layout->GetViewWindow()->palette().button().color()) << "the margin strip";
}

TEST_F(SideBySideLayout, ScrollingIntoALongSentenceShiftsTheShorterSideInStep)
{
    // The first sentence takes 6 rows on the source side and 2 on the translation side, so the
    // panes cannot simply show the same row number at the top.
    Fill({{u"r1\nr2\nr3\nr4\nr5\nr6", u"t1\nt2"}, {u" Next.", u"次。"}, {u" Last.", u"終。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    const qreal row = RowHeight(source);
    source.ScrollByRows(3);
    ASSERT_EQ(source.GetLineOfPosition(source.GetTopRowPosition()), 3u) << "the 4th row is at the top";
    EXPECT_EQ(translation.GetTopRowPosition(), translation.GetStartOfLine(1)) << "the translation's 2nd row";
    // The translation's 2nd row lies 1 row below the sentence's top. After 3 rows of scrolling it
    // belongs at 1 - 3 = -2 rows, above the pane, which keeps the next sentence level on both
    // sides.
    EXPECT_EQ(translation.GetDrawingRect().top(), -2 * row) << "drawn 2 source rows higher";
    EXPECT_EQ(TopOf(source, 1), TopOf(translation, 1));
    // Three of the six source rows are still shown, and the next sentence follows 12 pixels below
    // them.
    EXPECT_EQ(TopOf(source, 1), 3 * row + 12);
    // The bar's value is a text position in the source pane, not a pixel or row count.
    EXPECT_EQ(layout->GetScrollBar()->value(), static_cast<int>(source.GetTopRowPosition()));

    // Scrolling back must also undo the shift, or the translation would stay displaced at the top
    // of the text.
    source.ScrollByRows(-3);
    EXPECT_EQ(translation.GetTopRowPosition(), 0u);
    EXPECT_EQ(translation.GetDrawingRect().top(), 0);
}

TEST_F(SideBySideLayout, MovingTheSharedScrollBarScrollsBothPanes)
{
    std::vector<std::pair<std::u16string, std::u16string>> many;
    // Sixty sentences are far more than a pane 588 pixels high can show, so there is something to
    // scroll.
    for (int i = 0; i < 60; ++i)
        many.emplace_back(u" Sentence.", u"文。");
    Fill(many);
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    const std::size_t target = source.SentenceRange(40).first;
    // The target is the start of sentence 40, given as a source position because that is the unit
    // of the bar.
    layout->GetScrollBar()->setValue(static_cast<int>(target));
    EXPECT_EQ(source.SentenceAt(source.GetTopRowPosition()), 40u);
    EXPECT_EQ(translation.SentenceAt(translation.GetTopRowPosition()), 40u);
    // Equal sentence numbers at the top do not prove equal heights, so the following sentence is
    // compared in pixels too.
    EXPECT_EQ(TopOf(source, 41), TopOf(translation, 41));
}

TEST_F(SideBySideLayout, CtrlTabPutsTheOtherPanesCaretAtTheCorrespondingTranslation)
{
    Fill(kSentences);
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    // The caret stands inside the content, not at its start. The other pane's caret goes to the
    // start of the same sentence's content, so the offset of 2 is not carried over.
    source.SetSelection(ContentStart(true, 2) + 2, ContentStart(true, 2) + 2);
    QTest::keyClick(&source, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(layout->GetActivePane(), &translation);
    EXPECT_EQ(translation.GetSelectionStart(), ContentStart(false, 2));
    EXPECT_EQ(translation.GetSelectionEnd(), ContentStart(false, 2));
    EXPECT_EQ(layout->GetSelection(), (SentenceSelection{eSelectionTranslation, 2, 0, 0, 1}));

    // Back with both in the same sentence: the caret stays where it is.
    source.SetSelection(ContentStart(true, 2) + 4, ContentStart(true, 2) + 4);
    ASSERT_TRUE(RunCommand(*layout, TADocView_SideBySide::kSwitchPaneCommand));
    EXPECT_EQ(layout->GetActivePane(), &source);
    EXPECT_EQ(source.GetSelectionStart(), ContentStart(true, 2) + 4);
}

TEST_F(SideBySideLayout, SelectMatchingWordSelectsBothWordsAndActivatesTheOtherPane)
{
    Fill(kSentences);
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    EXPECT_FALSE(IsEnabled(*layout, TADocView_SideBySide::kSelectMatchingWordCommand)) << "no corresponding word";
    // Each pair is a start and a length: {4, 3} becomes the selection 4 to 7, "boy", and {0, 2}
    // becomes 0 to 2.
    controller.sourceWord = {4, 3};
    controller.translationWord = {0, 2};
    ASSERT_TRUE(IsEnabled(*layout, TADocView_SideBySide::kSelectMatchingWordCommand));
    ASSERT_TRUE(RunCommand(*layout, TADocView_SideBySide::kSelectMatchingWordCommand));
    EXPECT_EQ(source.GetSelectionStart(), 4u);
    EXPECT_EQ(source.GetSelectionEnd(), 7u);
    EXPECT_EQ(translation.GetSelectionStart(), 0u);
    EXPECT_EQ(translation.GetSelectionEnd(), 2u);
    EXPECT_EQ(layout->GetActivePane(), &translation);

    // The translation pane is active by now, so the source is the other side, and a negative range
    // there means there is no word to go to. The command still counts as handled, but caret and
    // active pane stay.
    controller.sourceWord = {-1, -1};
    translation.SetSelection(5, 5);
    ASSERT_TRUE(RunCommand(*layout, TADocView_SideBySide::kSelectMatchingWordCommand));
    EXPECT_EQ(translation.GetSelectionStart(), 5u) << "a missing range on the other side does nothing";
    EXPECT_EQ(layout->GetActivePane(), &translation);
}

TEST_F(SideBySideLayout, TheExportWritesOneTabSeparatedLinePerSentence)
{
    // Tabs and line breaks would break the one-line, two-column form. Inner ones become a space,
    // as in "One cell.", while leading spaces and trailing line breaks are dropped. The last
    // sentence shows that an empty translation still gets its tab.
    Fill({{u"One\tcell.", u"一\n\n"}, {u" Two\nlines.", u"二\t行。\n"}, {u"  Three.", u""}});
    auto layout = Open();
    std::ostringstream out;
    layout->WriteText(out, 65001);
    EXPECT_EQ(out.str(), "One cell.\t一\nTwo lines.\t二 行。\nThree.\t\n");
}

TEST_F(SideBySideLayout, TheMarginShowsAPadlockForLockedAndAFlagForBookmarkedSentences)
{
    Fill(kSentences);
    // Sentence 0 stays plain, sentence 1 gets both marks and sentence 2 only the bookmark, so each
    // mark is seen both present and absent.
    database().GetSentence(1).SetLocked(true);
    database().GetSentence(1).SetBookMarked(true);
    database().GetSentence(2).SetBookMarked(true);
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    const int paneTop = source.geometry().top();
    const QImage image = Picture(*layout->GetViewWindow());
    const QColor face = layout->GetViewWindow()->palette().button().color();
    // Counts every margin pixel that differs from the strip's background, whatever its colour;
    // redIn counts only the flag's red.
    const auto marked = [&](int top, int height) {
        int count = 0;
        for (int y = top; y < top + height; ++y) {
            for (int x = 0; x < TADocView_SideBySide::kMarginWidth; ++x)
                count += image.pixelColor(x, y) != face ? 1 : 0;
        }
        return count;
    };
    const auto redIn = [&](int top, int height) {
        return CountPixels(image, QRect(0, top, TADocView_SideBySide::kMarginWidth, height), IsRed);
    };
    // TopOf is relative to the pane's viewport but the picture shows the whole window, so the
    // pane's top is added.
    const int first = paneTop + static_cast<int>(TopOf(source, 0));
    const int second = paneTop + static_cast<int>(TopOf(source, 1));
    const int third = paneTop + static_cast<int>(TopOf(source, 2));
    EXPECT_EQ(marked(first, second - first), 0) << "an ordinary sentence has no marks";
    // The bands 1 to 10 and 12 to 21 below the row's top do not overlap, so padlock and flag are
    // counted apart. The limits of 20 and 10 pixels only ask that something was drawn, not its
    // exact shape.
    EXPECT_GT(marked(second + 1, 10), 20) << "the padlock at the row's top + 1";
    EXPECT_EQ(redIn(second + 1, 10), 0);
    EXPECT_GT(redIn(second + 12, 10), 10) << "the flag at the row's top + 12";
    // Subtracting the red pixels leaves anything that is not part of a flag, so a padlock drawn
    // here would give more than 0.
    EXPECT_EQ(marked(third + 1, 10) - redIn(third + 1, 10), 0) << "no padlock on a sentence only bookmarked";
    EXPECT_GT(redIn(third + 12, 10), 10);
}

TEST_F(SideBySideLayout, TheMarginMarksTheSentencesShownBelowOneBegunAboveTheWindow)
{
    // The first sentence has 6 rows so that scrolling by 3 leaves its beginning above the window
    // while its last rows still show.
    std::vector<std::pair<std::u16string, std::u16string>> sentences = {{u"r1\nr2\nr3\nr4\nr5\nr6", u"t1"}};
    for (int i = 0; i < 60; ++i)
        sentences.emplace_back(u" Sentence.", u"文。");
    Fill(sentences);
    database().GetSentence(0).SetLocked(true);
    database().GetSentence(1).SetLocked(true);
    database().GetSentence(2).SetBookMarked(true);
    // This sentence lies far below the window; a mark for it drawn inside the strip would be
    // caught by the last check.
    database().GetSentence(59).SetLocked(true);
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    source.ScrollByRows(3);
    ASSERT_EQ(source.GetLineOfPosition(source.GetTopRowPosition()), 3u) << "the first sentence's 4th row on top";
    const int paneTop = source.geometry().top();
    const QImage image = Picture(*layout->GetViewWindow());
    const QColor face = layout->GetViewWindow()->palette().button().color();
    const auto marked = [&](int top, int bottom) {
        int count = 0;
        // Clamped to the picture, because pixelColor() is not valid for coordinates outside it.
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
            for (int x = 0; x < TADocView_SideBySide::kMarginWidth; ++x)
                count += image.pixelColor(x, y) != face ? 1 : 0;
        }
        return count;
    };
    const int second = paneTop + static_cast<int>(TopOf(source, 1));
    const int third = paneTop + static_cast<int>(TopOf(source, 2));
    const int fourth = paneTop + static_cast<int>(TopOf(source, 3));
    // Covers the strip from the picture's top down to the second sentence, where a padlock wrongly
    // drawn at the first visible row would stand.
    EXPECT_EQ(marked(0, second), 0) << "the first sentence's padlock stands above the window";
    EXPECT_GT(marked(second + 1, second + 11), 20) << "the second sentence's padlock";
    EXPECT_GT(CountPixels(image, QRect(0, third + 12, TADocView_SideBySide::kMarginWidth, 10), IsRed), 10)
        << "the third sentence's flag";
    EXPECT_EQ(marked(fourth, image.height()), 0) << "the 60th sentence is not shown";
}

TEST_F(SideBySideLayout, TheCorrespondingWordsAreRedInBothPanesUnlessSwitchedOff)
{
    Fill(kSentences);
    controller.sourceWord = {4, 3};
    controller.translationWord = {0, 2};
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    const auto redPixels = [](TEView& pane) {
        const QImage image = Picture(*pane.viewport());
        return CountPixels(image, image.rect(), IsRed);
    };
    // Setting the controller's ranges alone changes nothing on screen; the layout takes them up in
    // UpdateCorrespondenceHighlights.
    EXPECT_EQ(redPixels(source), 0);
    EXPECT_EQ(redPixels(translation), 0);

    layout->UpdateCorrespondenceHighlights();
    EXPECT_EQ(source.GetWordHighlight().GetStart(), 4u);
    EXPECT_EQ(source.GetWordHighlight().GetEnd(), 7u);
    EXPECT_EQ(translation.GetWordHighlight().GetEnd(), 2u);
    EXPECT_GT(redPixels(source), 0) << "\"boy\"";
    EXPECT_GT(redPixels(translation), 0);

    // The start lies beyond the text, so the highlight must become empty and not keep the earlier
    // 0 to 2.
    controller.translationWord = {10000, 2};
    layout->UpdateCorrespondenceHighlights();
    EXPECT_EQ(translation.GetWordHighlight().GetStart(), translation.GetWordHighlight().GetEnd())
        << "a range outside the text is hidden";

    // The source range is still the valid {4, 3}, so an empty highlight after the next update can
    // only come from the preference, which takes effect without reopening the layout.
    WritePreference("ShowCoorespondingWords", false);
    layout->UpdateCorrespondenceHighlights();
    EXPECT_EQ(source.GetWordHighlight().GetStart(), 0u);
    EXPECT_EQ(source.GetWordHighlight().GetEnd(), 0u);
    EXPECT_EQ(redPixels(source), 0);
}

TEST_F(SideBySideLayout, OpeningOnATranslationSelectionActivatesTheTranslationPane)
{
    Fill(kSentences);
    // The sentence's translation has 3 characters, so the start offset 1 fits while the end offset
    // 500 must be cut back to the sentence's end.
    const SentenceSelection selection{eSelectionTranslation, 1, 1, 500, 1};
    auto layout = Open(&selection);
    TEView& translation = *layout->GetTranslationPane();
    EXPECT_EQ(layout->GetActivePane(), &translation);
    const SentenceInfo& sentence = database().GetSentence(1);
    EXPECT_EQ(translation.GetSelectionStart(), sentence.GetTrgStart() + 1);
    EXPECT_EQ(translation.GetSelectionEnd(), sentence.GetTrgEnd()) << "clamped to the sentence";
}

TEST_F(SideBySideLayout, SelectingSentencesAndRangesOutsideTheTextIsRefusedOrClamped)
{
    Fill(kSentences);
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    const SentenceInfo& sentence = database().GetSentence(2);
    // A whole sentence is selected from its start and not from its content, so the third source's
    // two leading spaces belong to the selection.
    layout->SelectSentence(2);
    EXPECT_EQ(source.GetSelectionStart(), sentence.GetSrcStart());
    EXPECT_EQ(source.GetSelectionEnd(), sentence.GetSrcEnd());
    EXPECT_EQ(translation.GetSelectionStart(), sentence.GetTrgStart());
    EXPECT_EQ(translation.GetSelectionEnd(), sentence.GetTrgEnd());
    // The last valid index is 2. An index past it leaves the previous selection alone.
    layout->SelectSentence(3);
    EXPECT_EQ(source.GetSelectionStart(), sentence.GetSrcStart()) << "no such sentence";

    // Here the numbers are start and end offsets within the sentence, unlike the controller's
    // start and length pairs: 4 to 7 is "boy".
    layout->SelectRange(0, 4, 7, false);
    EXPECT_EQ(source.GetSelectedText(false), u"boy");
    layout->SelectTranslationRange(0, 0, 2, true);
    EXPECT_EQ(translation.GetSelectedText(false), u"少年");
    // Too large an end is clamped, and since this is the last sentence the selection ends with the
    // store.
    layout->SelectRange(2, 0, 100000, false);
    EXPECT_EQ(source.GetSelectionEnd(), source.GetTextStore()->GetLength());
    // A negative start and an unknown sentence are refused, not clamped. Neither call may move the
    // selection, so its end is still the store's end from the call before.
    layout->SelectRange(0, -1, 2, false);
    layout->SelectRange(7, 0, 1, false);
    EXPECT_EQ(source.GetSelectionEnd(), source.GetTextStore()->GetLength()) << "refused";

    // The first argument chooses the side, 0 for the source and 1 for the translation; another
    // number gives empty text.
    EXPECT_EQ(layout->GetSelectedText(0, false), source.GetSelectedText(false));
    EXPECT_EQ(layout->GetSelectedText(1, false), u"少年");
    EXPECT_EQ(layout->GetSelectedText(2, false), u"");
}

TEST_F(SideBySideLayout, ClosingLeavesNothingOfTheLayoutInTheStoresOrTheWatchers)
{
    Fill(kSentences);
    auto layout = Open();
    textkit::TextStore& source = database().GetSrcTextStore();
    // Counted while the layout is open, for comparison after closing. The check asks only for
    // fewer markers, not for none, so others may keep theirs in the store.
    const std::size_t markersOpen = source.CollectMarkersInRange(0, source.GetLength() + 1, nullptr).size();
    layout->CloseView();
    EXPECT_EQ(layout->GetSourcePane(), nullptr);
    EXPECT_EQ(layout->GetActivePane(), nullptr);
    EXPECT_EQ(layout->GetSelection(), SentenceSelection{});
    EXPECT_LT(source.CollectMarkersInRange(0, source.GetLength() + 1, nullptr).size(), markersOpen);
    // Changes the text after the panes are gone: a watcher the layout had left behind would now be
    // called for a pane that no longer exists.
    database().SetTranslation(0, u"新しい訳。", {});
    layout->ForgetController();
}

TEST_F(SideBySideLayout, WithoutAnActivePaneTheLayoutAnswersNothing)
{
    // No controller is set and no window made, so each getter must cope with missing panes and
    // return its empty value.
    TADocView_SideBySide layout;
    EXPECT_EQ(layout.GetSelection(), SentenceSelection{});
    EXPECT_EQ(layout.GetRangeScreenRect(0, 0, 3), QRect());
    EXPECT_EQ(layout.GetViewWindow(), nullptr);
}

TEST_F(SideBySideLayout, TheScreenRectangleOfARangeIsTheSidesPanesInScreenCoordinates)
{
    Fill(kSentences);
    auto layout = Open();
    TEView& translation = *layout->GetTranslationPane();
    const QRect range = layout->GetRangeScreenRect(1, 0, 2);
    const QRectF inPane = translation.GetRangeRect(0, 2);
    // The pane's rectangle may have fractions, so it is widened to whole pixels before it is
    // mapped from the viewport to the screen.
    EXPECT_EQ(range.topLeft(), translation.viewport()->mapToGlobal(inPane.toAlignedRect().topLeft()));
    EXPECT_GT(range.width(), 0);
    EXPECT_EQ(layout->GetRangeScreenRect(0, 5, 2), QRect()) << "a reversed range";
}

TEST_F(SideBySideLayout, TheEditingCommandsActOnTheActivePane)
{
    Fill(kSentences);
    auto layout = Open();
    TEView& translation = *layout->GetTranslationPane();
    // Makes the translation pane the active one, so that the command sent to the window later acts
    // on its text.
    layout->TranslationPaneActivated();
    const std::u16string before = database().GetTrgTextStore().GetText();
    translation.SetSelection(1, 1);
    QTest::keyClick(&translation, Qt::Key_X);
    // Asserted first, because the comparison after the command would also hold if the key had done
    // nothing.
    ASSERT_NE(database().GetTrgTextStore().GetText(), before);
    EXPECT_EQ(database().GetSrcTextStore().GetText().find(u'x'), std::u16string::npos);
    ASSERT_TRUE(IsEnabled(*layout, 57643));
    // Fill cleared the undo history, so the typed x is the only step to take back and the text
    // must equal the copy made before it.
    ASSERT_TRUE(RunCommand(*layout, 57643));
    EXPECT_EQ(database().GetTrgTextStore().GetText(), before);
    EXPECT_FALSE(IsEnabled(*layout, 30001)) << "Find Undefined Word waits for a search";
}

TEST_F(SideBySideLayout, ThePositionUnderTheMouseIsACaretInThePaneUnderIt)
{
    Fill(kSentences);
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    // The centre of the character's rectangle is used so that rounding cannot move the point onto
    // a neighbour.
    const auto pointAt = [](TEView& pane, std::size_t position) {
        return pane.viewport()->mapToGlobal(pane.GetCharacterRect(position).center().toPoint());
    };
    QCursor::setPos(pointAt(source, ContentStart(true, 1) + 3));
    // Offsets count from the sentence's start: one leading space plus 3 gives 4. The caret is an
    // empty range, so both ends are equal.
    EXPECT_EQ(layout->GetPositionUnderMouse(), (SentenceSelection{eSelectionSource, 1, 4, 4, 1}));
    QCursor::setPos(pointAt(translation, ContentStart(false, 2) + 1));
    EXPECT_EQ(layout->GetPositionUnderMouse(), (SentenceSelection{eSelectionTranslation, 2, 1, 1, 1}));
    // This point is on the first rule, between the source pane ending before 498 and the
    // translation pane beginning at 514, so it belongs to neither.
    QCursor::setPos(layout->GetViewWindow()->mapToGlobal(QPoint(505, 300)));
    EXPECT_EQ(layout->GetPositionUnderMouse(), SentenceSelection{}) << "on the rule between the panes";
}

} // namespace
} // namespace editor::testing
