/*
 * Drives the settings dialogs and the progress window of the term extractor's object through their
 * Qt widgets, inside the test process. A settings test queues its actions on a zero timer, because
 * the dialog call blocks until the dialog closes; the actions run in the dialog's own event loop,
 * end it with button 1 or 2, and the stored settings are then compared. A progress test holds a
 * run at a gate or with look-ups that never call back, and pumps this thread's events until the
 * window shows or hides.
 */
#include "termextract/test/FrequencyComFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace termextract::test {
namespace {

// Ids of the check boxes; Control turns them into decimal object names. The tests write the other
// ids directly: 1073 for the word-count list, 1072 for the occurrence count, 1 for OK and 2 for
// Cancel.
constexpr int kAdj = 1068, kUnknown = 1069, kPreposition = 1070, kIng = 1071, kPp = 1074, kLearning = 1075;

template <class Widget>
Widget* Control(QWidget& dialog, int id)
{
    // The search covers nested children and also needs the type to match, so an id on another kind
    // of widget counts as missing. A miss is recorded without ending the test, and null is
    // returned.
    auto* control = dialog.findChild<Widget*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Handles the thread's window events until `done` holds; false after a generous bound.
bool PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    // The condition is tested before the clock, so one that already holds succeeds without
    // handling any event.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

// Hidden windows are among the top-level widgets too, so a result only means that the window
// exists; Visible tells whether it is shown. Null until a first run has made it.
QDialog* ProgressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowTitle() == QStringLiteral("用語抽出中...") && qobject_cast<QDialog*>(widget) != nullptr)
            return static_cast<QDialog*>(widget);
    return nullptr;
}

bool Visible(QWidget* widget) { return widget != nullptr && widget->isVisible(); }

class FrequencyDialogsTest : public FrequencyComFixture {
protected:
    // Opens a settings dialog through the object, hands it to `act` once it is shown (which
    // ends it with OK or Cancel), and gives the status the object answered.
    UINT RunDialog(bool full, const std::function<void(QDialog&)>& act)
    {
        bool acted = false;
        // The timer fires only once an event loop runs, and the dialog call below starts that
        // loop, so the active modal widget is then the dialog. The captures by reference hold
        // because this frame waits in that call. `act` has to press a button, or the call does not
        // return.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no dialog open";
            acted = true;
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("用語抽出の設定"));
            act(*dialog);
        });
        UINT status = 0;
        EXPECT_EQ(full ? object_->DoPropertyDialogFull(&status) : object_->DoPropertyDialogVer1(&status), S_OK);
        // Without this check, a call that returned without opening a dialog would skip everything
        // `act` expects.
        EXPECT_TRUE(acted);
        return status;
    }

    void Press(QDialog& dialog, int id) { Control<QPushButton>(dialog, id)->click(); }

    // Gives all six switches the same value. Settings reads them back after the word count and the
    // occurrence count, so (6, 1, 1) stands for 6, 1 and six ones.
    void SetAll(INT wordCount, INT freqCount, LONG switches)
    {
        LONG status = 0;
        ASSERT_EQ(object_->SetProperty(wordCount, freqCount, switches, switches, switches, switches, switches, switches,
                                       &status),
                  S_OK);
    }
};

TEST_F(FrequencyDialogsTest, TheReducedDialogClampsWhatItShowsAndReturnsIt)
{
    // Both counts lie outside what the reduced dialog offers: 6 words is above its longest entry,
    // 4, and 1 occurrence is below its minimum, 2. OK stores the values shown, 4 and 2, although
    // nothing was edited.
    SetAll(6, 1, 1);
    const UINT status = RunDialog(false, [&](QDialog& dialog) {
        auto* list = Control<QComboBox>(dialog, 1073);
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->itemText(0), QStringLiteral("４"));
        EXPECT_EQ(list->itemText(3), QStringLiteral("１"));
        EXPECT_EQ(list->currentText(), QStringLiteral("４"));
        EXPECT_EQ(Control<QLineEdit>(dialog, 1072)->text(), QStringLiteral("2"));
        EXPECT_EQ(dialog.findChild<QCheckBox*>(QString::number(kIng)), nullptr) << "no participles here";
        Press(dialog, 1);
    });
    EXPECT_EQ(status, 1U);
    EXPECT_EQ(Settings(*object_), (std::vector<LONG>{4, 2, 1, 1, 1, 1, 1, 1})) << "Ing and PP carried through";
}

