/*
 * Drives a ComboBox_Led inside a Qt window and checks its text, index, notices, list window and
 * sizes. The fixture builds one combo box with fixed text measures and records the index at each
 * selection notice and the number of edit notices, so a test can tell silent changes from
 * announced ones. Input is delivered synchronously, by sending Qt events or calling the field
 * directly, so results can be checked on the next line. Tests that need a combo style or a list of
 * their own create further boxes as children of the fixture's window.
 */
#include "client/framework/controls/ComboBox_Led.h"
#include "client/framework/controls/EditCommands.h"
#include "client/framework/controls/PopupMenuButton.h"
#include "client/framework/FontEnvironment.h"
#include "client/framework/WorkArea.h"
#include "common/prefs/FrameworkExceptions.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/CmdUI.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>

namespace client {
namespace {

// Texts are 10 pixels a character wide and 12 pixels high, so list rows are 16 pixels.
ComboBox_Led::Measures ExactMeasures()
{
    // Fixed measures keep the expected widths and heights independent of the fonts installed on
    // the machine.
    return {[](std::u16string_view text) { return static_cast<int>(text.size()) * 10; }, [] { return 12; }};
}

class ComboBoxTest : public ::testing::Test {
protected:
    ComboBoxTest()
    {
        window.resize(400, 300);
        combo.Create(0, QRect(10, 10, 100, 24), &window, 7); // no combo style: the field is editable
        combo.SetMeasures(ExactMeasures());
        // The index is read while the notice is being handled, so a recorded value also proves
        // that the combo box had updated its index before notifying.
        QObject::connect(&combo, &ComboBox_Led::cbnSelChange, [this] { selChanges.push_back(combo.GetCurSel()); });
        QObject::connect(&combo, &ComboBox_Led::enChange, [this] { ++enChanges; });
        // Showing the window shows the combo box with it; a box that a test adds afterwards needs
        // its own show() to become visible.
        window.show();
    }

    void AddItems(int count)
    {
        for (int i = 0; i < count; ++i)
            combo.AddString("item " + std::to_string(i));
    }

    // Sends the press straight to the target, which therefore needs no keyboard focus; no release
    // follows.
    void Key(QWidget& target, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    }

    PopupListBox& List() { return combo.GetButton().EnsureListWindow(); }

    // Members are destroyed in reverse order: the combo box leaves its parent before the window
    // goes, so the window does not try to delete a member, and the registry outlasts both.
    TestRegistry registry;
    QWidget window;
    ComboBox_Led combo;
    std::vector<int> selChanges;
    int enChanges = 0;
};

// Enter announces a choice although the index was -1 before and stays -1, unlike
// SetCurSelAndNotify, which is silent when the index does not change.
TEST_F(ComboBoxTest, EnterKeepsTheTextAndNotifiesWithNoSelection)
{
    AddItems(3);
    combo.GetTextField().OnTypedNormalCharacter(u"typed", false, false, false);
    Key(combo.GetTextField(), Qt::Key_Return);
    EXPECT_EQ(selChanges, std::vector<int>{-1});
    EXPECT_EQ(combo.GetText(), u"typed");
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST_F(ComboBoxTest, SelectionsAndTheirNotices)
{
    AddItems(3);
    combo.SetCurSelAndNotify(1);
    EXPECT_EQ(combo.GetText(), u"item 1");
    EXPECT_EQ(combo.GetTextField().GetSelectionStart(), 0u);
    EXPECT_EQ(combo.GetTextField().GetSelectionEnd(), 6u);
    combo.SetCurSelAndNotify(1);
    EXPECT_EQ(selChanges, std::vector<int>{1}) << "the current index again sends nothing";
    // Index 3 is one past the last of three items, which clears both selection and text. The
    // negative index further down also drops the selection but leaves "item 2" in the field.
    combo.SelectItem(3);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetText(), u"");
    combo.SelectItem(2);
    combo.SelectItem(-2);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetText(), u"item 2");
    EXPECT_EQ(selChanges, std::vector<int>{1}) << "SelectItem never notifies";
    EXPECT_EQ(combo.FindStringExact(0, u"item 2"), 2);
    // The search begins at the given index and does not wrap round, so starting at 3 misses the
    // match at 2.
    EXPECT_EQ(combo.FindStringExact(3, u"item 2"), -1);
    EXPECT_EQ(combo.FindStringExact(0, u"Item 2"), -1);
    EXPECT_EQ(combo.GetItemText(-1), u"");
    EXPECT_EQ(combo.GetItemText(3), u"");
}

TEST_F(ComboBoxTest, AnItemWithAControlCharacterIsRefusedAndTheFieldKept)
{
    combo.AddString("good");
    combo.AddString("bad\tone");
    combo.SelectItem(0);
    // AddString accepted the tab; the refusal comes when the item is selected. The throw must
    // leave text and index as a matching pair, not index 1 beside the text of item 0.
    EXPECT_THROW(combo.SelectItem(1), InvalidCharacterEnteredException);
    EXPECT_EQ(combo.GetText(), u"good");
    EXPECT_EQ(combo.GetCurSel(), 0);
}

// Undo and redo look the field's text up among the items: "item 0" gives 0, "item 1" gives 1 and
// "other" gives -1. The four edit notices come from the four commands; typing adds none.
TEST_F(ComboBoxTest, UndoAndRedoInTheFieldReFindTheIndex)
{
    AddItems(2);
    combo.SelectItem(0);
    EditText_Led& field = combo.GetTextField();
    field.OnTypedNormalCharacter(u"item 1", false, false, false);
    EXPECT_EQ(combo.GetCurSel(), 0) << "typing does not look the text up";
    ui::RunCommand(field, ID_EDIT_UNDO, ui::CommandSource::Posted);
    EXPECT_EQ(combo.GetText(), u"item 0");
    EXPECT_EQ(combo.GetCurSel(), 0);
    ui::RunCommand(field, ID_EDIT_REDO, ui::CommandSource::Posted);
    EXPECT_EQ(combo.GetCurSel(), 1);
    field.SetSelection(0, 6);
    field.OnTypedNormalCharacter(u"other", false, false, false);
    ui::RunCommand(field, ID_EDIT_UNDO, ui::CommandSource::Posted);
    ui::RunCommand(field, ID_EDIT_REDO, ui::CommandSource::Posted);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(enChanges, 4);
    EXPECT_TRUE(selChanges.empty());
}

TEST_F(ComboBoxTest, WithNoItemsNothingOpens)
{
    ComboBox_Led box;
    box.Create(CBS_DROPDOWNLIST, QRect(10, 40, 100, 24), &window, 9);
    box.show();
    PopupListBox& list = box.GetButton().EnsureListWindow();
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&box.GetButton(), &click);
    EXPECT_FALSE(list.isVisible());
    Key(box, Qt::Key_Down);
    EXPECT_FALSE(list.isVisible());
    box.AddString("one");
    Key(box, Qt::Key_Down);
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.GetSelection(), 0) << "the key went on to the list";
}

