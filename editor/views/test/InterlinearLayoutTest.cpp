// The interlinear layout over small documents built with the document model: which
// sentences get panes at a window height, the scroll bar, the selection's offsets, scrolling
// by the bar and the keys, the sentence notices, the export, the alert for typing and Find
// Undefined Word; the panes' colours on a rendered image.
#include "editor/views/TADocView_Interlinear.h"
#include "editor/views/test/FakeUndefinedWordSearch.h"
#include "editor/views/TADocView_InterlinearEmbeddedEditView.h"
#include "editor/views/TADocView_Raw_Src.h"
#include "editor/views/test/RawLayoutFixture.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/UndefinedWordSearch.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/ui/CommandTarget.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using Pane = TADocView_Interlinear::EmbeddedEditView;
using Sentences = std::vector<std::pair<std::u16string, std::u16string>>;

// The Windows code page number for UTF-8, passed to WriteText as the encoding of the export.
constexpr UINT kUtf8 = 65001;

// Sentences are told apart by a letter, so counts up to 26 stay within A to Z. Each source starts
// with a blank that its pane leaves out but selection offsets count: " Source A." has 10
// characters, and the pane shows 9.
Sentences ShortSentences(int count)
{
    Sentences sentences;
    for (int i = 0; i < count; ++i) {
        const std::u16string number(1, static_cast<char16_t>(u'A' + i));
        sentences.emplace_back(u" Source " + number + u".", u"Target " + number + u".");
    }
    return sentences;
}

// Delivers the event straight to the pane, so the tests do not depend on the window system
// activating a window. Real focus does not move, which is why a test also sends the matching
// FocusOut itself.
void SendFocus(Pane& pane, QEvent::Type type)
{
    QFocusEvent focus(type, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&pane, &focus);
}

std::u16string PaneText(const Pane& pane)
{
    return pane.GetTextStore()->GetText();
}

// Owns the view under test; the document and the host window come from the base fixture's
// controller.
class InterlinearLayout : public RawLayoutFixture {
protected:
    void TearDown() override { layout.reset(); }

    TADocView_Interlinear& Open(const Sentences& sentences, int width, int height,
                                const SentenceSelection* selection = nullptr)
    {
        Fill(sentences);
        // The host gets its size before the view is attached, so the first layout already works
        // with the wanted width and height.
        controller.host.resize(width, height);
        layout = std::make_unique<TADocView_Interlinear>();
        layout->SetController(&controller, selection);
        return *layout;
    }
    // Valid only while a controller is attached; after SetController(nullptr, nullptr) the view
    // has no window.
    ui::View& Window() const { return *layout->GetViewWindow(); }
    QScrollBar& Bar() const { return *Window().findChild<QScrollBar*>(); }
    int ClientHeight() const { return Window().height(); }
    // The height of the rows of a sentence side as a pane of the shown width lays them out.
    int PaneHeight(std::size_t sentence, bool sourceSide) const
    {
        return layout->PaneOf(sentence, sourceSide)->height();
    }
    SentenceDatabase& Database() { return controller.document.database; }
    // Texts come in pane order, top to bottom: a sentence's source, then its translation.
    std::vector<std::u16string> ShownTexts() const
    {
        std::vector<std::u16string> texts;
        for (const Pane* pane : layout->GetPanes())
            texts.push_back(PaneText(*pane));
        return texts;
    }

    std::unique_ptr<TADocView_Interlinear> layout;
};

TEST_F(InterlinearLayout, PanesStackEachSourceOverItsTranslationWithAGapAfterEachSentence)
{
    TADocView_Interlinear& view = Open(ShortSentences(3), 400, 400);
    ASSERT_EQ(view.GetVisibleCount(), 3u);
    EXPECT_EQ(ShownTexts(), (std::vector<std::u16string>{u"Source A.", u"Target A.", u"Source B.", u"Target B.",
                                                         u"Source C.", u"Target C."}))
        << "each side without its leading white space";
    // Runs down the window as the expected top of the next pane. The gap is added only after a
    // translation, so a source and its translation touch.
    int y = 0;
    for (const Pane* pane : view.GetPanes()) {
        EXPECT_EQ(pane->geometry().top(), y);
        EXPECT_EQ(pane->geometry().left(), 0);
        EXPECT_GT(pane->height(), 0);
        EXPECT_TRUE(pane->isVisible());
        // Panes have stores of their own; with the document's store, a pane would show the whole
        // text instead of one sentence.
        EXPECT_NE(pane->GetTextStore(), &Database().GetSrcTextStore()) << "a pane shows a copy";
        EXPECT_NE(pane->GetTextStore(), &Database().GetTrgTextStore());
        EXPECT_TRUE(pane->IsReadOnly());
        y += pane->height() + (pane->IsSourceSide() ? 0 : TADocView_Interlinear::kSentenceGap);
    }
    EXPECT_EQ(view.GetPanes()[0]->width(), Window().width() - Bar().width()) << "panes span the client area";
}

