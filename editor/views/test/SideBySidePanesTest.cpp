/*
 * Checks the two-pane view of sentences and translations by filling a document database, opening
 * the layout over it and acting through pane calls, synthetic Qt events or database edits. Its
 * central rule is that a sentence starts at the same height in both panes, so the pane with the
 * shorter side adds padding. An edit in the database leaves a dirty range in the panes, and
 * settling the layout or drawing a pane takes that range in before positions are compared.
 * Languages, preferences and the part-of-speech mode are set before the layout opens.
 */
#include "editor/views/test/SideBySideFixture.h"
#include "editor/views/test/FakeUndefinedWordSearch.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/UndefinedWordSearch.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandTarget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

class SideBySidePanes : public SideBySideFixture {
protected:
    // Delivers the event synchronously to the viewport, so its effect can be read on the next
    // line. The pixel delta stays empty and the turn is in the angle delta, where 120 is one notch
    // and a negative value moves towards later rows.
    static void Wheel(TEView& pane, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pane.viewport(), &event);
    }
    // Turns the top character position into a line index, so that scrolling can be compared in
    // rows whatever the length of the text on them.
    static std::size_t TopRow(TEView& pane) { return pane.GetLineOfPosition(pane.GetTopRowPosition()); }
    SentenceDatabase& database() { return controller.document.database; }
};

