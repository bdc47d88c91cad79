// The open dialog of the class library as a person types a name into it and presses Return.
#include "platform/ui/FileDialog.h"

#include "platform/base/test/TempFolder.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QDeadlineTimer>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Sends one key press and its release to `widget`, as the keyboard does.
void Press(QWidget& widget, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
}

// Waits for the dialog to list `folder`, clears its name field, types the path `name` into it a key at a
// time and presses Return; says whether a popup list showed on the way and what the field held.
void TypeAndReturn(QWidget& dialog, const std::filesystem::path& folder, const QString& name, bool& popupSeen,
                   QString& typed)
{
    auto* field = qobject_cast<QLineEdit*>(dialog.focusWidget());
    ASSERT_NE(field, nullptr) << "the name field does not take the keys";
    // The folder's files are listed first, so that names can be matched as they are typed.
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex listed = model->index(QString::fromStdString(folder.string()));
    // The dialog is the active window with its name field focused, as when a person types.
    dialog.activateWindow();
    const QDeadlineTimer deadline(30000);
    while ((model->rowCount(listed) < 2 || !field->hasFocus()) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(model->rowCount(listed), 2) << "the folder was never listed";
    ASSERT_TRUE(field->hasFocus()) << "the name field never took the focus";
    field->clear();
    for (const QChar letter : name) {
        Press(*field, 0, QString(letter));
        popupSeen = popupSeen || QApplication::activePopupWidget() != nullptr;
    }
    QApplication::processEvents();
    popupSeen = popupSeen || QApplication::activePopupWidget() != nullptr;
    typed = field->text();
    Press(*field, Qt::Key_Return, QStringLiteral("\r"));
}

TEST(FileDialogTest, ANameTypedIntoTheOpenDialogOfAListedFolderOpensNoListOverItAndReturnChoosesTheFile)
{
    TempFolder folder;
    WriteWholeFile(folder / "note.txt", "A lamp stood on the desk.\n");
    WriteWholeFile(folder / "notes.txt", "A pen lay beside it.\n");
    ui::FileDialog dialog(true, QString(), folder / "note.txt", ui::OFN_FILEMUSTEXIST, QStringLiteral("Text|*.txt||"));
    bool popupSeen = false;
    QString typed;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        TypeAndReturn(*modal, folder.Path(), QString::fromStdString((folder / "note.txt").string()), popupSeen, typed);
        // A dialog that the keys did not end is ended here, so that the test goes on.
        if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            open->reject();
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_FALSE(popupSeen) << "a list opened over the name field and took the keys";
    EXPECT_EQ(typed, QString::fromStdString((folder / "note.txt").string()));
    EXPECT_EQ(dialog.GetPathName(), folder / "note.txt");
}

} // namespace
