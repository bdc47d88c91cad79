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
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

// Sends one key press and its release to `widget`, as the keyboard does.
void Press(QWidget& widget, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
}

// Waits for the dialog to list the `entries` of `folder`, clears its name field, types the path `name`
// into it a key at a time and presses Return; says whether a popup list showed on the way and what
// the field held.
void TypeAndReturn(QWidget& dialog, const std::filesystem::path& folder, const QString& name, bool& popupSeen,
                   QString& typed, int entries = 2)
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
    while ((model->rowCount(listed) < entries || !field->hasFocus()) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(model->rowCount(listed), entries) << "the folder was never listed";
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

// A name typed into the Open or Save dialog is a path from the folder it shows, whatever its
// form; a name of no file to open is reported by name and leaves the dialog open, nothing chosen.
TEST(FileDialogTest, ANameTypedIntoTheOpenOrSaveDialogIsResolvedAgainstTheFolderItShows)
{
    TempFolder root;
    WriteWholeFile(root / "lamp.txt", "A lamp stood on the desk.\n");
    WriteWholeFile(root / "note.txt", "A note lay under it.\n");
    std::filesystem::create_directories(root / "sub");
    WriteWholeFile(root / "sub" / "pen.txt", "A pen lay beside it.\n");
    std::filesystem::create_directories(root / "inner");
    WriteWholeFile(root / "inner" / "cup.txt", "A cup stood by the pen.\n");
    // The dialog opens on the folder of the file it proposes; the Open dialog has no default
    // extension, the Save dialog gives a name without one its own.
    const struct {
        const char* what;
        bool open;
        std::filesystem::path proposed;
        int entries;
        QString typed;
        std::optional<std::filesystem::path> chosen;
    } cases[] = {
        {"a bare name", true, root / "lamp.txt", 4, QStringLiteral("note.txt"), root / "note.txt"},
        {"a name in a sub-folder", true, root / "lamp.txt", 4, QStringLiteral("sub/pen.txt"), root / "sub" / "pen.txt"},
        {"a name through the folder above", true, root / "inner" / "cup.txt", 1, QStringLiteral("../note.txt"),
         root / "note.txt"},
        {"a whole path", true, root / "inner" / "cup.txt", 1, QString::fromStdString((root / "sub" / "pen.txt").string()),
         root / "sub" / "pen.txt"},
        {"a whole path through a folder above", true, root / "sub" / "pen.txt", 1,
         QString::fromStdString((root / "inner" / ".." / "lamp.txt").string()), root / "lamp.txt"},
        {"a name of no file", true, root / "inner" / "cup.txt", 1, QStringLiteral("missing.txt"), std::nullopt},
        {"a bare name to save", false, root / "inner" / "cup.txt", 1, QStringLiteral("kept"),
         root / "inner" / "kept.txt"},
        {"a name to save through the folder above", false, root / "inner" / "cup.txt", 1, QStringLiteral("../kept"),
         root / "kept.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::FileDialog dialog(c.open, c.open ? QString() : QStringLiteral("txt"), c.proposed,
                              c.open ? ui::OFN_FILEMUSTEXIST : 0, QStringLiteral("Text|*.txt||"));
        bool popupSeen = false;
        QString typed;
        QString message;
        bool stayedOpen = false;
        // Ends a message the dialog shows, noting its text; a dialog the keys left open is ended after it.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->reject();
            }
        });
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            answer.start(10);
            TypeAndReturn(*modal, c.proposed.parent_path(), c.typed, popupSeen, typed, c.entries);
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                stayedOpen = true;
                open->reject();
            }
        });
        const int result = dialog.DoModal();
        answer.stop();
        EXPECT_FALSE(popupSeen);
        EXPECT_EQ(typed, c.typed);
        EXPECT_EQ(result, c.chosen ? ui::IDOK : ui::IDCANCEL);
        EXPECT_EQ(stayedOpen, !c.chosen);
        if (c.chosen) {
            EXPECT_EQ(dialog.GetPathName(), *c.chosen);
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        } else {
            EXPECT_TRUE(message.contains(c.typed)) << "the message is: " << message.toStdString();
        }
    }
}

} // namespace
