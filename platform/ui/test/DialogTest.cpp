/*
 * Checks dialogs built from templates in the program's resources, and property sheets made of such
 * pages. Modal dialogs are driven by an action queued before DoModal, which runs once the dialog's
 * own event loop has started. Other tests create the dialog without a loop and inspect its
 * controls directly. For sheets, a recording page logs the calls it gets, so a test can compare
 * their order and see which pages were never made.
 */
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Resources.h"
#include "platform/ui/test/ProgramResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class DialogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
    }

    // Provides the templates for the whole of each test; the ids used below are found there.
    ProgramResources resources;
};

// Runs `act` on the modal dialog that opens next.
void InNextModal(std::function<void(QWidget&)> act)
{
    // The timer fires only when an event loop runs, which DoModal starts, so this must be called
    // before DoModal. The action is copied because this function returns first. It has to end the
    // dialog, or DoModal does not return.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(*modal);
    });
}

// The question dialog, whose No button ends it with 7.
class Question : public ui::Dialog {
public:
    // Only button 7 needs a handler; OK and Cancel end the dialog without one.
    Question() : Dialog(310) { OnCommand(7, [this] { EndDialog(7); }); }
};

TEST_F(DialogTest, TheButtonThatEndsTheDialogGivesItsCode)
{
    for (const auto& [button, code] : {std::pair{1, ui::IDOK}, std::pair{2, ui::IDCANCEL}, std::pair{7, 7}}) {
        Question dialog;
        // The init capture is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        InNextModal([&dialog, button = button](QWidget&) {
            static_cast<QAbstractButton*>(dialog.GetDlgItem(button))->click();
        });
        EXPECT_EQ(dialog.DoModal(), code) << "button " << button;
    }
    Question escaped;
    // Rejecting is what Qt does when Escape is pressed, and it gives the same code as the Cancel
    // button.
    InNextModal([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    EXPECT_EQ(escaped.DoModal(), ui::IDCANCEL);
}

TEST_F(DialogTest, ControlsStandWhereTheirDialogUnitsSay)
{
    Question dialog;
    ASSERT_TRUE(dialog.Create());
    // By the Win32 definition, 4 by 8 dialog units are the average character size of the dialog's
    // font, so neither side may round to zero.
    const QPoint unit = dialog.DialogUnitsToPixels({4, 8});
    EXPECT_GT(unit.x(), 0);
    EXPECT_GT(unit.y(), 0);
    QWidget* edit = dialog.GetDlgItem(1004);
    ASSERT_NE(edit, nullptr);
    // The expected pixels go through the same conversion as the control, so the test holds for any
    // font.
    EXPECT_EQ(edit->geometry().topLeft(), dialog.DialogUnitsToPixels({7, 44}));
    EXPECT_EQ(edit->size(), QSize(dialog.DialogUnitsToPixels({100, 12}).x(), dialog.DialogUnitsToPixels({100, 12}).y()));
    EXPECT_EQ(dialog.size(), QSize(dialog.DialogUnitsToPixels({186, 120}).x(), dialog.DialogUnitsToPixels({186, 120}).y()));
    EXPECT_TRUE(static_cast<QPushButton*>(dialog.GetDlgItem(1))->isDefault());
    // Where the window was never activated Qt reports no focus widget, so null is accepted; a
    // focus outside the dialog is not.
    EXPECT_EQ(QApplication::focusWidget() == nullptr || dialog.isAncestorOf(QApplication::focusWidget()), true);
    for (int id = 1001; id <= 1009; ++id) {
        EXPECT_NE(dialog.GetDlgItem(id), nullptr) << "control " << id;
    }
    dialog.close();
}

TEST_F(DialogTest, TextsAndChecksOfControlsAndOfControlsTheTemplateLacks)
{
    Question dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItemText(1004), QStringLiteral("start"));
    dialog.SetDlgItemText(1004, QStringLiteral("日本語"));
    EXPECT_EQ(dialog.GetDlgItemText(1004), QStringLiteral("日本語"));
    dialog.CheckDlgButton(1001, 2);
    // 0 is unchecked, 1 checked and 2 the third state in between.
    EXPECT_EQ(dialog.IsDlgButtonChecked(1001), 2) << "three-state";
    dialog.CheckDlgButton(1002, 1);
    dialog.CheckDlgButton(1003, 1);
    // Checking 1003 clears 1002, which was checked the line before.
    EXPECT_EQ(dialog.IsDlgButtonChecked(1002), 0) << "radio buttons of a group exclude each other";
    EXPECT_EQ(dialog.IsDlgButtonChecked(1003), 1);
    EXPECT_EQ(dialog.GetDlgItem(9999), nullptr);
    // Setting the text of a control that is not there has no effect, and reading it back gives an
    // empty string.
    dialog.SetDlgItemText(9999, QStringLiteral("x"));
    EXPECT_EQ(dialog.GetDlgItemText(9999), QString());
    // -1 means that the control has no check state; 1004 is the text field.
    EXPECT_EQ(dialog.IsDlgButtonChecked(1004), -1);
    dialog.close();
}

