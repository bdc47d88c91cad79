/*
 * Checks when a view repaints after its text changes, and how it drives its scroll bar or one that
 * belongs to another widget. A filter on the viewport counts paint events while the fixture edits
 * the store and, if asked, runs the event loop, which tells immediate repaints from delayed ones.
 * The scroll bar test swaps the bar through two virtual methods and compares its figures with text
 * positions.
 */
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/TextStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace textkit {
namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // False lets the event go on to the widget, so counting does not stop the painting.
        return false;
    }
};

class Refreshes : public ::testing::Test {
protected:
    Refreshes()
    {
        // A bar that is always there: one that appears would resize and repaint the view.
        view.SetScrollBarMode(WordWrappedTextInteractor::ScrollBarMode::Always);
        view.SpecifyTextStore(&store);
        view.resize(200, 100);
        view.show();
        view.viewport()->installEventFilter(&counter);
        // The paints caused by showing the view are used up here, before the count starts from 0.
        QCoreApplication::processEvents();
        counter.paints = 0;
    }

    // Paint events after a change of the text and one pass of the event loop.
    int PaintsAfterAChange(bool runEventLoop = true)
    {
        counter.paints = 0;
        store.Replace(store.GetLength(), store.GetLength(), u"x");
        if (runEventLoop) {
            QCoreApplication::processEvents();
        }
        return counter.paints;
    }

    TextStore store;
    WordWrappedTextInteractor view;
    PaintCounter counter;
};

TEST_F(Refreshes, FollowTheUpdateMode)
{
    // The event loop has not run yet, so a delayed refresh is still waiting; the next call
    // delivers it.
    EXPECT_EQ(PaintsAfterAChange(false), 0);  // delayed
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    view.SetDefaultUpdateMode(WordWrappedTextInteractor::UpdateMode::Immediate);
    EXPECT_GE(PaintsAfterAChange(false), 1);
    view.SetDefaultUpdateMode(WordWrappedTextInteractor::UpdateMode::None);
    EXPECT_EQ(PaintsAfterAChange(), 0);
}

TEST_F(Refreshes, HeldRefreshesAreMadeOnceWhenFlushed)
{
    view.HoldRefreshes();
    view.HoldRefreshes();
    EXPECT_EQ(PaintsAfterAChange(), 0);
    EXPECT_EQ(PaintsAfterAChange(), 0);
    // Holds nest: after two of them the first flush releases nothing, and the second makes one
    // paint for both changes.
    view.FlushRefreshes();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    view.FlushRefreshes();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

// A pane whose rows scroll with another widget's bar.
class SharedBarView : public WordWrappedTextInteractor {
public:
    explicit SharedBarView(QScrollBar& bar) : bar_(bar) { SetScrollBarMode(ScrollBarMode::Never); }

protected:
    void WriteVerticalScrollBar(int maximum, int value) override
    {
        // The range goes first because a QScrollBar clamps its value to the range it has: under
        // its default maximum of 99, a value of 300 would be cut to 99.
        bar_.setRange(0, maximum);
        bar_.setValue(value);
    }
    int ReadVerticalScrollBar() const override { return bar_.value(); }

private:
    QScrollBar& bar_;
};

TEST(ScrollBars, ShowAlwaysAsNeededOrNeverAndMayBeAnotherWidgets)
{
    WordWrappedTextInteractor view;
    view.SetScrollBarMode(WordWrappedTextInteractor::ScrollBarMode::Always);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    view.SetScrollBarMode(WordWrappedTextInteractor::ScrollBarMode::Never);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    QScrollBar shared(Qt::Vertical);
    TextStore store;
    SharedBarView pane(shared);
    pane.SpecifyTextStore(&store);
    pane.resize(200, 100);
    std::u16string lines;
    for (int i = 0; i < 100; ++i) {
        lines += u"line\n";
    }
    store.Replace(0, 0, lines);
    pane.ScrollByRows(4);
    // Each line takes 5 characters, so the empty last row starts at 500 and row 4 at 20: the bar's
    // figures match the row starts in the text.
    EXPECT_EQ(shared.maximum(), 500);
    EXPECT_EQ(shared.value(), 20);
    EXPECT_EQ(pane.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // The other widget's bar moved (to the middle of row 10): the pane follows it.
    shared.setValue(52);
    // Nothing here connects the shared bar to the pane, so the pane has to be told of the move.
    // Position 52 lies in the line from 50 to 55, whose start becomes the top row position.
    pane.FollowVerticalScrollBar();
    EXPECT_EQ(pane.GetTopRowPosition(), 50u);
}

} // namespace
} // namespace textkit
