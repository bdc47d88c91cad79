/*
 * Tests what dragging and dropping does to the text, the selection, the undo history and the count
 * of bad input. The fixture sends Qt drag and drop events to the viewport of a view that shares
 * one text store with an undo handler, and the tests then read the results from those three
 * objects. File drops write their files into a temporary folder first. The reader of dropped files
 * is also tested by itself, for its choice of encoding and its size limit.
 */
#include "platform/textkit/view/DroppedFile.h"
#include "platform/textkit/view/FlavorPackage.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"
#include "platform/textkit/view/test/ViewTestSupport.h"

#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace textkit {
namespace {

// A view whose drop-acceptance hook can say no.
class DropView : public test::TestView {
public:
    DropView(TextStore& store, MultiLevelUndoCommandHandler& undo) : TestView(store, &undo) {}

    bool acceptsDrops = true;

protected:
    bool AcceptDrop(const QMimeData& package) override
    {
        // The flag can only narrow what is accepted: when it is true, the base class still
        // decides.
        return acceptsDrops && WordWrappedTextInteractor::AcceptDrop(package);
    }
};

class DragAndDrop : public ::testing::Test {
protected:
    // Sends a drag entering at the position and, when it is accepted, the drop.
    bool Drop(const QMimeData& package, std::size_t position, Qt::DropAction action)
    {
        // The point lies on the left edge of the character and at mid-height of its row, so that
        // it stands for this position and not for a neighbouring one or another row.
        const QRectF at = view.GetCharacterRect(position);
        const QPointF point(at.left(), at.center().y());
        QDragEnterEvent enter(point.toPoint(), action, &package, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &enter);
        QDropEvent drop(point, action, &package, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &drop);
        // This tells only whether the enter event was accepted; a test that cares about the text
        // has to look at the store.
        return enter.isAccepted();
    }