TEST_F(FrequencyDialogsTest, TheFullDialogAtOneWordDisablesThePartsOfCompounds)
{
    // A word count of 0 is below the shortest entry and is shown as １.
    SetAll(0, 3, 0);
    // Read back rather than written out, so the test does not depend on how the object keeps a
    // word count of 0.
    const std::vector<LONG> before = Settings(*object_);
    const UINT status = RunDialog(true, [&](QDialog& dialog) {
        auto* list = Control<QComboBox>(dialog, 1073);
        ASSERT_EQ(list->count(), 8);
        EXPECT_EQ(list->itemText(0), QStringLiteral("８"));
        EXPECT_EQ(list->currentText(), QStringLiteral("１"));
        for (int id : {kAdj, kPreposition, kIng, kPp})
            EXPECT_FALSE(Control<QCheckBox>(dialog, id)->isEnabled()) << id;
        for (int id : {kUnknown, kLearning})
            EXPECT_TRUE(Control<QCheckBox>(dialog, id)->isEnabled()) << id;
        EXPECT_EQ(Control<QLineEdit>(dialog, 1072)->text(), QStringLiteral("3"));
        // A list entry and a check box are both changed before Cancel, so a dialog that stored
        // values while being edited would fail the comparison below.
        list->setCurrentIndex(0);
        Control<QCheckBox>(dialog, kAdj)->setChecked(true);
        Press(dialog, 2);
    });
    EXPECT_EQ(status, 2U);
    EXPECT_EQ(Settings(*object_), before) << "Cancel changes nothing";
}

TEST_F(FrequencyDialogsTest, TheCountDecidesWhetherOkMayBePressed)
{
    // No settings are made here: the first check relies on the initial count being acceptable to
    // both dialogs. Each round leaves through Cancel, so the second starts from the same settings.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "reduced");
        RunDialog(full, [&](QDialog& dialog) {
            auto* edit = Control<QLineEdit>(dialog, 1072);
            auto* ok = Control<QPushButton>(dialog, 1);
            EXPECT_TRUE(ok->isEnabled());
            edit->setText(QString());
            EXPECT_FALSE(ok->isEnabled()) << "an empty count";
            edit->setText(QStringLiteral("1"));
            // The smallest count is 1 in the full dialog and 2 in the reduced one, so the expected
            // state equals `full`.
            EXPECT_EQ(ok->isEnabled(), full) << "a count of 1";
            edit->setText(QStringLiteral("2"));
            EXPECT_TRUE(ok->isEnabled());
            Press(dialog, 2);
        });
    }
}

TEST_F(FrequencyDialogsTest, TwoWordsDisableOnlyThePrepositionWhichKeepsItsMark)
{
    SetAll(4, 2, 1);
    const UINT status = RunDialog(true, [&](QDialog& dialog) {
        auto* list = Control<QComboBox>(dialog, 1073);
        // The entries are full-width digits; an ASCII 2 would not be found, and the resulting
        // index of -1 would clear the selection.
        list->setCurrentIndex(list->findText(QStringLiteral("２")));
        for (int id : {kAdj, kUnknown, kIng, kPp, kLearning})
            EXPECT_TRUE(Control<QCheckBox>(dialog, id)->isEnabled()) << id;
        EXPECT_FALSE(Control<QCheckBox>(dialog, kPreposition)->isEnabled());
        // Going from two words to three enables the box again with its mark intact, so disabling
        // must not uncheck it.
        list->setCurrentIndex(list->findText(QStringLiteral("３")));
        EXPECT_TRUE(Control<QCheckBox>(dialog, kPreposition)->isEnabled());
        EXPECT_TRUE(Control<QCheckBox>(dialog, kPreposition)->isChecked());
        Control<QLineEdit>(dialog, 1072)->setText(QStringLiteral("5"));
        Press(dialog, 1);
    });
    EXPECT_EQ(status, 1U);
    EXPECT_EQ(Settings(*object_), (std::vector<LONG>{3, 5, 1, 1, 1, 1, 1, 1}));
}

