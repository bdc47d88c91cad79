// The rename dialog offscreen: the old name shown and selected, OK following the name check
// as the new name is typed, the refusal alert, and the export time of an imported style.
#include "styles/RenOptionStyleDlg.h"

#include "client/framework/test/AlertCapture.h"
#include "styles/ExportTime.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace styles {
namespace {

using client::testing::AlertCapture;
using client::testing::LanguageScope;

// Each test builds a name check over the fixture's style map, gives it to a rename dialog and
// drives the dialog's controls by their ids, without an event loop. Create comes first, because
// the controls are looked up in the created dialog. The alerts a refusal raises collect in the
// fixture, where the test counts them and reads their text.
class RenameDialog : public ::testing::Test {
protected:
    RenameDialog()
    {
        for (const char* name : {"", "Legal", "Manual"})
            styles.emplace(name, StyleEntry{name, {}});
    }

    static QLineEdit& NewName(RenOptionStyleDlg& dialog) { return *qobject_cast<QLineEdit*>(dialog.GetDlgItem(1006)); }
    static bool OkEnabled(RenOptionStyleDlg& dialog) { return dialog.GetDlgItem(1)->isEnabled(); }

    LanguageScope english{0};
    AlertCapture alerts;
    StyleMap styles;
};

TEST_F(RenameDialog, OpensWithTheOldNameSelectedAndOkDisabled)
{
    const StyleNameCheck check(styles, 0);
    RenOptionStyleDlg dialog(check, "Legal", 0);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename Translation Style"));
    EXPECT_EQ(dialog.GetDlgItemText(1004), QStringLiteral("Legal"));
    EXPECT_EQ(dialog.GetDlgItem(1005), nullptr) << "the plain rename shows no export time";
    EXPECT_EQ(NewName(dialog).text(), QStringLiteral("Legal"));
    EXPECT_EQ(NewName(dialog).selectedText(), QStringLiteral("Legal"));
    EXPECT_EQ(NewName(dialog).maxLength(), 32);
    // "Legal" is itself a key of the map, so the unchanged old name counts as taken.
    EXPECT_FALSE(OkEnabled(dialog));
}

TEST_F(RenameDialog, OkFollowsTheNameCheckAndARefusedNameIsReported)
{
    const StyleNameCheck check(styles, 0);
    RenOptionStyleDlg dialog(check, "Legal", 0);
    ASSERT_TRUE(dialog.Create());
    // "MANUAL" clashes with "Manual" because letter case is ignored. "default" is refused though
    // no key is spelled so. Hangul has no Shift-JIS bytes, the form in which NewName returns 契約
    // below.
    const std::pair<QString, bool> typed[] = {
        {"Law", true}, {"MANUAL", false}, {"default", false}, {"", false}, {"契約", true}, {"한국", false},
    };
    for (const auto& [text, accepted] : typed) {
        SCOPED_TRACE(text.toStdString());
        NewName(dialog).setText(text);
        EXPECT_EQ(OkEnabled(dialog), accepted);
    }
    NewName(dialog).setText(QStringLiteral("manual"));
    // Called directly, since the button is disabled for this name: OnOK has to refuse it by
    // itself, leaving the dialog open and NewName empty.
    dialog.OnOK();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 302);
    EXPECT_EQ(alerts.shown[0].text, u"This style is already exists.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.NewName().empty());

    NewName(dialog).setText(QStringLiteral("契約"));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), 1);
    // The Shift-JIS bytes: 8C 5F is 契 and 96 F1 is 約.
    EXPECT_EQ(dialog.NewName(), "\x8C\x5F\x96\xF1");
}

TEST_F(RenameDialog, AnImportedStyleShowsItsExportTimeInTheJapaneseInterfaceToo)
{
    LanguageScope japanese(1);
    const StyleNameCheck check(styles, 1);
    // 1 April 2005, 03:34:56 UTC, far enough from New Year that the year is 2005 in every time
    // zone.
    const std::time_t exported = 1112326496;
    RenOptionStyleDlg dialog(check, "Contracts", exported);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新しい翻訳スタイル名の入力"));
    EXPECT_EQ(dialog.GetDlgItemText(1005).toStdU16String(), FormatExportTime(exported));
    EXPECT_TRUE(dialog.GetDlgItemText(1005).startsWith(QStringLiteral("2005年")));
    EXPECT_TRUE(OkEnabled(dialog)) << "the imported name is not in use";
    // The Japanese counterpart of "default" above: refused though the map has no such key.
    NewName(dialog).setText(QStringLiteral("標準設定"));
    EXPECT_FALSE(OkEnabled(dialog));
    dialog.OnOK();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, u"指定された名前の翻訳スタイルは既に存在します。");
}

} // namespace
} // namespace styles