// The first sentence is shown even when it does not fit. Its source takes the whole client height,
// and the translation still gets a pane, of height zero at the bottom edge, so the rule of two
// panes per sentence holds.
TEST_F(InterlinearLayout, ASentenceTallerThanTheViewIsShownAloneCutAtTheBottom)
{
    Sentences sentences = ShortSentences(2);
    std::u16string tall;
    for (int i = 0; i < 200; ++i)
        tall += u"word ";
    sentences.insert(sentences.begin(), {tall, u"訳。"});
    TADocView_Interlinear& view = Open(sentences, 300, 120);
    ASSERT_EQ(view.GetVisibleCount(), 1u);
    ASSERT_EQ(view.GetPanes().size(), 2u);
    EXPECT_EQ(view.GetPanes()[0]->height(), ClientHeight()) << "the source pane is cut at the bottom";
    EXPECT_EQ(view.GetPanes()[1]->height(), 0);
    EXPECT_EQ(view.GetPanes()[1]->geometry().top(), ClientHeight());
}

// A sentence counts as shown only if the gap after it fits too, except that the first one stays
// regardless. With pairs of 40 and a gap of 6, the heights below would be 86, 92, 91, 40 and 37,
// showing 1, 2, 1, 1 and 1 sentences.
TEST_F(InterlinearLayout, APairEndingExactlyAtTheBottomIsDroppedUnlessItIsTheOnlyOne)
{
    TADocView_Interlinear& view = Open(ShortSentences(4), 400, 600);
    // Measured once in the tall window. The cases change only the height, so the text wraps the
    // same way and these values stay valid.
    const int pair0 = PaneHeight(0, true) + PaneHeight(0, false);
    const int pair1 = PaneHeight(1, true) + PaneHeight(1, false);
    const int gap = TADocView_Interlinear::kSentenceGap;
    const struct {
        int height;
        std::uint32_t shown;
    } cases[] = {
        {pair0 + gap + pair1, 1},           // the second translation ends at the bottom
        {pair0 + gap + pair1 + gap, 2},     // its gap fits too
        {pair0 + gap + pair1 + gap - 1, 1}, // the gap is one pixel short
        {pair0, 1},                         // the only pair stays though its gap does not fit
        {pair0 - 3, 1},
    };
    for (const auto& c : cases) {
        Window().resize(Window().width(), c.height);
        EXPECT_EQ(view.GetVisibleCount(), c.shown) << "height " << c.height;
        EXPECT_EQ(view.GetPanes().size(), 2 * c.shown) << "height " << c.height;
    }
}

// ScrollInfo holds the maximum, the page and the position. The maximum is 0 while everything is
// shown and otherwise the sentence count.
TEST_F(InterlinearLayout, TheScrollBarIsDisabledWithAllShownAndItsThumbEndsAtTheBottomWithTheLastShown)
{
    TADocView_Interlinear& view = Open(ShortSentences(3), 400, 500);
    ASSERT_EQ(view.GetVisibleCount(), 3u);
    EXPECT_EQ(view.GetScrollInfo(), (TADocView_Interlinear::ScrollInfo{0, 1, 0}));
    EXPECT_FALSE(Bar().isEnabled());

    // Brings the document to ten sentences, more than the window can show after the resize.
    for (int i = 0; i < 7; ++i)
        Database().AppendSentence({u"Again.", u"Once more.", {}, {}});
    // Room for two pairs, each with its gap, and nothing for a third.
    Window().resize(400, PaneHeight(0, true) + PaneHeight(0, false) + 2 * TADocView_Interlinear::kSentenceGap +
                             PaneHeight(1, true) + PaneHeight(1, false));
    ASSERT_EQ(view.GetVisibleCount(), 2u);
    EXPECT_EQ(view.GetScrollInfo(), (TADocView_Interlinear::ScrollInfo{10, 2, 0}));
    EXPECT_TRUE(Bar().isEnabled());
    EXPECT_EQ(Bar().value(), 0);

    view.OnVScroll(TADocView_Interlinear::ScrollCode::Bottom);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 8u);
    // At the end the page is reported as 3 although two sentences are shown, so that position 8
    // plus page 3 minus 1 reaches the maximum of 10.
    EXPECT_EQ(view.GetScrollInfo(), (TADocView_Interlinear::ScrollInfo{10, 3, 8}));
    EXPECT_EQ(Bar().value(), Bar().maximum()) << "the thumb touches the bottom";
    EXPECT_GT(Bar().maximum(), 0);
}

