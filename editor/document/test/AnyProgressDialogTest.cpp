/*
 * Checks the progress dialog of long operations, from its number formatting to its effect on
 * another window. The dialog is built from its texts by the constructor, gets its window from
 * CreateDialogWindow, and is then shown and fed by its user. Cancelling only sets a flag, which
 * the working code has to ask for through IsCancelled. The tests also cover the templates of both
 * interface languages, chosen through the global UILanguageIndex when the window is created.
 */
#include "editor/document/AnyProgressDialog.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace editor {
namespace {

class ProgressDialog : public ::testing::Test {
protected:
    // Restores the global language even when an ASSERT leaves the test early, so that a Japanese
    // test does not change the texts of later ones.
    ~ProgressDialog() override { client::UILanguageIndex = client::eUILanguageEnglish; }
};

// Only %ld is a placeholder: the first takes the done count, the second the total, and whatever
// remains stays as written. So "%ld%ld%ld" with 1 and 2 gives "12%ld", and "%s %d %ld" with 7 and
// 8 gives "%s %d 7", its total unused.
TEST(FormatProgress, PutsTheTwoNumbersInPlace)
{
    const struct {
        const char* format;
        long done, total;
        const char* text;
    } cases[] = {
        {"%ld / %ld characters", 3, 16001, "3 / 16001 characters"},
        {"%ld / %ld 文字", 0, 0, "0 / 0 文字"},
        {"%ld / %ld lines", 2147483647, -1, "2147483647 / -1 lines"},
        {"done: %ld", 5, 9, "done: 5"},
        {"no numbers", 5, 9, "no numbers"},
        {"%ld%ld%ld", 1, 2, "12%ld"},
        {"%s %d %ld", 7, 8, "%s %d 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatProgress(c.format, c.done, c.total), c.text) << c.format;
}

TEST_F(ProgressDialog, ShowsItsTextsAndProgressAndCancelOnlyMarksTheWork)
{
    AnyProgressDialog dialog("Sentence End Finder", "Scan...", "%ld / %ld characters");
    ASSERT_TRUE(dialog.CreateDialogWindow());
    EXPECT_FALSE(dialog.isVisible()) << "hidden until its user shows it";
    // The range sets the bar's maximum, so that the 8000 passed below stands for about half of it.
    dialog.SetRange(16001);
    dialog.show();
    dialog.ShowProgress(8000, 16001);
    EXPECT_EQ(dialog.windowTitle(), "Sentence End Finder");
    EXPECT_EQ(dialog.GetDlgItemText(kProgressPrompt), "Scan...");
    EXPECT_EQ(dialog.GetDlgItemText(kProgressText), "8000 / 16001 characters");
    auto* bar = qobject_cast<QProgressBar*>(dialog.GetDlgItem(kProgressBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 16001);
    EXPECT_EQ(bar->value(), 8000);
    EXPECT_TRUE(qobject_cast<QLabel*>(dialog.GetDlgItem(kProgressPrompt))->alignment() & Qt::AlignHCenter);

    auto* cancel = qobject_cast<QPushButton*>(dialog.GetDlgItem(ui::IDCANCEL));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(dialog.rect().contains(cancel->geometry())) << "the Cancel button lies inside the dialog";
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_FALSE(dialog.IsCancelled());
    cancel->click();
    EXPECT_TRUE(dialog.IsCancelled());
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays until its user destroys it";
    dialog.DestroyDialogWindow();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ProgressDialog, TheEscapeKeyCancelsToo)
{
    AnyProgressDialog dialog("Sentence End Finder", "Scan...", "%ld / %ld lines");
    ASSERT_TRUE(dialog.CreateDialogWindow());
    dialog.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the flag can be read without running an
    // event loop.
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_TRUE(dialog.IsCancelled());
    EXPECT_TRUE(dialog.isVisible());
}

// The two languages leave out Cancel differently: the English window keeps the button but places
// it out of sight, while the Japanese one never has it. Code that looks the button up must
// therefore expect a null pointer.
TEST_F(ProgressDialog, TheTemplateWithoutCancelHidesOrDropsTheButton)
{
    {
        AnyProgressDialog english("Caption", "Prompt", "%ld / %ld", true);
        ASSERT_TRUE(english.CreateDialogWindow());
        QWidget* cancel = english.GetDlgItem(ui::IDCANCEL);
        ASSERT_NE(cancel, nullptr);
        EXPECT_FALSE(english.rect().intersects(cancel->geometry())) << "the English button lies outside the dialog";
    }
    // Must precede the construction and creation of the dialogs below, which take their template
    // from it.
    client::UILanguageIndex = client::eUILanguageJapanese;
    AnyProgressDialog japanese("文末判定", "文末判定中．．．", "%ld / %ld 文字", true);
    ASSERT_TRUE(japanese.CreateDialogWindow());
    EXPECT_EQ(japanese.GetDlgItem(ui::IDCANCEL), nullptr) << "the Japanese template has no button";
    EXPECT_EQ(japanese.GetDlgItemText(kProgressPrompt), "文末判定中．．．");
    AnyProgressDialog withCancel("文末判定", "文末判定中．．．", "%ld / %ld 文字");
    ASSERT_TRUE(withCancel.CreateDialogWindow());
    ASSERT_NE(withCancel.GetDlgItem(ui::IDCANCEL), nullptr);
    EXPECT_EQ(withCancel.GetDlgItemText(ui::IDCANCEL), "キャンセル");
}

// Naming the window does not disable it yet; CreateDialogWindow does. It is enabled again by
// DestroyDialogWindow or, in the second block, by the dialog's destructor alone, so an early exit
// from the work cannot leave it disabled.
TEST_F(ProgressDialog, AWindowToDisableStaysDisabledWhileTheDialogExists)
{
    QWidget window;
    {
        AnyProgressDialog dialog("Caption", "Prompt", "%ld / %ld");
        dialog.SetParentToDisable(&window);
        EXPECT_TRUE(window.isEnabled());
        ASSERT_TRUE(dialog.CreateDialogWindow());
        EXPECT_FALSE(window.isEnabled());
        dialog.DestroyDialogWindow();
        EXPECT_TRUE(window.isEnabled());
    }
    {
        AnyProgressDialog dialog("Caption", "Prompt", "%ld / %ld");
        dialog.SetParentToDisable(&window);
        ASSERT_TRUE(dialog.CreateDialogWindow());
        EXPECT_FALSE(window.isEnabled());
    }
    EXPECT_TRUE(window.isEnabled()) << "a dialog destroyed with its object enables the window";
    {
        AnyProgressDialog dialog("Caption", "Prompt", "%ld / %ld");
        ASSERT_TRUE(dialog.CreateDialogWindow());
        dialog.DestroyDialogWindow();
        EXPECT_TRUE(window.isEnabled()) << "without a window to disable none is touched";
    }
}

} // namespace
} // namespace editor
