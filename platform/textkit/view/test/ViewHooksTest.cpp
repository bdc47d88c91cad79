/*
 * Drives shown text views with simulated keys, mouse events and grabs, and checks when they call
 * their overridable hooks and what those hooks can change. Small subclasses count the calls,
 * refuse input or leave out a redraw, and the tests compare the counters before and after an
 * action. Stores are declared ahead of the views on them, so the views are destroyed first.
 */
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/test/ViewTestSupport.h"
#include "platform/textkit/view/EventGuard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace textkit {
namespace {

// Counts its hook calls and refuses typed digits; the public counters are read directly by the
// tests.
class HookedView : public WordWrappedTextInteractor {
public:
    explicit HookedView(TextStore& store)
    {
        SetDefaultFont(test::TestFont());
        SpecifyTextStore(&store);
        resize(200, 100);
    }

    int selectionChanges = 0;
    int preUpdates = 0;
    int drawingStarts = 0;

protected:
    // Refusing is done by throwing: the exception keeps the text out of the store and ends up at
    // the exception guard.
    void ValidateTypedText(std::u16string_view text) override
    {
        if (text.find_first_of(u"0123456789") != std::u16string_view::npos) {
            throw std::invalid_argument("digits are not taken here");
        }
    }
    void SelectionChanged() override { ++selectionChanges; }
    void PreUpdate() override { ++preUpdates; }
    void DrawingStarted() override
    {
        // drawingStarts is raised after this check, so on the first paint the values are 1 and 0.
        // A paint without PreUpdate(), or with two of them, breaks the difference of one.
        EXPECT_EQ(preUpdates, drawingStarts + 1);
        ++drawingStarts;
    }
};

// Counts the pixels that have exactly the palette's highlight colour, so blended glyph edges drop
// out. The grab paints the view at once, with no need to run the event loop.
int HighlightPixels(QWidget& view)
{
    const QImage image = view.grab().toImage();
    const QColor highlight = view.palette().highlight().color();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == highlight ? 1 : 0;
        }
    }
    return count;
}

class ViewHooks : public ::testing::Test {
protected:
    ViewHooks() { view.show(); }

    TextStore store;
    // Declared after the store it is built on, since members are constructed in this order and
    // destroyed in reverse.
    HookedView view{store};
};

TEST_F(ViewHooks, ATextTheValidationRefusesIsNotInserted)
{
    int refused = 0;
    // The guard holds a reference to a local variable, so it has to be taken out again before the
    // test returns.
    SetExceptionGuard([&refused](std::exception_ptr) { ++refused; });
    // Three separate keystrokes: the refused "1" must not stop the "b" that follows it.
    QTest::keyClicks(&view, "a1b");
    SetExceptionGuard(nullptr);
    EXPECT_EQ(store.GetText(), u"ab");
    EXPECT_EQ(refused, 1);
}

TEST_F(ViewHooks, SelectionChangesAreHeard)
{
    QTest::keyClicks(&view, "ab");
    QTest::keyClick(&view, Qt::Key_Left);
    view.SetSelection(0, 2);
    // Two typed letters, one arrow key and one SetSelection() make four; moving both ends of the
    // selection at once counts as a single change.
    EXPECT_EQ(view.selectionChanges, 4);
}

TEST_F(ViewHooks, EveryPaintStartsWithThePreUpdateAndDrawingHooks)
{
    view.grab();
    view.grab();
    EXPECT_EQ(view.preUpdates, view.drawingStarts);
    // At least two, not exactly two, because showing the view may have painted it as well.
    EXPECT_GE(view.drawingStarts, 2);
}

TEST_F(ViewHooks, AHiddenSelectionIsNotDrawnButStillStartsADrag)
{
    store.Replace(0, 0, u"select some words");
    // Units 7 to 11 are the word "some".
    view.SetSelection(7, 11);
    EXPECT_GT(HighlightPixels(view), 50);
    const QRect region = view.GetSelectionRegion().boundingRect();
    EXPECT_TRUE(view.IsDragStartPoint(region.center()));
    // Same height, but five pixels left of the selection: a press there must not start a drag.
    EXPECT_FALSE(view.IsDragStartPoint(QPointF(region.left() - 5, region.center().y())));
    view.SetSelectionShown(false);
    EXPECT_EQ(HighlightPixels(view), 0);
    EXPECT_TRUE(view.IsDragStartPoint(region.center()));
    // An empty selection leaves nothing to drag, even at the point that was accepted a moment ago.
    view.SetSelection(7, 7);
    EXPECT_FALSE(view.IsDragStartPoint(region.center()));
    // The selection is empty by now, so the rectangle has to come from the range passed in; it
    // must still match the region taken while the word was selected.
    EXPECT_EQ(view.GetRangeRect(7, 11).toAlignedRect(), region);
    EXPECT_TRUE(view.GetRangeRect(7, 7).isEmpty());
}