// With 12 sentences and two to a page, the last possible first sentence is 10. Each key continues
// from the state the previous one left, so the order of the table matters.
TEST_F(InterlinearLayout, TheBarAndTheKeysScrollByWholeSentences)
{
    TADocView_Interlinear& view = Open(ShortSentences(12), 400, 600);
    // The extra gap leaves some slack below the second sentence but far too little for a third.
    Window().resize(400, 2 * (PaneHeight(0, true) + PaneHeight(0, false) + TADocView_Interlinear::kSentenceGap) +
                             TADocView_Interlinear::kSentenceGap);
    ASSERT_EQ(view.GetVisibleCount(), 2u);
    Window().setFocus();
    const struct {
        Qt::Key key;
        // From 0, Down gives 1 and PageDown adds the two shown, giving 3. Up gives 2 and End gives
        // 10, where Down has no effect. Home and the following Up stay at 0, and the last PageDown
        // gives 2.
        std::uint32_t first;
    } keys[] = {
        {Qt::Key_Down, 1}, {Qt::Key_PageDown, 3}, {Qt::Key_Up, 2},  {Qt::Key_End, 10},
        {Qt::Key_Down, 10}, {Qt::Key_Home, 0},    {Qt::Key_Up, 0},  {Qt::Key_PageDown, 2},
    };
    for (const auto& k : keys) {
        QTest::keyClick(&Window(), k.key);
        EXPECT_EQ(view.GetFirstVisibleSentence(), k.first) << "after key " << k.key;
        // The substr drops the leading blank, which the pane does not show.
        EXPECT_EQ(PaneText(*view.GetPanes()[0]), ShortSentences(12)[k.first].first.substr(1));
    }
    // The table ended at sentence 2, so one step down sent to a pane instead of the window gives
    // 3.
    QTest::keyClick(view.GetPanes()[0], Qt::Key_Down);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 3u) << "a pane's keys scroll its owner";

    // Goes on from sentence 3: a single step gives 4, and a page of two back gives 2.
    Bar().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 4u);
    Bar().triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 2u);
    Bar().triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 10u);
    EXPECT_EQ(Bar().value(), 10);
    Bar().triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 0u);
}

TEST_F(InterlinearLayout, DraggingTheThumbScrollsToItsPositionAndPastTheLastPageToTheEnd)
{
    TADocView_Interlinear& view = Open(ShortSentences(12), 400, 600);
    Window().resize(400, 2 * (PaneHeight(0, true) + PaneHeight(0, false) + TADocView_Interlinear::kSentenceGap) +
                             TADocView_Interlinear::kSentenceGap);
    ASSERT_EQ(view.GetVisibleCount(), 2u);
    // While the slider counts as pressed, Qt reports setSliderPosition as a drag, which is the
    // path under test.
    Bar().setSliderDown(true);
    Bar().setSliderPosition(5);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 5u);
    // Position 9 shows sentences 9 and 10. Sentence 11 is still below, so the position is kept as
    // it is.
    Bar().setSliderPosition(9);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 9u);
    // From 11 only one sentence would be left for a page of two, so the view moves back to 10 and
    // corrects the slider as well.
    Bar().setSliderPosition(11);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 10u) << "a track position whose page reaches the end goes to the end";
    EXPECT_EQ(Bar().sliderPosition(), 10);
    Bar().setSliderDown(false);
}

// Panes count from the first character they show, the view's selection from the start of the
// sentence. The source here has two leading blanks and the translation three, so pane offset 0
// becomes 2 or 3.
TEST_F(InterlinearLayout, TheSelectionCountsTheSentencesLeadingBlanks)
{
    TADocView_Interlinear& view = Open({{u"One.", u"一。"}, {u"  abc", u"   xyz def"}}, 400, 300);
    Pane& source = *view.PaneOf(1, true);
    ASSERT_EQ(PaneText(source), u"abc");
    view.SetCurrentEditor(&source);
    // Pane range 0 to 3 becomes 2 to 5 in the sentence.
    source.SetSelection(0, 3);
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionSource, 1, 2, 5, 1}));
    EXPECT_EQ(view.GetSelectedText(eSelectionSource, false), u"abc");
    EXPECT_EQ(view.GetSelectedText(eSelectionTranslation, false), u"") << "the other side shows no selection";
    EXPECT_EQ(view.GetSelectedText(2, false), u"");

    Pane& translation = *view.PaneOf(1, false);
    view.SetCurrentEditor(&translation);
    EXPECT_EQ(source.GetSelectionEnd(), 0u) << "the pane left collapses its selection";
    // Offset 5 in "xyz def" is inside "def" and becomes 8 with the three blanks. With true as the
    // second argument, a caret yields the word around it.
    translation.SetSelection(5, 5);
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionTranslation, 1, 8, 8, 1}));
    EXPECT_EQ(view.GetSelectedText(eSelectionTranslation, true), u"def");
    translation.SetSelection(3, 3);
    EXPECT_EQ(view.GetSelectedText(eSelectionTranslation, true), u"") << "a caret on a space is in no word";

    // SelectRange takes sentence offsets, and it makes the source pane current even though the
    // translation pane was current before.
    view.SelectRange(1, 3, 5, false);
    EXPECT_EQ(view.GetCurrentEditor(), &source);
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionSource, 1, 3, 5, 1}));
    // The start is clamped to 2 as well as the end to 5, since the leading blanks have no place in
    // the pane.
    view.SelectRange(1, 0, 400, false);
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionSource, 1, 2, 5, 1})) << "clamped to the pane";
}

