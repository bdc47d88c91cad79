// The dialog that asks for a user-data file's name: its caption, limit and OK button, the
// owner's adjustments as the name is typed, and the name OK takes.
#include "client/engine/widgets/XQInputFileNameDialog.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::LanguageScope;

// Upper-cases the names of user dictionaries and turns every blank into "_".
class AdjustingOwner : public XQInputFileNameDialog::Owner {
public:
    // Notes the kinds before testing them, so that a call that changes nothing is counted too. The
    // test is for equality with 2, so a dialog of kinds 4 gets false and an untouched name.
    bool AdjustNewFileName(DWORD kinds, std::u16string& name) override
    {
        kindsAsked.push_back(kinds);
        if (kinds != 2)
            return false;
        bool changed = false;
        for (char16_t& c : name) {
            if (c >= u'a' && c <= u'z') {
                // Small ASCII letters lie 32 above their capitals: "m" is 109 and becomes 77, "M".
                c = static_cast<char16_t>(c - 32);
                changed = true;
            }
        }
        // True tells the caller that `name` was rewritten; a name already in capitals gives false.
        return changed;
    }
    bool AdjustFileName(std::u16string& name) override
    {
        ++generalAsked;
        bool changed = false;
        for (char16_t& c : name) {
            if (c == u' ') {
                c = u'_';
                changed = true;
            }
        }
        return changed;
    }

    std::vector<DWORD> kindsAsked;
    int generalAsked = 0;
};

// The cast gives null when control 1150 is of another type than a line edit.
QLineEdit* NameField(XQInputFileNameDialog& dialog)
{
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(1150));
}

TEST(FileNameDialog, OkTakesATypedNameOnly)
{
    XQInputFileNameDialog::Owner plain;
    XQInputFileNameDialog dialog(plain, u"User Dictionaries", 8, 2);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("User Dictionaries"));
    QLineEdit* field = NameField(dialog);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->maxLength(), 8);
    QWidget* ok = dialog.GetDlgItem(ui::IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());
    // Called directly, because a click on the disabled button would not get as far as OnOK.
    dialog.OnOK();
    EXPECT_TRUE(dialog.isVisible()) << "an empty name closes nothing";

    // Thirteen characters are typed; the limit of 8 drops the last five, "s2005".
    QTest::keyClicks(field, QStringLiteral("Contracts2005"));
    EXPECT_EQ(field->text(), QStringLiteral("Contract")) << "the field takes the limit";
    EXPECT_TRUE(ok->isEnabled());
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("Contrac"));
    // Unlike the direct call above, this goes through the button, which reacts only because it is
    // enabled by now.
    qobject_cast<QPushButton*>(ok)->click();
    EXPECT_EQ(dialog.result(), ui::IDOK);
    EXPECT_EQ(dialog.FileName(), u"Contrac");
}

TEST(FileNameDialog, TheOwnerAdjustsTheNameForTheKindsAndThenInGeneral)
{
    AdjustingOwner owner;
    XQInputFileNameDialog dialog(owner, u"", -1, 2);
    ASSERT_TRUE(dialog.Create());
    QLineEdit* field = NameField(dialog);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->maxLength(), 32767) << "no limit";
    // The counts restart here so that they cover the keystrokes alone, whatever was asked while
    // the dialog was being created.
    owner.kindsAsked.clear();
    owner.generalAsked = 0;
    QTest::keyClicks(field, QStringLiteral("my law"));
    EXPECT_EQ(field->text(), QStringLiteral("MY_LAW"));
    // Six keystrokes ask six times, each time with kinds 2. The round brackets make six elements
    // of value 2; braces would make a vector of the two numbers 6 and 2.
    EXPECT_EQ(owner.kindsAsked, std::vector<DWORD>(6, 2));
    EXPECT_EQ(owner.generalAsked, 6);
    dialog.OnOK();
    EXPECT_EQ(dialog.FileName(), u"MY_LAW");

    AdjustingOwner other;
    // With kinds 4 the first method returns false and the letters stay small, yet the general one
    // still runs and turns the blank into "_".
    XQInputFileNameDialog memories(other, u"TMA", -1, 4);
    ASSERT_TRUE(memories.Create());
    QTest::keyClicks(NameField(memories), QStringLiteral("my law"));
    EXPECT_EQ(NameField(memories)->text(), QStringLiteral("my_law"));
}

TEST(FileNameDialog, WithoutACaptionTheTemplatesShowsInTheInterfaceLanguage)
{
    XQInputFileNameDialog::Owner plain;
    {
        // The inner block ends the Japanese scope before the English one begins, so the two never
        // overlap.
        LanguageScope japanese(1);
        XQInputFileNameDialog dialog(plain, u"", -1, 2);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ファイル名"));
        EXPECT_EQ(dialog.GetDlgItemText(2), QStringLiteral("キャンセル"));
    }
    LanguageScope english(0);
    XQInputFileNameDialog dialog(plain, u"", -1, 2);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("File Name"));
    dialog.OnCancel();
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(dialog.FileName(), u"");
}

} // namespace
} // namespace client