TEST_F(FrequencyDialogsTest, ARunWithoutCandidatesLeavesTheFirstBarFull)
{
    // "point view" occurs twice in the text below while five occurrences are asked for, so no term
    // qualifies.
    SetCounts(2, 5);
    LONG status = 0;
    ASSERT_EQ(object_->ShowProgress(1, &status), S_OK);
    // Holds the run in its search for a sentence end, so that the bars can be examined before any
    // progress is made.
    engine_->onFindNextEnd = [this] { gate_.Pass(); };
    const std::u16string source = u"point view. point view. ";
    ASSERT_EQ(StartPair(source.c_str()), 1);
    ASSERT_TRUE(gate_.Reached());
    ASSERT_TRUE(PumpUntil([] { return Visible(ProgressWindow()); }));
    QDialog* window = ProgressWindow();
    auto* analysis = Control<QProgressBar>(*window, 1000);
    auto* extraction = Control<QProgressBar>(*window, 1001);
    // The bar's range is the text's length in UTF-16 units: two sentences of 11, each with a space
    // after it, make 24.
    ASSERT_TRUE(PumpUntil([&] { return analysis->maximum() == static_cast<int>(source.size()); }));
    EXPECT_EQ(analysis->value(), 0);
    gate_.Open();
    ASSERT_TRUE(WaitUntilIdle(*object_));
    // An idle run is not enough: the window hides only while this thread handles its events.
    ASSERT_TRUE(PumpUntil([&] { return !window->isVisible(); })) << "hidden after the run";
    EXPECT_EQ(analysis->value(), analysis->maximum());
    EXPECT_EQ(std::make_tuple(extraction->minimum(), extraction->maximum(), extraction->value()),
              std::make_tuple(0, 100, 0));
    EXPECT_TRUE(Terms(*object_, 2).empty());
}

TEST_F(FrequencyDialogsTest, StopInTheProgressWindowEndsTheRunAndHidesIt)
{
    // Look-ups that never call back keep the run alive until it is stopped.
    engine_->browsing->callsBack = false;
    LONG status = 0;
    ASSERT_EQ(object_->ShowProgress(1, &status), S_OK);
    ASSERT_EQ(StartPair(u"point. point."), 1);
    ASSERT_TRUE(PumpUntil([] { return Visible(ProgressWindow()); }));
    QDialog* window = ProgressWindow();
    EXPECT_EQ(Running(), 1);
    // click() runs the button's handlers before it returns, yet the window is still visible
    // afterwards; it hides later, while events are pumped.
    Control<QPushButton>(*window, 2)->click();
    EXPECT_TRUE(window->isVisible()) << "the monitor hides it";
    ASSERT_TRUE(PumpUntil([&] { return Running() == 0 && !window->isVisible(); }));
    Terms(*object_, 1, &status);
    EXPECT_EQ(status, 0);

    // The earlier pointer stays usable because the window is hidden between runs, not destroyed.
    // This run is ended through the object instead of the button, which has to hide the window as
    // well.
    ASSERT_EQ(StartPair(u"point. point."), 1);
    ASSERT_TRUE(PumpUntil([&] { return window->isVisible(); })) << "shown again at the next run";
    EXPECT_EQ(ProgressWindow(), window) << "the same window";
    ASSERT_EQ(object_->CancelFrequency(&status), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
}

TEST_F(FrequencyDialogsTest, AHiddenProgressStaysHidden)
{
    engine_->browsing->callsBack = false;
    SignalLookups();
    LONG status = 0;
    ASSERT_EQ(object_->ShowProgress(0, &status), S_OK);
    ASSERT_EQ(StartPair(u"point. point."), 1);
    // A look-up shows that the run is well under way, and handling events once lets an already
    // queued show take effect; only then does the missing window prove anything.
    ASSERT_TRUE(lookingUp_.Wait(kBoundMs));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Visible(ProgressWindow()));
    ASSERT_EQ(object_->CancelFrequency(&status), S_OK);
}

} // namespace
} // namespace termextract::test