// Only the sentence is taken over from the given selection. Its side and range are not: a
// translation range of 1 to 2 becomes a caret at 1 in the source.
TEST_F(InterlinearLayout, ItOpensAtTheSelectionsSentenceWithItsSourcePaneCurrent)
{
    const SentenceSelection selection{eSelectionTranslation, 4, 1, 2, 1};
    TADocView_Interlinear& view = Open(ShortSentences(8), 400, 100, &selection);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 4u);
    ASSERT_NE(view.GetCurrentEditor(), nullptr);
    EXPECT_EQ(view.GetCurrentEditor(), view.PaneOf(4, true));
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionSource, 4, 1, 1, 1})) << "behind the leading blank";
}

// The current side survives scrolling. The same sentence stays current while it is shown;
// otherwise the first shown sentence takes over, on the same side.
TEST_F(InterlinearLayout, ScrollingKeepsATranslationPaneCurrent)
{
    TADocView_Interlinear& view = Open(ShortSentences(10), 400, 600);
    Window().resize(400, 3 * (PaneHeight(0, true) + PaneHeight(0, false) + TADocView_Interlinear::kSentenceGap));
    ASSERT_EQ(view.GetVisibleCount(), 3u);
    view.SetCurrentEditor(view.PaneOf(1, false));
    view.ScrollBy(1);
    EXPECT_EQ(view.GetCurrentEditor(), view.PaneOf(1, false)) << "the same sentence's translation pane";
    // Sentences 4 to 6 are now shown, so sentence 1 has lost its panes.
    view.ScrollBy(3);
    ASSERT_EQ(view.GetFirstVisibleSentence(), 4u);
    EXPECT_EQ(view.GetCurrentEditor(), view.PaneOf(4, false)) << "the new first sentence's translation pane";
    EXPECT_EQ(view.GetSelection().side, eSelectionTranslation);
}

// An insertion directly after the last shown sentence can change what fits, so the panes are
// rebuilt; further down only the count changes. The document starts with eight sentences, and the
// two insertions raise the maximum to 9 and then 10.
TEST_F(InterlinearLayout, AnInsertionJustBelowRebuildsAndOneFarBelowOnlyMovesTheBar)
{
    std::u16string tall;
    for (int i = 0; i < 60; ++i)
        tall += u"long ";
    Sentences sentences = ShortSentences(2);
    sentences.emplace_back(tall, u"長い。");
    for (const auto& more : ShortSentences(5))
        sentences.push_back(more);
    TADocView_Interlinear& view = Open(sentences, 300, 600);
    const int pair = PaneHeight(0, true) + PaneHeight(0, false) + TADocView_Interlinear::kSentenceGap;
    // Space for three and a half short pairs, so it is the height of the third sentence and not a
    // lack of room that limits the count to two.
    Window().resize(300, 3 * pair + pair / 2);
    ASSERT_EQ(view.GetVisibleCount(), 2u) << "the tall third sentence does not fit";

    // A QPointer turns null when its object is destroyed, which reveals whether the pane was
    // rebuilt or kept.
    QPointer<Pane> firstPane = view.GetPanes()[0];
    Database().InsertEmptySentenceBefore(7);
    EXPECT_FALSE(firstPane.isNull()) << "far below: no pane is made again";
    EXPECT_EQ(view.GetVisibleCount(), 2u);
    EXPECT_EQ(view.GetScrollInfo().maximum, 9u);

    // Index 2 is the first visible sentence plus the visible count, the position directly below
    // the view.
    Database().InsertEmptySentenceBefore(2);
    EXPECT_TRUE(firstPane.isNull()) << "just below: the panes are made again";
    EXPECT_EQ(view.GetVisibleCount(), 3u) << "the new, empty sentence fits where the tall one did not";
    EXPECT_EQ(PaneText(*view.PaneOf(2, true)), u"");
    EXPECT_EQ(view.GetScrollInfo().maximum, 10u);
}

// Removing a sentence merges its text into the following one, so the document's text is kept. A
// removal above the view shifts the first visible index by one, and the panes go on showing the
// same sentences.
TEST_F(InterlinearLayout, RemovalsAboveKeepTheShownSentencesAndRemovalsAmongThemRebuild)
{
    TADocView_Interlinear& view = Open(ShortSentences(10), 400, 600);
    Window().resize(400, 3 * (PaneHeight(0, true) + PaneHeight(0, false) + TADocView_Interlinear::kSentenceGap));
    view.ScrollBy(4);
    ASSERT_EQ(view.GetFirstVisibleSentence(), 4u);
    Database().RemoveSentence(1);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 3u);
    EXPECT_EQ(PaneText(*view.GetPanes()[0]), u"Source E.") << "the same sentences stay in view";
    // After the first removal index 4 is sentence F, the second one shown. Its text joins G, whose
    // leading blank now stands inside the merged source and is therefore visible.
    Database().RemoveSentence(4);
    EXPECT_EQ(ShownTexts(), (std::vector<std::u16string>{u"Source E.", u"Target E.", u"Source F. Source G.",
                                                         u"Target F.Target G.", u"Source H.", u"Target H."}))
        << "the removed sentence's text went to the next one";
    // Eight sentences are left and index 7 is the last of them, below the three shown at 3 to 5.
    // Only the maximum changes.
    Database().RemoveSentence(7);
    EXPECT_EQ(view.GetScrollInfo().maximum, 7u);
    EXPECT_EQ(view.GetVisibleCount(), 3u);
}