    // The undo handler and the view are built on the store, so it is declared first and destroyed
    // last.
    TextStore store;
    MultiLevelUndoCommandHandler undo{store, 10, 100};
    DropView view{store, undo};
};

TEST_F(DragAndDrop, AMoveWithinTheViewUndoesInOneStepNamedDragAndDrop)
{
    // Text put straight into the store leaves nothing to undo, which is why CanUndo() can be false
    // after the single undo below.
    store.Replace(0, 0, u"one two three");
    view.SetSelection(4, 7);
    const auto package = view.MakeDragPackage();
    // Position 13 is the end of the text. Taking out "two" also takes one space, and putting it in
    // adds one before it, so the length stays 13.
    EXPECT_TRUE(Drop(*package, 13, Qt::MoveAction));
    EXPECT_EQ(store.GetText(), u"one three two");
    // The added space at 9 belongs to the selection; the word itself starts at 10.
    EXPECT_EQ(view.GetSelectionStart(), 9u);
    EXPECT_EQ(undo.GetUndoCommandName(), u"Drag and Drop");
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"one two three");
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(DragAndDrop, DroppingOntoTheDraggedTextChangesNothing)
{
    store.Replace(0, 0, u"one two three");
    view.SetSelection(4, 7);
    // Position 5 lies inside the dragged range from 4 to 7.
    Drop(*view.MakeDragPackage(), 5, Qt::MoveAction);
    EXPECT_EQ(store.GetText(), u"one two three");
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(DragAndDrop, TextFromElsewhereIsDroppedWithItsLineEndsMadeLf)
{
    store.Replace(0, 0, u"start end");
    QMimeData package;
    package.setText(QString::fromStdU16String(u"日本\r\n語 "));
    // With smart spacing off, the package's own trailing space is the only one that can come
    // before "end".
    view.SetSmartCutAndPaste(false);
    Drop(package, 6, Qt::CopyAction);
    EXPECT_EQ(store.GetText(), u"start 日本\n語 end");
    EXPECT_EQ(undo.GetUndoCommandName(), u"Drop");
}

TEST_F(DragAndDrop, ReadOnlyViewsAndTheAcceptanceHookRefuseDrops)
{
    store.Replace(0, 0, u"fixed");
    QMimeData package;
    package.setText(QStringLiteral("dropped"));
    view.SetReadOnly(true);
    // The hook still says yes here, so the refusal comes from the read-only state alone. Below,
    // the view is writable and only the hook refuses.
    EXPECT_FALSE(Drop(package, 2, Qt::CopyAction));
    view.SetReadOnly(false);
    view.acceptsDrops = false;
    EXPECT_FALSE(Drop(package, 2, Qt::CopyAction));
    EXPECT_EQ(store.GetText(), u"fixed");
}

class TempFolder {
public:
    // The process id keeps test programs running side by side out of each other's folder. Two
    // objects alive in one process would share it, and the first to go would delete the files of
    // both.
    TempFolder() : path_(std::filesystem::temp_directory_path() / ("textkit-drop-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const
    {
        // The name may contain subfolders, which have to exist before the stream can create the
        // file.
        std::filesystem::create_directories((path_ / name).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are written
        // before the path is handed back.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
        return path_ / name;
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct FileCase {
    const char* what;
    std::string bytes;
    std::u16string text;
};

// A string with a zero byte inside needs its explicit length, because construction from the bare
// literal would stop at that byte.
const FileCase kFiles[] = {
    {"UTF-8 with its mark", "\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC", u"日本"},
    {"UTF-16 little-endian with its mark", std::string("\xFF\xFE\xE5\x65\x2C\x67", 6), u"日本"},
    {"UTF-16 big-endian with its mark", std::string("\xFE\xFF\x65\xE5\x67\x2C", 6), u"日本"},
    {"the view's code page", "\x93\xFA\x96\x7B", u"日本"},
    {"an invalid byte becomes a replacement", "a\x81", u"a\u30FB"},
    {"an odd UTF-16 byte", std::string("\xFF\xFE\x41\x00\x42", 5), u"A\uFFFD"},
};

TEST(DroppedFile, IsReadByItsByteOrderMarkElseInTheCodePage)
{
    const TempFolder folder;
    for (const auto& c : kFiles) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file. The last argument, 932, is the code page for files
        // without a mark.
        EXPECT_EQ(ReadDroppedFile(folder.Write("file.txt", c.bytes), 1000, 932), c.text);
    }
    EXPECT_EQ(ReadDroppedFile(folder.Path() / "missing.txt", 1000, 932), std::nullopt);
    // One byte over the limit of 1000 gives no text at all, not the first 1000 bytes.
    EXPECT_EQ(ReadDroppedFile(folder.Write("big.txt", std::string(1001, 'x')), 1000, 932), std::nullopt);
}

TEST_F(DragAndDrop, AnInternalizerThatRefusesFilesLeavesTheTextAlone)
{
    struct TextOnly : FlavorPackageInternalizer {
        // QMimeData also reports text for a package that holds only URLs, so hasText() alone would
        // let files through.
        bool CanInternalize(const QMimeData& package) const override { return !package.hasUrls() && package.hasText(); }
    };
    view.SetInternalizer(std::make_shared<TextOnly>());
    const TempFolder folder;
    QMimeData package;
    package.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.Write("a.txt", "text").native()))});
    EXPECT_FALSE(Drop(package, 0, Qt::CopyAction));
    EXPECT_EQ(store.GetText(), u"");
}

TEST_F(DragAndDrop, ADroppedFileIsInsertedAndAnUnreadableOneIsBadInput)
{
    const TempFolder folder;
    // A path longer than 261 characters is read whole.
    const std::string deep = std::string(120, 'd') + "/" + std::string(120, 'e') + "/" + std::string(40, 'f') + ".txt";
    // The name alone has 286 characters (120 + 1 + 120 + 1 + 44), whatever the temporary folder is
    // called. It is split over folders because file systems commonly cap a single name at 255.
    const auto path = folder.Write(deep, "\xEF\xBB\xBFline one\r\nline two");
    ASSERT_GT(path.native().size(), 261u);
    store.Replace(0, 0, u"[]");
    QMimeData package;
    package.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.native()))});
    view.SetSmartCutAndPaste(false);
    Drop(package, 1, Qt::CopyAction);
    EXPECT_EQ(store.GetText(), u"[line one\nline two]");

    // With 4 in place of the default, the file that was just inserted is now too big.
    view.SetInternalizer(std::make_shared<FlavorPackageInternalizer>(932, 4));
    Drop(package, 0, Qt::CopyAction);
    QMimeData missing;
    missing.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder.Path() / "gone.txt").native()))});
    Drop(missing, 0, Qt::CopyAction);
    EXPECT_EQ(store.GetText(), u"[line one\nline two]");
    // One count is for the file over the limit and one for the missing file; the successful drop
    // added none.
    EXPECT_EQ(view.badInput, 2);
}

} // namespace
} // namespace textkit