TEST_F(ComboBoxTest, ListHeightsAndScrollBars)
{
    struct HeightCase {
        int items;
        int height;
        bool scrollBar;
    };
    // Rows take 16 pixels and the list 5 more: 3 items give 48 + 5 = 53, and 12 give 192 + 5 =
    // 197. A thirteenth would need 213, beyond the 200 at which 30 items are cut off and get a
    // scroll bar.
    for (const HeightCase& c : {HeightCase{30, 200, true}, HeightCase{3, 53, false}, HeightCase{12, 197, false}}) {
        ComboBox_Led box;
        box.Create(CBS_DROPDOWN, QRect(10, 10, 100, 24), &window, 8);
        box.SetMeasures(ExactMeasures());
        box.show();
        for (int i = 0; i < c.items; ++i)
            box.AddString("x");
        box.GetButton().DropDown();
        PopupListBox& list = box.GetButton().EnsureListWindow();
        EXPECT_TRUE(list.isVisible());
        EXPECT_EQ(list.geometry().height(), c.height) << c.items;
        EXPECT_EQ(list.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.scrollBar) << c.items;
        EXPECT_EQ(list.geometry().top(), box.mapToGlobal(QPoint(0, 0)).y() + 24) << c.items;
        list.hide();
    }
}

TEST_F(ComboBoxTest, AWideItemWidensTheListWhichStaysInTheWorkArea)
{
    const RECT area = DesktopWorkArea();
    // The combo box ends 20 pixels from the work area's right edge.
    window.move(area.right - 130, area.top + 20);
    QApplication::processEvents();
    // The first move ignores any window frame, so this one shifts the window by the measured
    // error. Events are processed after each move so that the mapped position is up to date.
    window.move(window.pos() - QPoint(combo.mapToGlobal(QPoint(100, 0)).x() - (area.right - 20), 0));
    QApplication::processEvents();
    ASSERT_EQ(combo.mapToGlobal(QPoint(100, 0)).x(), area.right - 20);
    combo.AddString("fourteen chars"); // 140 pixels
    combo.GetButton().DropDown();
    const QRect list = List().geometry();
    // The text's 140 pixels plus 6 make 146. Opened at the combo box's left edge, 120 pixels from
    // the area's edge, the list would stick out by 26, so it moves left by that much.
    EXPECT_EQ(list.width(), 146);
    EXPECT_LE(list.left() + list.width(), area.right);
    EXPECT_EQ(list.left(), area.right - 146);
}

