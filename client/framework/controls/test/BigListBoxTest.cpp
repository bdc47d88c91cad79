#include "client/framework/controls/MFCBigListBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace client {
namespace {

// A list whose rows are "row N" and whose measuring gives exact heights: 16 pixels for a
// line, and for word-wrapped rows the height set for the row's text.
class FakeList : public MFCBigListBox {
public:
    explicit FakeList(MFCBigListBoxOwner* owner = nullptr) : MFCBigListBox(owner) {}

    std::u16string GetItemText(int row) override
    {
        asked.push_back(row);
        const std::string text = "row " + std::to_string(row);
        return std::u16string(text.begin(), text.end());
    }
    int MeasureItemText(const std::u16string& text, QRect&, bool wrap) override
    {
        if (!wrap)
            return 16;
        const std::string narrow(text.begin(), text.end());
        const auto height = wrappedHeights.find(narrow);
        return height != wrappedHeights.end() ? height->second : 16;
    }

    std::vector<int> asked;
    std::map<std::string, int> wrappedHeights;
};

class RecordingOwner : public MFCBigListBoxOwner {
public:
    void ItemClicked(MFCBigListBox& list, int row) override
    {
        clicked.push_back(row);
        MFCBigListBoxOwner::ItemClicked(list, row);
    }
    std::vector<int> clicked;
};

void Show(MFCBigListBox& list, int height)
{
    list.resize(120, height);
    list.show();
    ASSERT_EQ(list.viewport()->height(), height);
}

void Press(QWidget& widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(BigListBoxTest, AnEmptyListHasNoSelectionAndDownSelectsNothing)
{
    FakeList list;
    Show(list, 95);
    list.SetItemCount(10);
    list.SetSelection(3, false, true);
    list.SetItemCount(0);
    EXPECT_EQ(list.GetSelection(), -1);
    EXPECT_EQ(list.GetHighlight(), -1);
    Press(list, Qt::Key_Down);
    EXPECT_EQ(list.GetSelection(), -1);
    list.SetItemCount(2);
    Press(list, Qt::Key_Down);
    EXPECT_EQ(list.GetSelection(), 0);
    Press(list, Qt::Key_Down);
    Press(list, Qt::Key_Down);
    EXPECT_EQ(list.GetSelection(), 1);
    Press(list, Qt::Key_Up);
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(list.GetHighlight(), 0);
}

TEST(BigListBoxTest, CapacityVisibleRowsAndTheScrollBar)
{
    FakeList list;
    Show(list, 95);
    list.SetItemCount(100);
    EXPECT_EQ(list.GetRowCapacity(), 9);
    EXPECT_EQ(list.GetVisibleRowCount(), 4);
    EXPECT_EQ(list.GetItemRect(0), QRect(0, 0, list.viewport()->width(), 20));
    EXPECT_EQ(list.GetItemRect(4), QRect(0, 80, list.viewport()->width(), 20));
    EXPECT_TRUE(list.GetItemRect(5).isEmpty());
    EXPECT_EQ(list.ItemFromPoint(QPoint(3, 45)), 2);
    const QScrollBar* bar = list.verticalScrollBar();
    EXPECT_EQ(bar->pageStep(), 5);
    EXPECT_EQ(bar->maximum(), 96) << "the range 0 to 100 with a page of 5";

    FakeList few;
    Show(few, 95);
    few.SetItemCount(3);
    EXPECT_EQ(few.GetRowCapacity(), 3);
    EXPECT_EQ(few.GetVisibleRowCount(), 3);
    EXPECT_FALSE(few.verticalScrollBar()->isEnabled());
}

TEST(BigListBoxTest, ScrollingIsClampedAndReachesBothEnds)
{
    FakeList list;
    Show(list, 95);
    list.SetItemCount(100);
    struct ScrollCase {
        MFCBigListBox::ScrollRequest request;
        int track;
        int expectedTop;
    };
    const ScrollCase cases[] = {
        {MFCBigListBox::SB_LINEDOWN, 0, 1},  {MFCBigListBox::SB_PAGEDOWN, 0, 5},
        {MFCBigListBox::SB_LINEUP, 0, 4},    {MFCBigListBox::SB_BOTTOM, 0, 96},
        {MFCBigListBox::SB_LINEDOWN, 0, 96}, {MFCBigListBox::SB_PAGEUP, 0, 92},
        {MFCBigListBox::SB_TOP, 0, 0},       {MFCBigListBox::SB_LINEUP, 0, 0},
        {MFCBigListBox::SB_THUMBTRACK, 50, 50}, {MFCBigListBox::SB_THUMBPOSITION, 500, 96},
        {MFCBigListBox::SB_ENDSCROLL, 0, 96},
    };
    for (const ScrollCase& c : cases) {
        list.OnVScroll(c.request, c.track);
        EXPECT_EQ(list.GetTopRow(), c.expectedTop) << c.request;
        EXPECT_EQ(list.verticalScrollBar()->value(), c.expectedTop) << c.request;
    }
    list.ScrollTo(1000);
    EXPECT_EQ(list.GetTopRow(), 96);
    list.ScrollTo(-5);
    EXPECT_EQ(list.GetTopRow(), 0);
    list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(list.GetTopRow(), 96);
    list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(list.GetTopRow(), 95);
}

TEST(BigListBoxTest, AListWithMoreThan20PixelsLeftEmptyScrollsUpOneRow)
{
    FakeList list;
    Show(list, 95);
    list.SetItemCount(10);
    list.ScrollTo(6);
    ASSERT_EQ(list.GetTopRow(), 6);
    list.SetItemCount(8); // rows 6 and 7 fill 40 of 95 pixels
    EXPECT_EQ(list.GetTopRow(), 5);
}

TEST(BigListBoxTest, EnterAndClicksGoToTheOwner)
{
    RecordingOwner owner;
    FakeList list(&owner);
    Show(list, 95);
    list.SetItemCount(10);
    Press(list, Qt::Key_Return);
    list.HandleClick(QPoint(5, 25), false);
    list.HandleClick(QPoint(5, 94), true);
    EXPECT_EQ(owner.clicked, (std::vector<int>{-1, 1, 4}));
    EXPECT_EQ(list.GetSelection(), 4);
    EXPECT_EQ(list.GetTopRow(), 1) << "the cut-off row was scrolled into view";
}

TEST(BigListBoxTest, AWordWrappedRowTallerThanTheWindowIsScrolledInside)
{
    FakeList list;
    list.SetSingleLineRows(false);
    list.wrappedHeights["row 1"] = 296; // a 300-pixel row in a 95-pixel window
    Show(list, 95);
    list.SetItemCount(5);
    list.ScrollTo(1);
    ASSERT_EQ(list.GetVisibleRowCount(), 1);
    EXPECT_TRUE(list.IsTallRowScrolling());
    std::vector<int> offsets;
    for (int i = 0; i < 15 && list.GetTopRow() == 1; ++i) {
        list.OnVScroll(MFCBigListBox::SB_LINEDOWN);
        offsets.push_back(list.GetTallRowOffset());
    }
    // 16 pixels a line up to 300 - 95 = 205, then the next row.
    EXPECT_EQ(offsets.back(), 0);
    EXPECT_EQ(offsets[offsets.size() - 2], 205);
    EXPECT_EQ(offsets[0], 16);
    EXPECT_EQ(list.GetTopRow(), 2);
    list.OnVScroll(MFCBigListBox::SB_LINEUP);
    EXPECT_EQ(list.GetTopRow(), 1);
    EXPECT_EQ(list.GetTallRowOffset(), 205) << "coming back up shows the row's lower end";
    list.OnVScroll(MFCBigListBox::SB_LINEUP);
    EXPECT_EQ(list.GetTallRowOffset(), 189);

    list.SetSelection(2, false, true);
    EXPECT_FALSE(list.IsTallRowScrolling());
    list.SetSelection(1, false, true);
    EXPECT_TRUE(list.IsTallRowScrolling());
}

TEST(BigListBoxTest, RowTopsBeyond32767PixelsArePlacedHitAndScrolled)
{
    FakeList list;
    list.SetSingleLineRows(false);
    for (int row = 0; row < 20; ++row)
        list.wrappedHeights["row " + std::to_string(row)] = 4996; // 5000-pixel rows
    Show(list, 40000);
    list.SetItemCount(20);
    EXPECT_EQ(list.GetVisibleRowCount(), 8);
    EXPECT_EQ(list.GetItemRect(7).top(), 35000);
    EXPECT_EQ(list.ItemFromPoint(QPoint(5, 36000)), 7);
    list.OnVScroll(MFCBigListBox::SB_LINEDOWN);
    EXPECT_EQ(list.GetItemRect(8).top(), 35000);
    EXPECT_EQ(list.ItemFromPoint(QPoint(5, 39999)), 8);
}

TEST(BigListBoxTest, OnlyTheShownRowsOfAMillionAreAskedForTheirText)
{
    FakeList list;
    Show(list, 95);
    list.SetItemCount(1000000);
    list.asked.clear();
    list.viewport()->grab();
    EXPECT_EQ(list.asked, (std::vector<int>{0, 1, 2, 3, 4}));
    list.ScrollTo(500000);
    list.asked.clear();
    list.viewport()->grab();
    EXPECT_EQ(list.asked, (std::vector<int>{500000, 500001, 500002, 500003, 500004}));
}

// A list that shows one long text in its rows.
class LongTextList : public MFCBigListBox {
public:
    LongTextList() : MFCBigListBox(nullptr) {}
    std::u16string GetItemText(int) override { return u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"; }
};

TEST(BigListBoxTest, ASingleLineRowTooWideEndsWithAnEllipsis)
{
    LongTextList list;
    QImage drawn(200, 30, QImage::Format_RGB32);
    QImage expected(200, 30, QImage::Format_RGB32);
    const QRect rect(2, 2, 80, 20);
    drawn.fill(Qt::white);
    expected.fill(Qt::white);
    QPainter painter(&drawn);
    painter.setFont(list.font());
    list.DrawItemText(painter, list.GetItemText(0), rect, false);
    painter.end();

    // The longest run of W that fits beside the ellipsis character.
    const QFontMetrics metrics(list.font());
    QString shown;
    while (metrics.horizontalAdvance(shown + QStringLiteral("W\u2026")) <= rect.width())
        shown += QLatin1Char('W');
    QPainter reference(&expected);
    reference.setFont(list.font());
    reference.drawText(rect, Qt::TextSingleLine, shown + QStringLiteral("\u2026"));
    reference.end();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(drawn, expected);
}

// The text kit's list measures wrapped text in the row's width.
class LedList : public BigListBox_Led {
public:
    LedList() : BigListBox_Led(nullptr) {}
    std::u16string GetItemText(int) override { return u"one two three four five six seven eight nine ten"; }
};

TEST(BigListBoxTest, TheTextKitListWrapsInTheRowsWidth)
{
    LedList list;
    QRect wide(0, 0, 100000, 0);
    QRect narrow(0, 0, 60, 0);
    const int oneLine = list.MeasureItemText(list.GetItemText(0), wide, true);
    const int wrapped = list.MeasureItemText(list.GetItemText(0), narrow, true);
    EXPECT_GT(oneLine, 0);
    EXPECT_GE(wrapped, 3 * oneLine);
    EXPECT_LE(narrow.width(), 61);
    EXPECT_EQ(narrow.height(), wrapped + 1);
    list.SetSingleLineRows(false);
    Show(list, 95);
    list.SetItemCount(3);
    EXPECT_EQ(list.GetItemHeight(0), list.MeasureItemText(list.GetItemText(0), narrow = QRect(0, 0, list.viewport()->width() - 4, 0), true) + 4);
}

} // namespace
} // namespace client
