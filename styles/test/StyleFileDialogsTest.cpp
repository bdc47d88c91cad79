// The export's and import's dialogs offscreen: the copy's progress dialog with its Abort
// button, which stops the copy, and the alert that names a failed copy's file and reason.
#include "styles/StyleFileDialogs.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/base/test/TempFolder.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace styles {
namespace {

using client::testing::AlertCapture;

// Provides one source file and an empty target. Alerts are captured in a list instead of being
// shown, so a test can count them and read their text.
class FileDialogs : public ::testing::Test {
protected:
    FileDialogs()
    {
        WriteWholeFile(source / "Legal.user", "legal");
    }

    AlertCapture alerts;
    TempFolder source;
    TempFolder target;
};

TEST_F(FileDialogs, TheProgressDialogIsTitledForItsCommandAndItsAbortButtonStopsTheCopy)
{
    struct Case {
        int language;
        bool forImport;
        QString title;
        QString button;
    };
    const Case cases[] = {
        {0, false, QStringLiteral("Export"), QStringLiteral("Abort")},
        {1, false, QStringLiteral("翻訳スタイルのエクスポート"), QStringLiteral("中止")},
        {0, true, QStringLiteral("Import"), QStringLiteral("Abort")},
        {1, true, QStringLiteral("翻訳スタイルのインポート"), QStringLiteral("中止")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        QString title;
        QString button;
        // Queued before the copy starts and run by the event loop while CopyFiles has its dialog
        // open. That is the only moment to reach the dialog, since CopyFiles does not return until
        // the copy has ended.
        QTimer::singleShot(0, [&] {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            // A failed ASSERT here leaves only the lambda. Title and button then stay empty and
            // nothing is aborted, so the checks after the copy fail as well.
            ASSERT_NE(progress, nullptr);
            EXPECT_EQ(progress->objectName(), QString(kStyleCopyProgressName));
            title = progress->windowTitle();
            auto* abort = progress->findChild<QPushButton*>();
            ASSERT_NE(abort, nullptr);
            // Copied out while the dialog is still open; the comparison happens after CopyFiles
            // has returned.
            button = abort->text();
            abort->click();
        });
        StyleFileDialogs dialogs(nullptr, c.language, c.forImport);
        const CopyOutcome outcome = dialogs.CopyFiles({{source / "Legal.user", target / "Legal.user"}});
        EXPECT_TRUE(outcome.aborted);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(button, c.button);
        EXPECT_FALSE(std::filesystem::exists(target / "Legal.user"));
        // An abort is the user's own choice, so unlike a failure it raises no alert.
        EXPECT_TRUE(alerts.shown.empty());
    }
}

TEST_F(FileDialogs, AFailedCopyIsReportedWithItsFileAndTheSystemsReason)
{
    for (int language : {0, 1}) {
        // Both languages share one capture, so it is emptied to let the count of 1 below refer to
        // this round only.
        alerts.shown.clear();
        StyleFileDialogs dialogs(nullptr, language, true);
        // Gone.user was never created, so the copy fails at its source.
        const CopyOutcome outcome = dialogs.CopyFiles({{source / "Gone.user", target / "Gone.user"}});
        EXPECT_FALSE(outcome.Succeeded());
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].templateId, 304);
        const std::u16string file = (source / "Gone.user").u16string();
        // The reason is a narrow string in the system's local encoding. It has to be decoded the
        // same way as in the alert, or a reason with non-ASCII text would not match.
        const std::u16string reason = QString::fromLocal8Bit(outcome.reason.c_str()).toStdU16String();
        // The languages order the parts differently: English puts its words before the file name,
        // Japanese puts the file name first.
        EXPECT_EQ(alerts.shown[0].text, language == 0 ? u"Cannot copy " + file + u": " + reason
                                                      : file + u" をコピーできません: " + reason);
    }
}

} // namespace
} // namespace styles