TEST_F(ComboBoxTest, TheDropDownListStyleMakesTheFieldReadOnlyAndAClickOpensTheList)
{
    ComboBox_Led box;
    box.Create(CBS_DROPDOWNLIST, QRect(10, 40, 100, 24), &window, 9);
    box.show();
    box.AddString("one");
    EXPECT_TRUE(box.GetTextField().IsReadOnly());
    EXPECT_FALSE(combo.GetTextField().IsReadOnly()) << "without a combo style";
    ComboBox_Led dropDown;
    dropDown.Create(CBS_DROPDOWN, QRect(10, 70, 100, 24), &window, 11);
    EXPECT_TRUE(dropDown.GetTextField().IsReadOnly()) << "any combo style makes it read-only";
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // In a Qt scroll area mouse events arrive at the viewport, so the click is sent there and not
    // to the field itself.
    QApplication::sendEvent(box.GetTextField().viewport(), &click);
    EXPECT_TRUE(box.GetButton().EnsureListWindow().isVisible());
    box.setEnabled(false);
    EXPECT_TRUE(box.GetTextField().IsReadOnly());
    EXPECT_FALSE(box.GetButton().isEnabled());
}

TEST_F(ComboBoxTest, ChoosingInTheListSelectsAndNotifies)
{
    AddItems(5);
    combo.SelectItem(2);
    combo.GetButton().DropDown();
    EXPECT_EQ(List().GetSelection(), 2) << "the field's text is selected in the list";
    Key(List(), Qt::Key_Down);
    Key(List(), Qt::Key_Return);
    EXPECT_FALSE(List().isVisible());
    // Moving with Down sends nothing; the single notice comes with Return and carries the new
    // index.
    EXPECT_EQ(selChanges, std::vector<int>{3});
    EXPECT_EQ(combo.GetText(), u"item 3");
}

TEST_F(ComboBoxTest, TheListIsAFramelessPopUpThatHidesWhenItLosesTheFocus)
{
    AddItems(3);
    combo.SelectItem(1);
    combo.GetButton().DropDown();
    EXPECT_TRUE(List().isWindow());
    EXPECT_EQ(List().windowType(), Qt::Popup);
    ASSERT_TRUE(List().isVisible());
    QFocusEvent lost(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&List(), &lost);
    EXPECT_FALSE(List().isVisible());
    EXPECT_EQ(combo.GetCurSel(), 1) << "the selection stays";
    EXPECT_TRUE(selChanges.empty());
}

TEST_F(ComboBoxTest, SizeToContent)
{
    ComboBox_Led box;
    box.Create(CBS_DROPDOWN, QRect(0, 0, 100, 24), &window, 10);
    box.SetMeasures(ExactMeasures());
    // An empty box is 46 wide. The 230 pixel item needs 256, which the limit of 250 cuts down; a
    // limit of 0 means no limit.
    EXPECT_EQ(box.SizeToContent(250), QSize(46, 24));
    EXPECT_EQ(box.width(), 46);
    box.AddString("a rather long item name"); // 230 pixels
    EXPECT_EQ(box.SizeToContent(250), QSize(250, 24));
    EXPECT_EQ(box.SizeToContent(0), QSize(256, 24));
}

void StoreFontPreference(const char* name, int points)
{
    textkit::LogFont font;
    font.height = textkit::HeightOfPointSize(points, CurrentFontEnvironment().LogPixelsY());
    font.faceName = u"DejaVu Sans";
    const auto record = textkit::WriteLogFont(font);
    XQPrefsFile_FontPrefs prefs;
    // ASSERT_EQ leaves this helper on failure but not the calling test, which carries on.
    ASSERT_EQ(prefs.WriteBinary(name, std::vector<BYTE>(record.begin(), record.end())), ERROR_SUCCESS);
}

TEST_F(ComboBoxTest, PreferenceFontsAboveEightPointsShowNinePoints)
{
    const int dpi = CurrentFontEnvironment().LogPixelsY();
    for (const auto& [points, shown] : {std::pair{12, 9}, std::pair{8, 8}, std::pair{9, 9}}) {
        StoreFontPreference("English", points);
        // The name is the same in each round, so setting it again has to read the stored
        // preference anew.
        combo.SetFontPreferenceName("English");
        EXPECT_EQ(textkit::PointSizeOfHeight(combo.GetTextField().GetDefaultFont().logFont.height, dpi), shown);
        // HeightOfPointSize gives a negative height, hence the sign change to compare it with Qt's
        // positive pixel size.
        EXPECT_EQ(List().font().pixelSize(), -textkit::HeightOfPointSize(shown, dpi)) << points;
    }
}

} // namespace
} // namespace client