TEST_F(InterlinearLayout, AStoredTranslationReloadsItsPanesEvenWithASelectionInThem)
{
    TADocView_Interlinear& view = Open(ShortSentences(3), 400, 400);
    Pane& translation = *view.PaneOf(1, false);
    view.SetCurrentEditor(&translation);
    // Reaches beyond the one character stored next, so the reload has to pull the selection back
    // into the new text.
    translation.SetSelection(2, 8);
    Database().SetTranslation(1, u"新", {});
    EXPECT_EQ(PaneText(translation), u"新");
    EXPECT_LE(translation.GetSelectionEnd(), 1u);
    EXPECT_EQ(view.GetSelection().side, eSelectionTranslation);
    EXPECT_LE(view.GetSelection().end, 1);
    // QRect::bottom() is the last row inside the rectangle, so the row after it is bottom + 1. The
    // panes below must follow when the translation's height changes.
    EXPECT_EQ(view.PaneOf(2, true)->geometry().top(), translation.geometry().bottom() + 1 +
                                                          TADocView_Interlinear::kSentenceGap);
}

// Leading blanks and trailing line breaks are dropped and inner line breaks become spaces: "
// One\ntwo." gives "One two.", and the translation with two trailing breaks gives two characters
// with a space between. An empty translation still gets its line, hence three line breaks after
// "Empty.". The delimiter is kept in the export.
TEST_F(InterlinearLayout, TheExportPutsEachSideOnOneLineAndAnEmptyLineAfterEachSentence)
{
    TADocView_Interlinear& view =
        Open({{u"  One\ntwo.", u"一\n二\n\n"}, {u"Empty.", u""}, {u" 終\u2225わり", u"End."}}, 400, 300);
    std::ostringstream out;
    view.WriteText(out, kUtf8);
    EXPECT_EQ(out.str(), "One two.\n一 二\n\nEmpty.\n\n\n終\xE2\x88\xA5わり\nEnd.\n\n");
}

TEST_F(InterlinearLayout, TheExportTakesUnpairedSurrogatesAndControlCharactersAsTheyCome)
{
    const std::u16string source = u"a" + std::u16string(1, char16_t{0xD800}) + u"b\tc\x01";
    TADocView_Interlinear& view = Open({{source, std::u16string(1, char16_t{0xDC00})}}, 400, 300);
    std::ostringstream out;
    view.WriteText(out, kUtf8);
    // Each unpaired surrogate becomes U+FFFD, the bytes EF BF BD, while the tab and the control
    // character pass unchanged. The literal is split after \xBD because the following b would
    // otherwise be read as another hex digit.
    EXPECT_EQ(out.str(), "a\xEF\xBF\xBD" "b\tc\x01\n\xEF\xBF\xBD\n\n");
}

TEST_F(InterlinearLayout, TheRangeRectangleLiesInTheCurrentPaneAndRangesOutsideItAreClamped)
{
    TADocView_Interlinear& view = Open(ShortSentences(3), 400, 300);
    Pane& pane = *view.PaneOf(1, true);
    view.SetCurrentEditor(&pane);
    const QRect paneOnScreen(pane.mapToGlobal(QPoint(0, 0)), pane.size());
    // Covers "Source" in the pane's text "Source B.".
    const QRect word = view.GetRangeScreenRect(0, 0, 6);
    EXPECT_GT(word.width(), 0);
    EXPECT_TRUE(paneOnScreen.contains(word)) << "the range lies in the pane";
    // An end beyond the text is clamped to it, so the rectangle is wider than the word but still
    // inside the pane.
    const QRect clamped = view.GetRangeScreenRect(0, 0, 5000);
    EXPECT_TRUE(paneOnScreen.contains(clamped));
    EXPECT_GT(clamped.width(), word.width());
    // Only the end is clamped: a range that runs backwards or starts below zero gives an empty
    // rectangle.
    EXPECT_TRUE(view.GetRangeScreenRect(0, 5, 2).isEmpty());
    EXPECT_TRUE(view.GetRangeScreenRect(0, -3, 2).isEmpty());
}