TEST_F(SideBySidePanes, EachSentenceTakesItsTallerSideAndTheGapInBothPanes)
{
    Fill({{u"a\nb\nc", u"1\n2\n3\n4\n5"}, {u" Next.", u"次。"}, {u" Last.", u"終。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    const qreal row = RowHeight(source);
    // The expected heights for both panes are built from the source pane's row, so they hold only
    // if the two row heights agree.
    ASSERT_EQ(row, RowHeight(translation));
    EXPECT_EQ(source.CountSentenceRows(0), 3u);
    EXPECT_EQ(translation.CountSentenceRows(0), 5u);
    EXPECT_EQ(layout->MeasureSentenceHeight(0, true), 3 * row);
    EXPECT_EQ(layout->MeasureSentenceHeight(0, false), 5 * row);
    // 5 rows and the 12-pixel gap in both: the source pane adds 2 rows' worth to its gap.
    EXPECT_EQ(TopOf(source, 1), 5 * row + 12);
    EXPECT_EQ(TopOf(translation, 1), 5 * row + 12);
    EXPECT_EQ(TopOf(source, 2), TopOf(translation, 2));
    // Sentences 1 and 2 have one row on either side, so from one top to the next is a single row
    // and the gap, with no padding left over from sentence 0.
    EXPECT_EQ(TopOf(source, 2) - TopOf(source, 1), row + 12);
}

TEST_F(SideBySidePanes, AnEmptyTranslationStillTakesTheRowOfItsSentenceEnd)
{
    Fill({{u"Source only.", u""}, {u" Two.", u"二。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    // The empty side still holds the character that ends the sentence, and that character needs a
    // row to stand on. A count of 0 would leave the caret no row here.
    EXPECT_EQ(translation.CountSentenceRows(0), 1u);
    EXPECT_EQ(layout->MeasureSentenceHeight(0, false), RowHeight(translation));
    EXPECT_EQ(TopOf(translation, 1), TopOf(source, 1));
    EXPECT_EQ(TopOf(translation, 1), RowHeight(source) + 12);
}

TEST_F(SideBySidePanes, ASentenceIsMeasuredOnlyUntilItsElementsReach1500Pixels)
{
    std::u16string lines;
    // Each line break ends an element, so this makes 401 rows with the closing "end". They pass
    // 1500 pixels for any row height of 4 pixels or more, as 401 * 4 = 1604.
    for (int i = 0; i < 400; ++i)
        lines += u"line\n";
    Fill({{lines + u"end", u"short"}, {u" Two.", u"二。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    const qreal row = RowHeight(source);
    const qreal measured = layout->MeasureSentenceHeight(0, true);
    EXPECT_GE(measured, TADocView_SideBySide::kMeasureBound);
    EXPECT_LT(measured, TADocView_SideBySide::kMeasureBound + row) << "one element's rows at most past the bound";
    // Measuring stops after the first row that reaches the bound, so the result is a whole number
    // of rows. With 16-pixel rows, ceil(1500 / 16) = 94 rows, which is 1504 pixels and less than
    // one row over.
    EXPECT_EQ(measured, std::ceil(TADocView_SideBySide::kMeasureBound / row) * row);
    // The translation pane pads its one row up to the bounded height, and the last
    // sentence takes a row and the gap.
    TEView& translation = *layout->GetTranslationPane();
    EXPECT_EQ(translation.GetHeightOfAllRows(), measured + 12 + RowHeight(translation) + 12);
}

TEST_F(SideBySidePanes, ASentenceOfOneLongParagraphIsMeasuredOnlyUntilItsRowsReach1500Pixels)
{
    std::u16string words;
    // No line break is added, so the 3000 words form one element. A bound checked only between
    // elements would not stop inside it; here it has to act on the wrapped rows.
    for (int i = 0; i < 3000; ++i)
        words += u"word ";
    Fill({{words + u"end.", u"short"}, {u" Two.", u"二。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    const qreal row = RowHeight(source);
    // At more than twice the bound, a measurement of the whole element could not be mistaken for
    // the bounded one below.
    ASSERT_GT(static_cast<qreal>(source.CountSentenceRows(0)) * row, 2 * TADocView_SideBySide::kMeasureBound)
        << "the sentence is one element far taller than the bound";
    EXPECT_EQ(layout->MeasureSentenceHeight(0, true), std::ceil(TADocView_SideBySide::kMeasureBound / row) * row);
}

// Made-up words, each different, so that no word is measured from the cache and the count of
// shaped characters tells how much of a text was laid out.
std::u16string DistinctWords(int count)
{
    std::u16string words;
    // 7919 and 100003 are primes, so the remainders do not repeat for fewer than 100003 words.
    // Word 1 is 7919, "63z" in base 36, and word 13 is the first to wrap: 102947 - 100003 = 2944,
    // or "29s". The product fits a 32-bit int for the 20000 words asked for here.
    for (int i = 0; i < count; ++i)
        words += u"word" + QString::number(i * 7919 % 100003, 36).toStdU16String() + u" ";
    return words;
}

TEST_F(SideBySidePanes, LiningUpWithATopSentenceOfThousandsOfRowsLaysOutOnlyTheRowsThePanesShow)
{
    std::u16string lines;
    // Six lines and the closing "end." give the source 7 rows, so rows 0, 3 and 6 tried below are
    // its first, a middle one and its last.
    for (int i = 0; i < 6; ++i)
        lines += u"line\n";
    const std::u16string huge = DistinctWords(20000);
    Fill({{lines + u"end.", huge}, {u" Two.", u"二。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    // What the panes lay out of the sentence, opening included, is what they show and measure.
    for (const std::size_t row : {std::size_t{0}, std::size_t{3}, std::size_t{6}}) {
        SCOPED_TRACE(row);
        // The top row is set by character position, not by row number, hence the conversion.
        // SyncPaneScroll then takes the source as the pane to follow and moves the translation.
        source.SetTopRowPosition(source.GetStartOfLine(row));
        layout->SyncPaneScroll(source);
        // Drawing the whole window makes both panes lay out what they show, so the count of shaped
        // characters below includes the work of painting and not just that of scrolling.
        Picture(*layout->GetSourcePane()->window());
        // A tenth of the text is a loose ceiling: a layout that shaped the whole translation to
        // find one row would pass it ten times over.
        EXPECT_LT(translation.GetTextMeasurer().ShapedCharacters(), huge.size() / 10);
        EXPECT_EQ(translation.GetTopRowPosition(), translation.GetStartOfLine(row))
            << "the translation's row as far down its sentence as the source's top";
    }
}

TEST_F(SideBySidePanes, LeadingWhiteSpaceAndSentenceEndsTakeNoWidth)
{
    Fill({{u"One.", u"一。"}, {u" \t Two.", u"\t二。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    const std::size_t start = source.SentenceRange(1).first;
    // The sentence's range begins at its white space and ContentStart lies after it. Equal left
    // edges therefore mean that the characters between them take no width.
    EXPECT_EQ(source.GetCharacterRect(ContentStart(true, 1)).left(), source.GetCharacterRect(start).left());
    EXPECT_EQ(source.GetCharacterRect(start).width(), 0);
    // The end of a sentence's range is one past its terminating NUL, so the NUL itself is at the
    // end less one. Other tests use the same position as the caret place after the last visible
    // character.
    const std::size_t nul = source.SentenceRange(0).second - 1;
    ASSERT_EQ(source.GetTextStore()->GetCharAt(nul), u'\0');
    EXPECT_EQ(source.GetCharacterRect(nul).width(), 0);
    TEView& translation = *layout->GetTranslationPane();
    EXPECT_EQ(translation.GetCharacterRect(ContentStart(false, 1)).left(),
              translation.GetCharacterRect(translation.SentenceRange(1).first).left());
}

TEST_F(SideBySidePanes, ArrowKeysStepOverSentenceEndsAndLeadingWhiteSpace)
{
    Fill({{u"One.", u"一。"}, {u"  Two.", u"二。"}, {u" Three.", u"三。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    const std::size_t endOfFirst = source.SentenceRange(0).second - 1;
    source.SetSelection(endOfFirst, endOfFirst);
    // One key press crosses three characters, the NUL and two spaces. Stopping at any of them
    // would leave the caret at a place that looks the same on screen, and the key would seem to do
    // nothing.
    QTest::keyClick(&source, Qt::Key_Right);
    EXPECT_EQ(source.GetSelectionEnd(), ContentStart(true, 1)) << "past the NUL and the leading white space";
    QTest::keyClick(&source, Qt::Key_Left);
    EXPECT_EQ(source.GetSelectionEnd(), endOfFirst) << "back to just before the first sentence's NUL";
    // A caret that the program put in the leading white space is reported at the content.
    const std::size_t inWhiteSpace = source.SentenceRange(1).first;
    source.SetSelection(inWhiteSpace, inWhiteSpace);
    const SentenceSelection reported = source.GetSelection();
    EXPECT_EQ(reported.sentenceIndex, 1u);
    // Offsets are counted from the start of the sentence's range, white space included, so the
    // content of "  Two." begins at 2 and not at 0.
    EXPECT_EQ(reported.start, 2);
    // The caret itself was left in the white space, only its report was moved. A step to the right
    // must then land on the content and not one character further in the white space.
    QTest::keyClick(&source, Qt::Key_Right);
    EXPECT_EQ(source.GetSelectionEnd(), ContentStart(true, 1));
}

TEST_F(SideBySidePanes, SelectionsAreReportedAsOffsetsOrWholeSentences)
{
    Fill({{u"Zero.", u"零。"}, {u" One.", u"一。"}, {u" Two words.", u"二。"}, {u"  Three.", u"三。"},
          {u"  Four.", u"四。"}, {u" Five.", u"五。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    // Offset 4 in " Two words." is just after "Two". A selection that stays in the sentence is
    // reported with plain offsets, so 3 characters more gives 4 to 7.
    const std::size_t middleOfTwo = source.SentenceRange(2).first + 4;
    struct Case {
        std::size_t to;
        SentenceSelection expected;
    };
    // A selection that leaves its sentence is reported as whole sentences, with -1 for both
    // offsets and a count at the end. Ending in the white space of sentence 3 counts 2 sentences.
    // Ending exactly at the content of sentence 4, offset 2, does not take that sentence in, while
    // one character further, offset 3, makes the count 3.
    const std::vector<Case> cases = {
        {middleOfTwo + 3, {eSelectionSource, 2, 4, 7, 1}},
        {source.SentenceRange(3).first + 1, {eSelectionSource, 2, -1, -1, 2}},
        {source.SentenceRange(4).first + 2, {eSelectionSource, 2, -1, -1, 2}},
        {source.SentenceRange(4).first + 3, {eSelectionSource, 2, -1, -1, 3}},
    };
    for (const Case& c : cases) {
        source.SetSelection(middleOfTwo, c.to);
        EXPECT_EQ(source.GetSelection(), c.expected) << "to " << c.to;
        EXPECT_EQ(layout->GetSelection(), c.expected) << "the active pane answers for the layout";
    }
    TEView& translation = *layout->GetTranslationPane();
    const std::size_t inOne = translation.SentenceRange(1).first + 1;
    translation.SetSelection(inOne, inOne + 1);
    // The translation pane reports its own side, although it was not made the active pane first.
    EXPECT_EQ(translation.GetSelection(), (SentenceSelection{eSelectionTranslation, 1, 1, 2, 1}));
}

TEST_F(SideBySidePanes, EachSentenceGapCarriesARuleAndTheWholeSentenceNumber)
{
    Fill({{u"First.", u"一。"}, {u" Second.", u"二。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    const int gapTop = static_cast<int>(RowHeight(source));
    const int gapBottom = static_cast<int>(TopOf(source, 1));
    ASSERT_EQ(gapBottom - gapTop, 12);
    const QImage image = Picture(*source.viewport());
    const QColor light = source.palette().midlight().color();
    // The rule is one pixel high and 7 above the next sentence. With a 16-pixel row the gap runs
    // from 16 to 28 and the rule is at 21; the pixels at 20 and 22 must differ from it, which
    // proves its thickness.
    const int ruleY = gapBottom - 8 + 1;
    // Allows a difference of 2 in each colour channel, so that small rounding in drawing does not
    // fail the comparison.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
    };
    EXPECT_TRUE(near(QColor(image.pixel(image.width() / 2, ruleY)), light)) << "the rule 7 pixels above the next sentence";
    EXPECT_FALSE(near(QColor(image.pixel(image.width() / 2, ruleY - 1)), light));
    EXPECT_FALSE(near(QColor(image.pixel(image.width() / 2, ruleY + 1)), light));
    // The number, grey on the window colour at the right end above the rule, drawn whole:
    // some of its pixels stand on each of its lower rows too.
    const QColor base = source.palette().base().color();
    // Counts pixels in the last 20 columns that are neither background nor rule, with both end
    // rows included. The callers pass rows that stop short of the rule or of the gap, so the
    // result is what else was drawn there.
    const auto numberPixels = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = image.width() - 20; x < image.width(); ++x) {
                const QColor pixel(image.pixel(x, y));
                count += pixel != base && pixel != light ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(numberPixels(gapTop, ruleY - 1), 0);
    EXPECT_EQ(numberPixels(0, gapTop - 1), 0) << "nothing at the right end of the text row";
}

TEST_F(SideBySidePanes, TheWheelScrollsWholeNotchesOfTheSystemsLines)
{
    std::u16string lines;
    for (int i = 0; i < 80; ++i)
        lines += u"row\n";
    Fill({{lines, u"t"}});
    // The number of lines per notch is an application-wide setting of the system, so it is fixed
    // here for the expected rows to hold on any machine.
    QApplication::setWheelScrollLines(3);
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    // A notch is limited to the window less one row. More than 10 rows keeps that limit well away
    // from the 3 lines expected here.
    ASSERT_GT(source.GetRowsInWindow(), 10u);
    Wheel(source, -120);
    EXPECT_EQ(TopRow(source), 3u);
    // Half a notch is kept and not rounded, so the view stays where it is until a second half
    // completes the 120.
    Wheel(source, -60);
    EXPECT_EQ(TopRow(source), 3u);
    Wheel(source, -60);
    EXPECT_EQ(TopRow(source), 6u) << "two half notches make one";
    // Leaves a remainder of -30. If it survived the turn, -30 + 120 = 90 would be short of a notch
    // and the top would stay at row 6; row 3 shows that the remainder was dropped.
    Wheel(source, -30);
    Wheel(source, 120);
    EXPECT_EQ(TopRow(source), 3u) << "a turn the other way starts afresh";
    Wheel(source, -120, Qt::ShiftModifier);
    Wheel(source, -120, Qt::ControlModifier);
    EXPECT_EQ(TopRow(source), 3u) << "Shift and Ctrl leave the wheel to the default handling";
    // Some 833 notches upwards from row 3, to check that the top stops at row 0 and does not run
    // below it.
    Wheel(source, 100000);
    EXPECT_EQ(TopRow(source), 0u);
}

TEST_F(SideBySidePanes, TheWheelNeverScrollsMoreThanTheWindowLessOneRow)
{
    std::u16string lines;
    for (int i = 0; i < 10; ++i)
        lines += u"row\n";
    Fill({{lines, u"t"}});
    QApplication::setWheelScrollLines(3);
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    const int twoRows = static_cast<int>(2 * RowHeight(source));
    // The window is cut to two rows after opening, so a notch may move min(3, 2 - 1) = 1 row. One
    // row of the earlier text stays in view, which a move by 3 would not leave.
    source.resize(source.width(), twoRows);
    ASSERT_EQ(source.GetRowsInWindow(), 2u);
    Wheel(source, -120);
    EXPECT_EQ(TopRow(source), 1u);
}

TEST_F(SideBySidePanes, TheContextMenuGoesToTheHostViewAtTheClickOrBelowTheCaret)
{
    Fill({{u"Some text.", u"文。"}, {u" More.", u"更。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    // Notes where each context menu event asks for the menu. It returns false, so the host still
    // handles the event as usual.
    struct Recorder : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::ContextMenu)
                points.push_back(static_cast<QContextMenuEvent*>(event)->globalPos());
            return false;
        }
        std::vector<QPoint> points;
    } recorder;
    controller.host.installEventFilter(&recorder);

    const QPoint clicked = source.viewport()->mapToGlobal(QPoint(30, 5));
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(30, 5), clicked);
    QCoreApplication::sendEvent(source.viewport(), &mouse);
    source.SetSelection(3, 3);
    const QRectF caret = source.GetCharacterRect(3);
    // A menu asked for by key has no useful mouse position, here (-1, -1), so the pane has to
    // derive one from the caret set just before.
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(-1, -1), QPoint(-1, -1));
    QCoreApplication::sendEvent(source.viewport(), &keyboard);
    EXPECT_TRUE(recorder.points.empty()) << "the menu is posted, not sent";
    // Delivers the posted context menu events of the host alone. Until this call the recorder must
    // be empty, which is how the test tells posting from sending.
    QCoreApplication::sendPostedEvents(&controller.host, QEvent::ContextMenu);

    ASSERT_EQ(recorder.points.size(), 2u);
    EXPECT_EQ(recorder.points[0], clicked);
    const QPoint belowCaret =
        source.viewport()->mapToGlobal(QPoint(static_cast<int>(caret.left()), static_cast<int>(caret.bottom())));
    EXPECT_EQ(recorder.points[1], belowCaret);
    controller.host.removeEventFilter(&recorder);
}


// Puts a fake search in place of the program's. Its one word covers characters 0 to 4, "Zorp", and
// the fake notes where searches start, what is shown and how often a notice is given.
class SideBySideUndefinedWord : public SideBySidePanes {
protected:
    void SetUp() override
    {
        Fill({{u"Zorp here.", u"一。"}, {u" Plain words.", u"二。"}});
        search.words = {{0, 4}};
        CurrentUndefinedWordSearch() = &search;
    }
    // The program-wide pointer does not own the fake, which is a member of this fixture, so it has
    // to be cleared before the fixture is destroyed.
    void TearDown() override { CurrentUndefinedWordSearch() = nullptr; }

    FakeUndefinedWordSearch search;
};

TEST_F(SideBySideUndefinedWord, WithoutWrappingTheSearchEndsAtTheTextsEnd)
{
    WritePreference("UndefinedWordsWrapAtEnd", false);
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    // Position 6 lies in "here", after the one undefined word. A search from here reaches the end
    // of the text with nothing found, so the preference decides what follows.
    source.SetSelection(6, 6);
    ASSERT_TRUE(ui::RunCommand(*layout->GetViewWindow(), 30001, ui::CommandSource::Menu));
    EXPECT_EQ(search.searches, (std::vector<std::size_t>{6}));
    EXPECT_EQ(search.notices, 1);
    EXPECT_TRUE(search.shown.empty());
    EXPECT_EQ(source.GetSelectionStart(), 6u);
}

TEST_F(SideBySideUndefinedWord, WithWrappingTheFirstWordIsSelectedAndShown)
{
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    source.SetSelection(6, 6);
    ASSERT_TRUE(ui::RunCommand(*layout->GetViewWindow(), 30001, ui::CommandSource::Menu));
    // The second search starts over from 0 and finds the word there, so no notice is given. The
    // preference was not written in this test: wrapping is what happens without it.
    EXPECT_EQ(search.searches, (std::vector<std::size_t>{6, 0}));
    EXPECT_EQ(search.notices, 0);
    ASSERT_EQ(search.shown.size(), 1u);
    EXPECT_EQ(source.GetSelectionStart(), 0u);
    EXPECT_EQ(source.GetSelectionEnd(), 4u);
}

TEST_F(SideBySidePanes, ASelectionChangeTellsTheControllerAndOnlyTheActivePaneShowsItsSelection)
{
    Fill({{u"One.", u"一。"}, {u" Two.", u"二。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    EXPECT_EQ(layout->GetActivePane(), &source);
    EXPECT_TRUE(source.GetSelectionShown());
    EXPECT_FALSE(translation.GetSelectionShown());
    // Opening the layout may already have told the controller of a selection, so the list is
    // emptied for the check to see just the change made next.
    controller.noted.clear();
    source.SetSelection(1, 2);
    ASSERT_FALSE(controller.noted.empty());
    EXPECT_EQ(controller.noted.back(), (SentenceSelection{eSelectionSource, 0, 1, 2, 1}));

    // Called directly in place of a focus change. Which pane is active and which one shows its
    // selection must change together.
    layout->TranslationPaneActivated();
    EXPECT_EQ(layout->GetActivePane(), &translation);
    EXPECT_TRUE(translation.GetSelectionShown());
    EXPECT_FALSE(source.GetSelectionShown());
}

TEST_F(SideBySidePanes, AStoredTranslationRePadsItsSentenceInBothPanes)
{
    Fill({{u"One.", u"一。"}, {u" Two.", u"二。"}, {u" Three.", u"三。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    const qreal row = RowHeight(source);
    source.SetSelection(2, 2);
    ASSERT_EQ(TopOf(source, 1), row + 12);
    database().SetTranslation(0, u"一\n二\n三", {});
    // Storing the text only marks the range; nothing is laid out yet. A first value of -1 means
    // that no sentence is dirty.
    EXPECT_NE(translation.GetDirtyRange().first, -1);
    Settle(*layout);
    EXPECT_EQ(translation.GetDirtyRange(), (std::pair<std::int64_t, std::int64_t>(-1, -1)));
    // The new translation has 3 rows against 1 in the source, so both panes need 3 rows and the
    // gap before sentence 1.
    EXPECT_EQ(TopOf(translation, 1), 3 * row + 12);
    EXPECT_EQ(TopOf(source, 1), 3 * row + 12) << "the source pane pads the taller translation";
    EXPECT_EQ(TopOf(source, 2), TopOf(translation, 2));
    EXPECT_EQ(source.GetSelection(), (SentenceSelection{eSelectionSource, 0, 2, 2, 1})) << "the caret stays";
}

TEST_F(SideBySidePanes, DrawingTakesInTheDirtySentences)
{
    Fill({{u"One.", u"一。"}, {u" Two.", u"二。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    database().SetTranslation(1, u"二\n二", {});
    // The source pane is dirty although its own text did not change, because its padding depends
    // on the height of the translation.
    ASSERT_NE(source.GetDirtyRange().first, -1);
    // No Settle here: drawing on its own has to bring the layout up to date, or the pane would
    // paint old positions.
    Picture(*source.viewport());
    EXPECT_EQ(source.GetDirtyRange(), (std::pair<std::int64_t, std::int64_t>(-1, -1)));
}

TEST_F(SideBySidePanes, OddSentencesStayLevelInBothPanes)
{
    const std::u16string wide(300, u'w');
    const std::u16string lone = u"x\xD800y\xDC00z";
    // The rows cover a pair with nothing on either side, 300 letters without a place to break,
    // text with broken surrogates or control characters, and a source made up of white space and
    // line breaks only. No height is expected of them, just the same top in both panes.
    Fill({{u"", u""},
          {u" " + wide, u"短い。"},
          {u" " + lone, u"\x2225\x0001\x001F"},
          {u"\t\n\n", u"訳"},
          {u" End.", u"終。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    for (std::size_t sentence = 0; sentence < database().GetSentenceCount(); ++sentence)
        EXPECT_EQ(TopOf(source, sentence), TopOf(translation, sentence)) << "sentence " << sentence;
}

TEST_F(SideBySidePanes, PastedNarrowTextTakesTheCodePageOfTheSidesLanguage)
{
    Fill({{u"One.", u"一。"}});
    // Set before opening, since the panes have their code pages once the layout is open. Russian
    // gives 1251 on the source side, while the translation keeps 932.
    controller.sourceLanguage = u"Russian";
    auto layout = Open();
    EXPECT_EQ(layout->GetSourcePane()->GetPasteCodePage(), 1251u);
    EXPECT_EQ(layout->GetSourcePane()->GetCodePage(), 1251u);
    EXPECT_EQ(layout->GetTranslationPane()->GetPasteCodePage(), 932u) << "Japanese";
    EXPECT_EQ(layout->GetTranslationPane()->GetCodePage(), 932u);
}

TEST_F(SideBySidePanes, InSettingModeTheCaretsSentenceShowsItsPartsOfSpeechAndStaysLevel)
{
    Fill({{u"The big dog barks.", u"大きい犬が吠える。"}, {u" Next.", u"次。"}});
    // Read as start and length, the settings cover "big dog", 4 to 11, and "dog", 8 to 11. The
    // second lies inside the first, so it is drawn as a second layer there.
    database().GetSentence(0).SetPOSSettings({{4, 7, u"Noun Phrase"}, {8, 3, u"Noun"}});
    controller.posSettingMode = true;
    auto layout = Open();
    TADocView_SideBySide::SrcTEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    // Taken from the translation pane, whose rows have no markers, as the source's row grows with
    // its layers.
    const qreal row = RowHeight(translation);
    EXPECT_EQ(source.GetPOSMarkers().GetMarkers().size(), 2u) << "the caret stands in the first sentence";

    source.SetSelection(5, 5);
    // Moving the caret is followed by this update, which renews the markers, and by Settle, which
    // lays the sentence out at its new height. Without both, the heights below would be those of
    // the earlier state.
    layout->UpdateCorrespondenceHighlights();
    Settle(*layout);
    const auto& markers = source.GetPOSMarkers().GetMarkers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->GetLayers().size(), 1u);
    EXPECT_EQ(markers[1]->GetLayers().size(), 2u);
    EXPECT_EQ(RowHeight(source), row + 2 * TAPOSStyleMarker::kLayerHeight) << "two layers are 10 pixels taller";
    EXPECT_EQ(TopOf(source, 1), TopOf(translation, 1));
    EXPECT_EQ(TopOf(translation, 1), RowHeight(source) + 12);

    source.SetSelection(ContentStart(true, 1), ContentStart(true, 1));
    // Going to a sentence without settings must also give back the extra 10 pixels in both panes,
    // not just remove the markers.
    layout->UpdateCorrespondenceHighlights();
    Settle(*layout);
    EXPECT_TRUE(source.GetPOSMarkers().GetMarkers().empty()) << "a sentence without settings has none";
    EXPECT_EQ(TopOf(translation, 1), row + 12);
    EXPECT_EQ(TopOf(source, 1), row + 12);
}

TEST_F(SideBySidePanes, ATranslationStoredFarFromTheWindowDrawsNothing)
{
    std::vector<std::pair<std::u16string, std::u16string>> many;
    for (int i = 0; i < 400; ++i)
        many.emplace_back(u" A sentence that is stored here.", u" この文の訳はここにあって、長さは二十字を超える。");
    Fill(many);
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    // Lets the paint events of opening run out first, so that the counters below start from a
    // window at rest.
    QCoreApplication::processEvents();
    // Counts paint events without consuming them, so the viewport still draws and its dirty range
    // is still taken in.
    struct Paints : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
        int count = 0;
    } sourcePaints, translationPaints;
    source.viewport()->installEventFilter(&sourcePaints);
    translation.viewport()->installEventFilter(&translationPaints);

    database().SetTranslation(390, u"遠くの訳が\n二行になる。", {});
    QCoreApplication::processEvents();
    EXPECT_EQ(sourcePaints.count, 0);
    EXPECT_EQ(translationPaints.count, 0);
    EXPECT_NE(translation.GetDirtyRange().first, -1) << "it is laid out when it is next drawn";

    // Sentence 1 is in view near the top, so here the change has to be painted, and in both panes,
    // since the second row of the translation needs padding in the source.
    database().SetTranslation(1, u"近くの訳が\n二行になる。", {});
    QCoreApplication::processEvents();
    EXPECT_GT(translationPaints.count, 0);
    EXPECT_GT(sourcePaints.count, 0) << "the source pane pads the taller translation";
    EXPECT_EQ(TopOf(source, 2), TopOf(translation, 2));
    source.viewport()->removeEventFilter(&sourcePaints);
    translation.viewport()->removeEventFilter(&translationPaints);
}

TEST_F(SideBySidePanes, SentencesJoinedSplitAndRemovedStayLevel)
{
    Fill({{u"One.", u"一\n一"}, {u" Two.", u"二。"}, {u" Three\nlines.", u"三。"}, {u" Four.", u"四。"}});
    auto layout = Open();
    TEView& source = *layout->GetSourcePane();
    TEView& translation = *layout->GetTranslationPane();
    // Settles before comparing, because the database change just made has only marked the panes.
    // The step's name tells in a failure which change put them out of level.
    const auto level = [&](const char* step) {
        Settle(*layout);
        for (std::size_t sentence = 0; sentence < database().GetSentenceCount(); ++sentence)
            EXPECT_EQ(TopOf(source, sentence), TopOf(translation, sentence)) << step << ", sentence " << sentence;
    };
    database().JoinWithNextSentence(0);
    level("joined");
    ASSERT_EQ(database().GetSentenceCount(), 3u);
    // The places to split are positions in each pane's whole text, hence the added range starts. "
    // Three" and its line break are 7 characters, so "lines." becomes a sentence of its own.
    database().SplitSentence(source.SentenceRange(1).first + 7, translation.SentenceRange(1).first + 1);
    level("split");
    ASSERT_EQ(database().GetSentenceCount(), 4u);
    database().RemoveSentence(0);
    level("removed");
    // With the first sentence gone the next one moves to the very top, with no gap or padding left
    // above it.
    EXPECT_EQ(TopOf(source, 0), 0);
}

} // namespace
} // namespace editor::testing