TEST_F(ViewHooks, PageDownMovesTheCaretAndTheWindowByAPage)
{
    std::u16string lines;
    for (int i = 0; i < 40; ++i) {
        lines += u"row\n";
    }
    store.Replace(0, 0, lines);
    view.SetSelection(0, 0);
    // A page is one row less than the window shows, so one row stays in sight. "row\n" has 4
    // units, so row n starts at 4n: with 6 rows in the window, the page is 5 and the caret lands
    // at 20.
    const std::size_t page = view.GetRowsInWindow() - 1;
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(view.GetSelectionStart(), page * 4);
    EXPECT_EQ(view.GetTopRowPosition(), page * 4);
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_EQ(view.GetSelectionStart(), 0u);
}

// A view that counts how often it is asked for the space after an element.
class SpacedView : public HookedView {
public:
    using HookedView::HookedView;
    int spaceQuestions = 0;

protected:
    // A constant answer keeps the total height the same whenever the question is repeated.
    qreal GetInterLineSpace(PartitionMarker&) override
    {
        ++spaceQuestions;
        return 5;
    }
};

TEST(InterLineSpace, IsAskedOnceUntilMarkedNotComputed)
{
    TextStore store;
    store.Replace(0, 0, u"one\ntwo\n");
    SpacedView view(store);
    view.show();
    const qreal all = view.GetHeightOfAllRows();
    view.GetHeightOfAllRows();
    // The text ends in a line end, so there is a third, empty element after "one" and "two". The
    // second height request asks nothing, as the answers are kept.
    EXPECT_EQ(view.spaceQuestions, 3);
    // Marking the middle element costs one more question, not three; the other two answers stay in
    // use.
    view.InvalidateInterLineSpace(*view.GetPartition()->GetElements()[1]);
    EXPECT_DOUBLE_EQ(view.GetHeightOfAllRows(), all);
    EXPECT_EQ(view.spaceQuestions, 4);
    store.Replace(0, 0, u"x");  // the first element's rows change
    view.GetHeightOfAllRows();
    EXPECT_EQ(view.spaceQuestions, 5);
}

TEST_F(ViewHooks, CountsAndMeasuresTheRowsOfARange)
{
    store.Replace(0, 0, u"alpha beta gamma delta epsilon zeta eta theta\nnext");
    // The first paragraph has 45 letters and spaces with its line end at 45, so 0 to 46 covers it
    // whole. Rows are numbered from 0, hence the + 1 on the row of position 45.
    const std::size_t rows = view.CountRowsOfRange(0, 46);
    EXPECT_GT(rows, 1u);
    EXPECT_EQ(rows, view.GetLineOfPosition(45) + 1);
    // "next" begins at 46 and the text is 50 units long, so this range starts inside the word and
    // ends one past the text; the answer is still one row.
    EXPECT_EQ(view.CountRowsOfRange(47, 51), 1u);
    const qreal row = view.GetHeightOfRows(0, 1);
    EXPECT_GT(row, 10);
    // One font and no extra space between elements make the rows equally high, so the heights add
    // up.
    EXPECT_DOUBLE_EQ(view.GetHeightOfRows(0, rows), row * static_cast<qreal>(rows));
}

// A view that counts the characters its layouts asked about: every element laid out asks
// about each of its characters.
class LayoutCountingView : public WordWrappedTextInteractor {
public:
    explicit LayoutCountingView(TextStore& store)
    {
        SetDefaultFont(test::TestFont());
        SpecifyTextStore(&store);
        resize(200, 100);
    }

    int asked = 0;

protected:
    bool IsHiddenCharacter(std::size_t) override
    {
        // Serves as a trace of layout work: a rising count means that rows were laid out.
        ++asked;
        return false;
    }
};