// Only text keys sent to the layout's own window raise the alert. Panes are read-only and ignore
// typing silently, so the alert count stays at 2 after "xy".
TEST_F(InterlinearLayout, TypingIntoTheLayoutsWindowAlertsOncePerKeyAndPanesTakeNoText)
{
    client::testing::AlertCapture alerts;
    TADocView_Interlinear& view = Open(ShortSentences(2), 400, 300);
    Window().setFocus();
    QTest::keyClick(&Window(), Qt::Key_A);
    QTest::keyClick(&Window(), Qt::Key_B);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    EXPECT_NE(alerts.shown[0].text.find(u"Editing not supported in interlinear view."), std::u16string::npos);
    QTest::keyClick(&Window(), Qt::Key_Down);
    EXPECT_EQ(alerts.shown.size(), 2u) << "a navigation key scrolls instead";

    Pane& pane = *view.GetPanes()[0];
    QTest::keyClicks(&pane, "xy");
    EXPECT_EQ(alerts.shown.size(), 2u);
    // Looks the sentence up by the first visible index, as the Down key above may have scrolled
    // the view.
    EXPECT_EQ(PaneText(pane), ShortSentences(2)[view.GetFirstVisibleSentence()].first.substr(1));
    EXPECT_EQ(Database().GetSentence(0).GetSrcText(), u" Source A.") << "the document is never changed";
}

// The document lists the layout itself and each of its panes as views: with three sentences, 1 +
// 6. Detaching has to remove them all, or the document would go on notifying panes that are gone.
TEST_F(InterlinearLayout, PanesAreTheDocumentsViewsWhileTheyExistAndClosingLeavesNone)
{
    TADocView_Interlinear& view = Open(ShortSentences(3), 400, 400);
    const auto& views = controller.document.Views();
    EXPECT_EQ(views.size(), 1u + view.GetPanes().size());
    for (Pane* pane : view.GetPanes())
        EXPECT_NE(std::find(views.begin(), views.end(), pane), views.end());
    layout->SetController(nullptr, nullptr);
    EXPECT_TRUE(controller.document.Views().empty());
    EXPECT_TRUE(layout->GetPanes().empty());
    EXPECT_EQ(layout->GetViewWindow(), nullptr);
}

TEST_F(InterlinearLayout, SelectingASentenceBringsItIntoViewAndSelectsItsSourcePane)
{
    TADocView_Interlinear& view = Open(ShortSentences(12), 400, 100);
    view.SelectSentence(9);
    EXPECT_LE(view.GetFirstVisibleSentence(), 9u);
    EXPECT_GT(view.GetFirstVisibleSentence() + view.GetVisibleCount(), 9u);
    // Sentence 9 is " Source J.", so selecting it covers 1 to 10: everything behind the leading
    // blank.
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionSource, 9, 1, 10, 1}));
    view.SelectSentence(0);
    EXPECT_EQ(view.GetFirstVisibleSentence(), 0u);
    // The view is back at the top and sentence 9 has no panes. SelectRange does not scroll there,
    // unlike SelectSentence, and leaves the selection alone.
    view.SelectRange(9, 1, 3, false);
    EXPECT_EQ(view.GetSelection().sentenceIndex, 0u) << "a sentence without panes is not selected";
    // An index past the twelve sentences is ignored.
    view.SelectSentence(40);
    EXPECT_EQ(view.GetSelection().sentenceIndex, 0u);
}

// Fill is not called here: an untouched document already holds one empty sentence, which gets two
// empty panes. Neither scroll request can move the view.
TEST_F(InterlinearLayout, AFreshDocumentShowsItsOneEmptySentence)
{
    layout = std::make_unique<TADocView_Interlinear>();
    layout->SetController(&controller, nullptr);
    EXPECT_EQ(ShownTexts(), (std::vector<std::u16string>{u"", u""}));
    EXPECT_EQ(layout->GetSelection(), (SentenceSelection{eSelectionSource, 0, 0, 0, 1}));
    EXPECT_EQ(layout->GetScrollInfo(), (TADocView_Interlinear::ScrollInfo{0, 1, 0}));
    layout->OnVScroll(TADocView_Interlinear::ScrollCode::Bottom);
    layout->OnVScroll(TADocView_Interlinear::ScrollCode::PageUp);
    EXPECT_EQ(layout->GetFirstVisibleSentence(), 0u);
    std::ostringstream out;
    layout->WriteText(out, kUtf8);
    // An empty source line, an empty translation line and the empty line that follows each
    // sentence.
    EXPECT_EQ(out.str(), "\n\n\n");
}

