/*
 * Checks the list of alternatives for its size, its place on the screen, its preselection and the
 * ways it closes. Tests of size and place call OnInitDialog directly and read the geometry, while
 * tests of closing run the dialog modally and feed it input from a timer. The last two use the
 * list box alone. Expected sizes come from measuring the text at run time, so they do not depend
 * on one font.
 */
#include "typing/AltWordDialog.h"

#include "client/framework/WorkArea.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace typing {
namespace {

// Words(3) gives the stem followed by 0, 1 and 2, so each word is distinct and its number equals
// its index.
std::vector<std::u16string> Words(std::size_t count, const std::u16string& stem = u"訳語")
{
    std::vector<std::u16string> words;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        words.push_back(stem + std::u16string(n.begin(), n.end()));
    }
    return words;
}

Rectangle WorkArea()
{
    const client::RECT area = client::DesktopWorkArea();
    // The desktop gives edges, the rectangle wants extents: left 100 and right 900 become a width
    // of 800.
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

TEST(AlternativesList, AFewItemsAreShownWhole)
{
    AltWordDialog dialog(nullptr, Words(3), u"", u"Japanese", 50, 50);
    dialog.OnInitDialog();
    ListBox_Led& list = dialog.List();
    int sum = 0;
    int widest = 0;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const QSize text = list.MeasureText(list.GetItemText(i));
        // The height rule is written out here instead of calling ListItemHeight, so the test does
        // not lean on the code it checks. The plain sum is right only while three items stay
        // within the 300 limit.
        sum += text.height() + 8;
        widest = std::max(widest, text.width());
    }
    EXPECT_EQ(list.GetIdealSize(), (Size{widest + 20, sum}));
    // The frame lies on both sides, hence twice in each direction.
    EXPECT_EQ(dialog.size(), QSize(widest + 20 + 2 * kDialogFrame, sum + 2 * kDialogFrame));
    EXPECT_EQ(dialog.pos(), QPoint(50, 50));
}

TEST(AlternativesList, ManyItemsAreCutToWholeItemsWithin300Pixels)
{
    AltWordDialog dialog(nullptr, Words(300), u"", u"Japanese", 0, 0);
    dialog.OnInitDialog();
    ListBox_Led& list = dialog.List();
    const int last = list.MeasureText(list.GetItemText(299)).height() + 8;
    const Size ideal = list.GetIdealSize();
    EXPECT_LE(ideal.height, 300);
    // Together the three checks ask for as many whole items as fit. With items 24 high, that is 12
    // of them: 288 is within 300, above 276 and divisible by 24.
    EXPECT_GT(ideal.height, 300 - last);
    EXPECT_EQ(ideal.height % last, 0);
}

TEST(AlternativesList, AnEnormousItemStaysWithinTheListAndTheWorkArea)
{
    const std::u16string huge(5000, u'字');
    AltWordDialog dialog(nullptr, {huge, u"短い"}, u"", u"Japanese", 10, 10);
    dialog.OnInitDialog();
    const Rectangle work = WorkArea();
    EXPECT_EQ(dialog.List().GetIdealSize().height, 300);
    // QRect's right and bottom are the last pixels inside, so 1 is added to compare them with the
    // work area's outer edges.
    EXPECT_LE(dialog.geometry().right() + 1, work.Right());
    EXPECT_LE(dialog.geometry().bottom() + 1, work.Bottom());
    EXPECT_GE(dialog.geometry().top(), work.top);
}

TEST(AlternativesList, AListOpenedNearTheBottomIsMovedUp)
{
    const Rectangle work = WorkArea();
    // Opening 10 pixels above the bottom leaves no room for five items, so the list must move up,
    // while its x stays.
    AltWordDialog dialog(nullptr, Words(5), u"", u"Japanese", 40, work.Bottom() - 10);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.geometry().bottom() + 1, work.Bottom());
    EXPECT_EQ(dialog.x(), 40);
}

TEST(AlternativesList, TheCurrentWordIsPreselected)
{
    AltWordDialog dialog(nullptr, Words(4), u"訳語2", u"Japanese", 0, 0);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.List().GetCurSel(), 2);
    // The bare stem only begins the items' texts and equals none of them, so nothing is selected.
    AltWordDialog none(nullptr, Words(4), u"訳語", u"Japanese", 0, 0);
    none.OnInitDialog();
    EXPECT_EQ(none.List().GetCurSel(), -1);
}

