/*
 * Exercises the text view as a user would, with keys, clicks, scrolling and resizing, and compares
 * the store, the selection and the painted pixels with what is expected. Most tests put two views
 * on one store with one undo handler, to show what views share (text and history) and what each
 * keeps to itself (caret, scroll position and partition). Expected positions are counted in UTF-16
 * units from the start of the text.
 */
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/Marker.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/EventGuard.h"
#include "platform/textkit/view/FontConversion.h"
#include "platform/textkit/view/test/ViewTestSupport.h"

#include <QFontMetricsF>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace textkit {
namespace {

FontSpecification DejaVu(int pixels)
{
    return test::TestFont(u"DejaVu Sans", pixels);
}

// A view of the store at a known size and font.
class View : public WordWrappedTextInteractor {
public:
    // Fixes font and size so that wrapping and row counts can be predicted. The undo handler may
    // be null for a test that needs no history.
    View(TextStore& store, MultiLevelUndoCommandHandler* undo)
    {
        SetDefaultFont(DejaVu(14));
        SpecifyTextStore(&store);
        SetCommandHandler(undo);
        resize(300, 120);
        show();
    }
};

// Counts pixels darker than mid grey as a rough sign that text was painted; it is meaningful only
// as a comparison between two grabs.
int DarkPixels(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return dark;
}

class TwoViews : public ::testing::Test {
protected:
    TextStore store;
    // Sits between the store it works on and the views that use it, so destruction runs from the
    // views back to the store.
    MultiLevelUndoCommandHandler undo{store, 10, 100};
    View left{store, &undo};
    View right{store, &undo};
};

TEST_F(TwoViews, TypingInOneShowsInTheOtherWithOneHistory)
{
    // Whatever an empty view already paints dark is the base line for the comparison below.
    const int emptyPixels = DarkPixels(right);
    QSignalSpy changed(&right, &WordWrappedTextInteractor::textChanged);
    QTest::keyClicks(&left, "hello");
    EXPECT_EQ(store.GetText(), u"hello");
    // One signal per keystroke, heard in the view that was not typed in.
    EXPECT_EQ(changed.count(), 5);
    EXPECT_GT(DarkPixels(right), emptyPixels + 20);
    EXPECT_EQ(left.GetSelectionStart(), 5u);

    right.SetSelection(5, 5);
    QTest::keyClicks(&right, " world");
    EXPECT_EQ(store.GetText(), u"hello world");
    ASSERT_TRUE(left.CanUndo());
    // Takes back " world", although it was typed in the other view: the history belongs to the
    // shared handler.
    left.Undo();
    EXPECT_EQ(store.GetText(), u"hello");
    right.Undo();
    EXPECT_EQ(store.GetText(), u"");
    EXPECT_FALSE(right.CanUndo());
    // Five letters, six for " world" with its space, and one signal for each of the two undos.
    EXPECT_EQ(changed.count(), 5 + 6 + 2);
    EXPECT_NE(left.GetPartition(), right.GetPartition());
}

TEST_F(TwoViews, KeysEditAndMoveTheCaret)
{
    QTest::keyClicks(&left, "one two");
    // Goes to the start of "two" at 4, so the Backspace removes the space and leaves the caret at
    // 3, where Return splits the text into two elements.
    QTest::keyClick(&left, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(left.GetSelectionStart(), 4u);
    QTest::keyClick(&left, Qt::Key_Backspace);
    EXPECT_EQ(store.GetText(), u"onetwo");
    QTest::keyClick(&left, Qt::Key_Return);
    EXPECT_EQ(store.GetText(), u"one\ntwo");
    EXPECT_EQ(left.GetPartition()->GetElements().size(), 2u);
    QTest::keyClick(&left, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&left, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(left.GetSelectionStart(), 4u);
    EXPECT_EQ(left.GetSelectionEnd(), 6u);
    // The selection 4 to 6 is "tw", and Delete removes it as a whole, leaving the caret at 4
    // before the "o".
    QTest::keyClick(&left, Qt::Key_Delete);
    EXPECT_EQ(store.GetText(), u"one\no");
    // Up keeps the column, here 0, so it lands at the start of "one"; End then stops at 3, in
    // front of the line end.
    QTest::keyClick(&left, Qt::Key_Up);
    EXPECT_EQ(left.GetSelectionStart(), 0u);
    QTest::keyClick(&left, Qt::Key_End);
    EXPECT_EQ(left.GetSelectionStart(), 3u);
    // The moves ended the typing runs: the Delete, then the Backspace and Return, undo apart.
    left.Undo();
    EXPECT_EQ(store.GetText(), u"one\ntwo");
    left.Undo();
    EXPECT_EQ(store.GetText(), u"one two");
}

TEST_F(TwoViews, ArrowsNeverSplitASurrogatePair)
{
    // The literal is split before the b because b is a hex digit and would otherwise be read as
    // part of the escape.
    store.Replace(0, 0, u"a\xD83D\xDE00" u"b");
    left.SetSelection(4, 4);
    // The first Left goes from 4 to 3, the second over both halves of the pair to 1; Delete then
    // has to remove both units as well.
    QTest::keyClick(&left, Qt::Key_Left);
    QTest::keyClick(&left, Qt::Key_Left);
    EXPECT_EQ(left.GetSelectionStart(), 1u);
    QTest::keyClick(&left, Qt::Key_Delete);
    EXPECT_EQ(store.GetText(), u"ab");
}

TEST_F(TwoViews, ARefusedKeystrokeReachesTheGuardAndLeavesTheText)
{
    store.Replace(0, 0, u"fixed");
    // Covers the five letters and the position after them, so typing at the start touches it. It
    // throws before the text is changed.
    const test::RefusingMarker locked(store, 0, 6);
    std::string caught;
    // The guard receives the exception as a pointer, and rethrowing it here is the way to read its
    // message.
    SetExceptionGuard([&caught](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            caught = e.what();
        }
    });
    QTest::keyClicks(&left, "x");
    SetExceptionGuard(nullptr);
    EXPECT_EQ(caught, "refused");
    EXPECT_EQ(store.GetText(), u"fixed");
    // A refused keystroke leaves no undo step behind, and neither does the direct Replace() above,
    // which did not go through a view.
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(TwoViews, ScrollsByRowsAndFindsThePositionUnderAPoint)
{
    std::u16string lines;
    for (int i = 0; i < 100; ++i) {
        lines += u"line\n";
    }
    store.Replace(0, 0, lines);
    const std::size_t shown = left.GetRowsInWindow();
    EXPECT_GT(shown, 2u);
    EXPECT_LT(shown, 20u);
    // Each "line\n" has 5 units, so row 10 starts at 50. The scroll bar holds that text position,
    // not the row number.
    left.ScrollByRows(10);
    EXPECT_EQ(left.GetTopRowPosition(), 50u);
    EXPECT_EQ(left.verticalScrollBar()->value(), 50);
    // Three rows back from row 10 is row 7, at 35; scrolling far beyond the start then stops at 0.
    left.ScrollByRows(-3);
    EXPECT_EQ(left.GetTopRowPosition(), 35u);
    left.ScrollByRows(-100);
    EXPECT_EQ(left.GetTopRowPosition(), 0u);
    EXPECT_EQ(right.GetTopRowPosition(), 0u);

    const int rowHeight = left.viewport()->height() / static_cast<int>(left.GetRowsInWindow());
    // One and a half row heights down is the middle of the second row, and one pixel in from the
    // left gives its start at 5.
    QTest::mouseClick(left.viewport(), Qt::LeftButton, {}, QPoint(1, rowHeight + rowHeight / 2));
    EXPECT_EQ(left.GetSelectionStart(), 5u);
}

TEST_F(TwoViews, ATextTypedAtTheTopMovesTheRowsDownInBothViews)
{
    store.Replace(0, 0, u"first\nsecond\n");
    right.ScrollByRows(1);
    EXPECT_EQ(right.GetTopRowPosition(), 6u);
    left.SetSelection(0, 0);
    QTest::keyClicks(&left, "new");
    QTest::keyClick(&left, Qt::Key_Return);
    // "new" and the line end put 4 units ahead of the right view's top row, so its position moves
    // from 6 to 10 and it goes on showing "second".
    EXPECT_EQ(right.GetTopRowPosition(), 10u);
}

TEST(WordWrappedTextInteractor, WrapsAtItsWidth)
{
    TextStore store;
    store.Replace(0, 0, u"The quick brown fox jumps over the lazy dog and keeps running far away.");
    View view(store, nullptr);
    view.resize(600, 200);
    // Counts the rows that hold text: the answer is 1 at 600 pixels wide, although more rows would
    // fit into the height.
    const std::size_t wide = view.GetRowsInWindow();
    view.resize(120, 200);
    const std::size_t narrow = view.GetRowsInWindow();
    EXPECT_EQ(wide, 1u);
    EXPECT_GT(narrow, 3u);
    const qreal rowHeight = QFontMetricsF(ToQFont(DejaVu(14))).height();
    // The narrow text still fits the window, so the rows counted there are all it has, and their
    // heights must add up to the total.
    EXPECT_NEAR(view.GetHeightOfAllRows(), rowHeight * static_cast<qreal>(narrow), 0.5);
}

} // namespace
} // namespace textkit