TEST_F(DialogTest, AProgramsWidgetTakesAControlsPlaceAndId)
{
    Question dialog;
    ASSERT_TRUE(dialog.Create());
    // Read before the swap, to compare with the new widget's place.
    const QRect place = dialog.GetDlgItem(1004)->geometry();
    auto* spin = new QSpinBox();
    EXPECT_TRUE(dialog.ReplaceControl(1004, spin));
    EXPECT_EQ(dialog.GetDlgItem(1004), spin);
    EXPECT_EQ(spin->geometry(), place);
    // As its parent, the dialog also owns the widget and deletes it, so the test does not.
    EXPECT_EQ(spin->parentWidget(), &dialog);
    EXPECT_FALSE(dialog.ReplaceControl(9999, new QSpinBox()));
    dialog.close();
}

TEST_F(DialogTest, TheTemplateOfTheInterfaceLanguageOrNone)
{
    ui::SetResourceLanguage(ui::kJapanese);
    ui::Dialog japanese(300);
    ASSERT_TRUE(japanese.Create());
    EXPECT_EQ(japanese.windowTitle(), QStringLiteral("確認"));
    japanese.close();
    // The language is global, so it is switched before the next dialog looks for its template.
    ui::SetResourceLanguage(ui::kEnglish);
    ui::Dialog fallback(300);
    EXPECT_TRUE(fallback.HasTemplate()) << "English lacks it; the fallback has it";
    ui::Dialog missing(999);
    // Without a template DoModal returns -1 at once, so no action has to be queued to end it.
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(missing.Create());
}

// A page that records what the sheet asks of it.
class RecordingPage : public ui::PropertyPage {
public:
    // The pages share one log, which shows the order of calls across pages; it must outlive them.
    RecordingPage(unsigned id, std::vector<std::string>& log) : PropertyPage(id), log_(log) {}

    bool refuseLeaving = false;

    bool OnInitDialog() override
    {
        log_.push_back("init " + windowTitle().toStdString());
        return true;
    }
    bool OnSetActive() override
    {
        log_.push_back("show " + windowTitle().toStdString());
        return true;
    }
    // Returning false keeps the sheet on this page, and the call is not logged.
    bool OnKillActive() override { return !refuseLeaving; }
    bool OnApply() override
    {
        log_.push_back("apply " + windowTitle().toStdString());
        return true;
    }

private:
    std::vector<std::string>& log_;
};

TEST_F(DialogTest, PagesAreMadeWhenFirstShownAndOkAppliesOnlyThose)
{
    std::vector<std::string> log;
    ui::PropertySheet sheet(QStringLiteral("Options"));
    auto* first = new RecordingPage(400, log);
    auto* second = new RecordingPage(401, log);
    auto* third = new RecordingPage(402, log);
    sheet.AddPage(first);
    sheet.AddPage(second);
    sheet.AddPage(third);
    InNextModal([&](QWidget&) {
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // The third page was added but not shown, so it has no controls yet.
        EXPECT_FALSE(third->IsMade());
        EXPECT_TRUE(sheet.SetActivePage(1));
        second->refuseLeaving = true;
        // The page being left is asked first, so a refusal also keeps the third page from being
        // made.
        EXPECT_FALSE(sheet.SetActivePage(2)) << "the page refused to be left";
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        second->refuseLeaving = false;
        for (QPushButton* button : sheet.findChildren<QPushButton*>()) {
            // The label may carry a mnemonic mark, depending on the platform's style, so both
            // spellings are accepted.
            if (button->text() == QStringLiteral("&OK") || button->text() == QStringLiteral("OK")) {
                button->click();
            }
        }
    });
    EXPECT_EQ(sheet.DoModal(), ui::IDOK);
    // Each page is set up just before it is first shown. OK then applies the two pages that were
    // made, in sheet order, and leaves out the third.
    EXPECT_EQ(log, (std::vector<std::string>{"init First", "show First", "init Second", "show Second", "apply First",
                                             "apply Second"}));
    EXPECT_FALSE(third->IsMade());
}

TEST_F(DialogTest, ASheetMayHideApplyAndCancelAppliesNothing)
{
    std::vector<std::string> log;
    // The last argument is the index of the page shown first.
    ui::PropertySheet sheet(QStringLiteral("Options"), nullptr, 1);
    sheet.AddPage(new RecordingPage(400, log));
    sheet.AddPage(new RecordingPage(401, log));
    sheet.HideApplyButton();
    int help = -1;
    sheet.SetHelpHook([&](int page) { help = page; });
    InNextModal([&](QWidget& modal) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // A hidden button is still a child of the sheet and is found here, so the test can tell
        // hiding from removing.
        int applyButtons = 0;
        for (QPushButton* button : modal.findChildren<QPushButton*>()) {
            if (button->text().contains(QStringLiteral("Apply"))) {
                ++applyButtons;
                EXPECT_FALSE(button->isVisible());
            }
        }
        EXPECT_EQ(applyButtons, 1);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // The key goes straight to the sheet, whose hook gets the index of the active page, here
        // 1.
        QApplication::sendEvent(&sheet, &f1);
        static_cast<QDialog&>(modal).reject();
    });
    EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(help, 1);
    // Page 0 never appears in the log because the sheet opened on page 1, and Cancel leaves no
    // "apply" entry.
    EXPECT_EQ(log, (std::vector<std::string>{"init Second", "show Second"}));
}

} // namespace