// One way to close the list by key and what must follow. A chosen index of -1 means no choice; the
// closing key is reported for Left and Right and is 0 for Enter and Esc.
struct CloseCase {
    const char* what;
    int key;
    int result;
    int chosen;
    int closingKey;
};

TEST(AlternativesList, KeysCloseTheListWithOrWithoutAChoice)
{
    const std::vector<CloseCase> cases = {
        {"Enter", Qt::Key_Return, QDialog::Accepted, 2, 0},
        {"Esc", Qt::Key_Escape, QDialog::Rejected, -1, 0},
        {"Left", Qt::Key_Left, QDialog::Accepted, 2, Qt::Key_Left},
        {"Right", Qt::Key_Right, QDialog::Accepted, 2, Qt::Key_Right},
    };
    for (const CloseCase& c : cases) {
        AltWordDialog dialog(nullptr, Words(4), u"訳語1", u"Japanese", 0, 0);
        // DoModal does not return until the list closes, so the keys are queued beforehand and
        // arrive once its event loop runs.
        QTimer::singleShot(0, &dialog, [&] {
            // Moves from the preselected item 1 to item 2, which tells a choice made by key from
            // the initial one.
            QTest::keyClick(&dialog.List(), Qt::Key_Down);
            QTest::keyClick(&dialog.List(), static_cast<Qt::Key>(c.key));
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
        EXPECT_EQ(dialog.ChosenIndex(), c.chosen) << c.what;
        EXPECT_EQ(dialog.ClosingKey(), c.closingKey) << c.what;
    }
}

TEST(AlternativesList, AClickOnAnItemChoosesItAndAClickOutsideCancels)
{
    AltWordDialog dialog(nullptr, Words(4), u"訳語0", u"Japanese", 0, 0);
    QTimer::singleShot(0, &dialog, [&] {
        ListBox_Led& list = dialog.List();
        // Rows count from 0, so this is the fourth item. The rectangle is in viewport coordinates,
        // which is why the click goes to the viewport.
        const QRect third = list.visualItemRect(list.item(3));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third.center());
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenIndex(), 3);

    AltWordDialog outside(nullptr, Words(4), u"訳語0", u"Japanese", 100, 100);
    // The point is relative to the dialog, so it falls above and to the left of it.
    QTimer::singleShot(0, &outside, [&] { QTest::mouseClick(&outside, Qt::LeftButton, {}, QPoint(-20, -20)); });
    EXPECT_EQ(outside.DoModal(), QDialog::Rejected);
    EXPECT_EQ(outside.ChosenIndex(), -1);
}

TEST(AlternativesList, TheKeyboardCursorMovesAndChoosesWhenTurnedOn)
{
    ListBox_Led list;
    list.resize(200, 200);
    list.AppendItems(-1, Words(3));
    list.show();
    list.SetCurSel(0);
    list.SetCursorMode(true);
    int chosen = -1;
    QObject::connect(&list, &ListBox_Led::cursorChosen, [&](int index) { chosen = index; });
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.CursorIndex(), 2);
    // In cursor mode GetCurSel follows the cursor, while Qt's current row stays at 0 until Return
    // makes the choice.
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.currentRow(), 0);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(list.CursorIndex(), -1);
    // With the mode off, the arrow keys move Qt's current row again, here from 2 to 1.
    list.SetCursorMode(false);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.currentRow(), 1);
}

TEST(AlternativesList, ItemsInsertedAtAPositionKeepTheirOrder)
{
    ListBox_Led list;
    list.AppendItems(-1, {u"a", u"d"});
    // Position 1 puts the new items before "d", in the order given, whereas -1 appends.
    list.AppendItems(1, {u"b", u"c"});
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(0), u"a");
    EXPECT_EQ(list.GetItemText(1), u"b");
    EXPECT_EQ(list.GetItemText(2), u"c");
    EXPECT_EQ(list.GetItemText(3), u"d");
    // An index just past the end reads as an empty text.
    EXPECT_EQ(list.GetItemText(4), u"");
    list.ClearItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    // Qt's own count is checked too, so that no row stays behind in the widget.
    EXPECT_EQ(list.count(), 0);
}

} // namespace
} // namespace typing