TEST_F(InterlinearLayout, TheRenderedPanesShowGreySourceBandsWhiteTranslationsAndWhiteGaps)
{
    TADocView_Interlinear& view = Open(ShortSentences(2), 400, 300);
    const QImage image = Window().grab().toImage();
    const Pane& source = *view.PaneOf(0, true);
    const Pane& translation = *view.PaneOf(0, false);
    const int x = source.width() - 4; // right of the short text
    EXPECT_EQ(image.pixelColor(x, source.geometry().center().y()), QColor(0xDF, 0xDF, 0xDF));
    EXPECT_EQ(image.pixelColor(x, translation.geometry().center().y()), QColor(Qt::white));
    // bottom() is the translation's last row, so this samples the third row of the gap.
    EXPECT_EQ(image.pixelColor(x, translation.geometry().bottom() + 3), QColor(Qt::white)) << "the gap";
    EXPECT_EQ(image.pixelColor(x, view.PaneOf(1, true)->geometry().top() + 1), QColor(0xDF, 0xDF, 0xDF));
    int dark = 0;
    // Counts dark pixels over the first 60 columns, where the text begins. The band itself is far
    // lighter than the limit of 100, so only drawn glyphs count.
    for (int px = 0; px < 60; ++px) {
        for (int py = source.geometry().top(); py <= source.geometry().bottom(); ++py)
            dark += image.pixelColor(px, py).lightness() < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 10) << "the source text is drawn in its band";
}

TEST_F(InterlinearLayout, APaneTakingTheFocusBecomesCurrent)
{
    TADocView_Interlinear& view = Open(ShortSentences(3), 400, 400);
    Pane& translation = *view.PaneOf(2, false);
    SendFocus(translation, QEvent::FocusIn);
    EXPECT_EQ(view.GetCurrentEditor(), &translation);
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionTranslation, 2, 0, 0, 1}));
    EXPECT_TRUE(translation.GetSelectionShown());
    // Sent by hand, since the simulated FocusIn below does not make Qt take the focus away from
    // this pane.
    SendFocus(translation, QEvent::FocusOut);
    SendFocus(*view.PaneOf(0, true), QEvent::FocusIn);
    EXPECT_FALSE(translation.GetSelectionShown()) << "an unfocused pane outlines its selection";
    EXPECT_EQ(view.GetCurrentEditor(), view.PaneOf(0, true));
}

TEST_F(InterlinearLayout, ThePanesCopyAndSelectAllAndPassOtherCommandsToTheHost)
{
    TADocView_Interlinear& view = Open(ShortSentences(3), 400, 400);
    Pane& pane = *view.PaneOf(1, true);
    // Command 57642 selects the pane's whole text, which command 57634 then copies to the
    // clipboard.
    ASSERT_TRUE(ui::RunCommand(pane, 57642, ui::CommandSource::Menu));
    EXPECT_EQ(pane.GetSelectedText(false), u"Source B.");
    ASSERT_TRUE(ui::RunCommand(pane, 57634, ui::CommandSource::Menu));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Source B."));
    int hostRuns = 0;
    // Neither the pane nor the window handles this command itself, so both runs must end up at the
    // host's handler.
    controller.host.OnCommand(40123, [&] { ++hostRuns; });
    EXPECT_TRUE(ui::RunCommand(pane, 40123, ui::CommandSource::Menu));
    EXPECT_TRUE(ui::RunCommand(Window(), 40123, ui::CommandSource::Menu));
    EXPECT_EQ(hostRuns, 2);
    // Nothing along the route takes this command, so it is reported as not run.
    EXPECT_FALSE(ui::RunCommand(pane, 57637, ui::CommandSource::Menu)) << "no paste here";
}

TEST_F(InterlinearLayout, NewFontsLayThePanesOutAgain)
{
    TADocView_Interlinear& view = Open(ShortSentences(20), 400, 300);
    // The height and the count are read before the font changes, to serve as the baseline.
    const int before = view.GetPanes()[0]->height();
    const std::uint32_t shown = view.GetVisibleCount();
    controller.font.height = -32;
    view.ApplyFonts();
    EXPECT_GT(view.GetPanes()[0]->height(), before);
    EXPECT_EQ(view.GetPanes()[0]->GetDefaultFont().logFont.height, -32);
    // Changes the window height by one pixel so the count is compared after a fresh layout. The
    // extra pixel cannot explain a lower count.
    Window().resize(400, 300 + 1);
    EXPECT_LT(view.GetVisibleCount(), shown) << "fewer of the taller sentences fit";
}

// The selection travels by value between the views: each one is destroyed before the next is
// attached to the same controller. The raw view must accept the range unchanged, and the round
// trip must leave nothing to undo.
TEST_F(InterlinearLayout, ASwitchToTheRawSourceAndBackKeepsTheSelectedSentenceInView)
{
    TADocView_Interlinear& view = Open(ShortSentences(12), 400, 100);
    view.SelectRange(9, 2, 4, true);
    const SentenceSelection selection = view.GetSelection();
    layout.reset();
    auto raw = std::make_unique<TADocView_Raw_Src>();
    raw->SetController(&controller, &selection);
    EXPECT_EQ(raw->GetSelection(), selection);
    const SentenceSelection back = raw->GetSelection();
    raw.reset();
    layout = std::make_unique<TADocView_Interlinear>();
    layout->SetController(&controller, &back);
    EXPECT_EQ(layout->GetFirstVisibleSentence(), 9u);
    EXPECT_FALSE(controller.document.database.GetSrcUndoHandler().CanUndo());
}