TEST(TopPosition, IsReadWithoutLayingOutARow)
{
    TextStore store;
    store.Replace(0, 0, u"alpha beta gamma delta epsilon zeta eta theta\nnext");
    LayoutCountingView view(store);
    view.show();
    view.SetTopRowPosition(12);
    // Position 12 lies inside "gamma", so the row holding it starts there or earlier, while the
    // top position itself is kept as it was set.
    EXPECT_LE(view.GetTopRowPosition(), 12u);
    EXPECT_EQ(view.GetTopPosition(), 12u);
    // A new width drops every row; reading the top position lays none of them out again.
    view.SetDrawingRect(QRectF(0, 0, 150, 100));
    // Read after the width change, so that layout done by the change itself is not held against
    // GetTopPosition().
    const int asked = view.asked;
    EXPECT_EQ(view.GetTopPosition(), 12u);
    EXPECT_EQ(view.asked, asked);
    view.GetTopRowPosition();
    EXPECT_GT(view.asked, asked) << "the row start is found by laying out";
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // False lets the event go on, so the watched widget still paints.
        return false;
    }
};

// A view that hears of each text change's redraw and leaves it out.
class QuietAfterChangesView : public WordWrappedTextInteractor {
public:
    explicit QuietAfterChangesView(TextStore& store)
    {
        SetDefaultFont(test::TestFont());
        SpecifyTextStore(&store);
        resize(200, 100);
    }
    std::vector<std::pair<std::size_t, std::u16string>> changes;

protected:
    // Does not call the base class, and that is what leaves the redraw out; the change is only
    // noted.
    void RefreshAfterTextChange(const UpdateInfo& update) override { changes.emplace_back(update.from, update.text); }
};

TEST(RefreshAfterTextChange, IsWhereAViewDecidesToRedrawAfterAChange)
{
    TextStore store;
    store.Replace(0, 0, u"one two three");
    WordWrappedTextInteractor plain;
    plain.SetDefaultFont(test::TestFont());
    plain.SpecifyTextStore(&store);
    plain.resize(200, 100);
    QuietAfterChangesView quiet(store);
    plain.show();
    quiet.show();
    // Works off the paints owed to show() before the counters are attached; otherwise they would
    // count against the quiet view.
    QCoreApplication::processEvents();
    // A scroll area paints on its viewport, so that is the widget to watch.
    PaintCounter plainPaints(*plain.viewport());
    PaintCounter quietPaints(*quiet.viewport());

    store.Replace(4, 7, u"2");
    // Redraws are queued by Qt, so the counters say nothing until the events have run.
    QCoreApplication::processEvents();
    EXPECT_GT(plainPaints.paints, 0) << "the kit's own view redraws after every change";
    EXPECT_EQ(quietPaints.paints, 0);
    ASSERT_EQ(quiet.changes.size(), 1u);
    EXPECT_EQ(quiet.changes[0], (std::pair<std::size_t, std::u16string>(4, u"2")));
    EXPECT_EQ(quiet.GetText(), u"one 2 three") << "the change itself is taken in";
}

TEST_F(ViewHooks, DraggingASelectionPastTheWindowScrollsIt)
{
    std::u16string lines;
    for (int i = 0; i < 40; ++i) {
        lines += u"row\n";
    }
    store.Replace(0, 0, lines);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    // Built by hand to place the point 10 pixels below the viewport. A move has no button of its
    // own, so the held left button is given in the second button argument.
    QMouseEvent below(QEvent::MouseMove, QPointF(2, view.viewport()->height() + 10), QPointF(), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &below);
    // One such move scrolls by one row, from 0 to 4, while the selection keeps its start at the
    // press.
    EXPECT_EQ(view.GetTopRowPosition(), 4u);
    EXPECT_EQ(view.GetSelectionStart(), 0u);
    EXPECT_GT(view.GetSelectionEnd(), 4u);
}

TEST(TabStopView, TabMovesTheFocusInsteadOfTyping)
{
    TextStore first, second;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new HookedView(first);
    auto* next = new HookedView(second);
    // The layout hands both fields to the window, which deletes them; the window is declared after
    // the stores and so goes first.
    layout->addWidget(field);
    layout->addWidget(next);
    field->SetTabMovesFocus(true);
    window.show();
    // Keyboard focus needs an active window, and without it hasFocus() below would stay false.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(first.GetText(), u"");
    EXPECT_TRUE(next->hasFocus());
    // The second field keeps the default, under which Tab is typed as a character.
    QTest::keyClick(next, Qt::Key_Tab);
    EXPECT_EQ(second.GetText(), u"\t");
}

} // namespace
} // namespace textkit