// Replaces the application's word search with a fake that records where searches start, which
// words are shown and how many notices are given.
class InterlinearFindUndefinedWord : public InterlinearLayout {
protected:
    void SetUp() override { CurrentUndefinedWordSearch() = &search; }
    void TearDown() override
    {
        // The view goes first, while the search it may use is still installed. Then the global
        // pointer is cleared, because the fake is destroyed with the fixture.
        InterlinearLayout::TearDown();
        CurrentUndefinedWordSearch() = nullptr;
    }
    // The search works on offsets in the whole source text, so the sentence's start is added. A
    // length of 0 gives a plain position.
    UndefinedWordRange WordIn(std::size_t sentence, std::size_t offset, std::size_t length)
    {
        const std::size_t start = Database().GetSentence(sentence).GetSrcStart() + offset;
        return {start, start + length};
    }
    bool RunCommand() { return ui::RunCommand(Window(), kFindUndefinedWordCommandId, ui::CommandSource::Menu); }

    static constexpr unsigned kFindUndefinedWordCommandId = 30001;
    FakeUndefinedWordSearch search;
};

TEST_F(InterlinearFindUndefinedWord, AWordBelowTheShownSentencesIsBroughtIntoViewAndSelected)
{
    TADocView_Interlinear& view = Open(ShortSentences(12), 400, 100);
    ASSERT_LT(view.GetVisibleCount(), 9u);
    // The first word is "Source" in sentence 9, which becomes the selection 1 to 7 there. The
    // second lies in sentence 10 at 8 to 10.
    search.words = {WordIn(9, 1, 6), WordIn(10, 8, 2)};
    ASSERT_TRUE(RunCommand());
    EXPECT_EQ(search.searches, (std::vector<std::size_t>{1})) << "from the caret behind the first leading blank";
    EXPECT_EQ(search.shown, (std::vector<UndefinedWordRange>{search.words[0]}));
    EXPECT_GT(view.GetFirstVisibleSentence() + view.GetVisibleCount(), 9u);
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionSource, 9, 1, 7, 1}));
    EXPECT_EQ(view.GetSelectedText(eSelectionSource, false), u"Source");

    ASSERT_TRUE(RunCommand());
    EXPECT_EQ(search.searches.back(), search.words[0].end) << "the next search starts after the found word";
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionSource, 10, 8, 10, 1}));
    EXPECT_EQ(search.notices, 0);
}

// A search runs from the end of the selection to the end of the text and, if wrapping is on, once
// more from 0. Here the only word lies before the selection in sentence 2, so only the second pass
// can find it.
TEST_F(InterlinearFindUndefinedWord, TheSearchWrapsOnceUnlessWrappingIsOff)
{
    TADocView_Interlinear& view = Open(ShortSentences(4), 400, 400);
    search.words = {WordIn(0, 1, 6)};
    view.SelectRange(2, 1, 3, true);
    ASSERT_TRUE(RunCommand());
    EXPECT_EQ(search.searches, (std::vector<std::size_t>{WordIn(2, 3, 0).start, 0}));
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionSource, 0, 1, 7, 1}));
    bool wrap = false;
    // The test has not written this preference, so the value read here was stored by the command.
    EXPECT_TRUE(TranslatorAssistantPrefFile().ReadBool("UndefinedWordsWrapAtEnd", wrap));
    EXPECT_TRUE(wrap) << "the default is written back";

    WritePreference("UndefinedWordsWrapAtEnd", false);
    view.SelectRange(2, 1, 3, true);
    search.searches.clear();
    ASSERT_TRUE(RunCommand());
    EXPECT_EQ(search.searches, (std::vector<std::size_t>{WordIn(2, 3, 0).start}));
    EXPECT_EQ(search.notices, 1);
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionSource, 2, 1, 3, 1})) << "the selection stays";
}

// The word is exactly the current selection. The search finds only that one again after wrapping,
// and with the dialog already showing it, this counts as nothing found: a notice and no second
// display.
TEST_F(InterlinearFindUndefinedWord, TheSameWordWithTheDialogShowingIsNotFoundAgain)
{
    TADocView_Interlinear& view = Open(ShortSentences(4), 400, 400);
    search.words = {WordIn(1, 1, 6)};
    search.dialogVisible = true;
    view.SelectRange(1, 1, 7, true);
    ASSERT_TRUE(RunCommand());
    EXPECT_EQ(search.notices, 1);
    EXPECT_TRUE(search.shown.empty());
}

TEST_F(InterlinearFindUndefinedWord, NothingIsSearchedWithoutASelection)
{
    TADocView_Interlinear& view = Open(ShortSentences(2), 400, 400);
    // Without a current pane there is no position to start from, so the command returns before
    // searching and gives no notice either.
    view.SetCurrentEditor(nullptr);
    view.FindUndefinedWord();
    EXPECT_TRUE(search.searches.empty());
    EXPECT_EQ(search.notices, 0);
}

} // namespace
} // namespace editor::testing
