/*
 * Tests the editing commands of the view: paste, copy, cut, clear, typing and setting the whole
 * text, and also its line and scrolling queries. The commands run on a small view over a shared
 * text store and undo handler, and the tests check the store, the name of the undo step and the
 * application's clipboard. Refused commands are expected to leave the text alone and to raise the
 * view's count of bad input.
 */
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/Marker.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/FlavorPackage.h"
#include "platform/textkit/view/test/ViewTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace textkit {
namespace {

// A view that can refuse its copy step.
class EditView : public test::TestView {
public:
    // The size is fixed at 200 by 100 so that short texts already wrap and 50 lines don't fit the
    // window.
    EditView(TextStore& store, MultiLevelUndoCommandHandler& undo) : TestView(store, &undo, {200, 100}) {}

    bool copyAllowed = true;
    QString clipboardAtCopyStep;

protected:
    bool CopyStep() override
    {
        // Keeping what the clipboard holds at this moment lets a test prove that the step runs
        // before the new text is put there.
        clipboardAtCopyStep = QApplication::clipboard()->text();
        return copyAllowed;
    }
};

class EditSurface : public ::testing::Test {
protected:
    // The clipboard belongs to the whole application, so text left by an earlier test would still
    // be there.
    EditSurface() { QApplication::clipboard()->clear(); }

    TextStore store;
    MultiLevelUndoCommandHandler undo{store, 10, 100};
    EditView view{store, undo};
};

TEST_F(EditSurface, JapaneseTextWithCrLfIsPastedWithLfAndCopiedBack)
{
    QApplication::clipboard()->setText(QString::fromStdU16String(u"日本語\r\nテキスト\r終わり"));
    ASSERT_TRUE(view.CanPaste());
    view.Paste();
    // CR LF becomes one line feed, and so does a lone CR.
    EXPECT_EQ(store.GetText(), u"日本語\nテキスト\n終わり");
    EXPECT_EQ(undo.GetUndoCommandName(), u"Paste");
    // Position 8 is the end of the second line: 3 characters, the line feed and 4 more.
    view.SetSelection(0, 8);
    view.Copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdU16String(), u"日本語\nテキスト");
}

TEST_F(EditSurface, AnInstalledInternalizerSeesTheRawBytes)
{
    struct Raw : FlavorPackageInternalizer {
        // Returning a fixed text shows that the view inserts what the internalizer gives and does
        // not read the package itself.
        std::optional<std::u16string> InternalizeText(const QMimeData& package) override
        {
            bytes = package.data(QStringLiteral("text/plain"));
            return u"taken";
        }
        QByteArray bytes;
    };
    // The test keeps its own shared pointer so that it can read the recorded bytes after the
    // paste.
    auto raw = std::make_shared<Raw>();
    view.SetInternalizer(raw);
    // The clipboard takes ownership of the package in setMimeData(), so it isn't deleted here.
    auto* package = new QMimeData;
    package->setData(QStringLiteral("text/plain"), QByteArray("\xFF\xFE" "a\0", 4));
    QApplication::clipboard()->setMimeData(package);
    view.Paste();
    EXPECT_EQ(raw->bytes, QByteArray("\xFF\xFE" "a\0", 4));
    EXPECT_EQ(store.GetText(), u"taken");
}

TEST_F(EditSurface, ReadOnlyAndDisabledViewsTakeNoEditButCopy)
{
    store.Replace(0, 0, u"fixed text");
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    for (const bool disable : {false, true}) {
        SCOPED_TRACE(disable);
        // Each pass tests one state alone: first read-only but enabled, then writable but
        // disabled.
        view.SetReadOnly(!disable);
        view.setEnabled(!disable);
        view.badInput = 0;
        view.SetSelection(0, 5);
        EXPECT_FALSE(view.CanPaste());
        EXPECT_FALSE(view.CanCut());
        view.Paste();
        view.Cut();
        view.Clear();
        view.OnTypedNormalCharacter(u"x", false, false, false);
        EXPECT_EQ(store.GetText(), u"fixed text");
        // Paste, cut, clear and the typed character count once each.
        EXPECT_EQ(view.badInput, 4);
        EXPECT_TRUE(view.CanCopy());
        view.Copy();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("fixed"));
        // The copy has just replaced this text; the next pass needs it back, so that its refused
        // paste has something to paste.
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
    }
}

TEST_F(EditSurface, TheCopyStepRunsBeforeTheClipboardChangesAndCanRefuse)
{
    store.Replace(0, 0, u"one two");
    QApplication::clipboard()->setText(QStringLiteral("before"));
    view.SetSelection(0, 3);
    view.Copy();
    EXPECT_EQ(view.clipboardAtCopyStep, QStringLiteral("before"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one"));

    view.copyAllowed = false;
    view.SetSelection(4, 7);
    // A cut goes through the copy step too. When the step refuses, nothing may be deleted, or the
    // text would be lost without being on the clipboard.
    view.Cut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one"));
    EXPECT_EQ(store.GetText(), u"one two");
    EXPECT_EQ(view.badInput, 1);
}

TEST_F(EditSurface, SmartCutTakesTheSpaceAndCanBeSwitchedOff)
{
    store.Replace(0, 0, u"one two three");
    view.SetSelection(4, 7);
    view.Cut();
    // One of the two spaces around the word goes with it, so no double space stays behind.
    EXPECT_EQ(store.GetText(), u"one three");
    EXPECT_EQ(undo.GetUndoCommandName(), u"Cut");
    view.SetSelection(3, 3);
    view.Paste();
    // The paste after "one" puts back the missing space in front of the word.
    EXPECT_EQ(store.GetText(), u"one two three");
    view.SetSmartCutAndPaste(false);
    view.SetSelection(4, 7);
    view.Clear();
    // With smart editing off, only the three selected characters go and both spaces stay.
    EXPECT_EQ(store.GetText(), u"one  three");
    EXPECT_EQ(undo.GetUndoCommandName(), u"Clear");
}

TEST_F(EditSurface, SetTextIsOneUpdateAndARefusedOneKeepsTextAndHistory)
{
    QSignalSpy changed(&view, &WordWrappedTextInteractor::textChanged);
    QTest::keyClicks(&view, "typed");
    // Typing has sent signals of its own, which must not be counted with those of SetText().
    changed.clear();
    view.SetText(u"set whole");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view.GetText(), u"set whole");
    EXPECT_FALSE(undo.CanUndo());

    // This gives the history a step that the refused SetText() could lose. The character lands in
    // front, as the caret is at 0 after SetText().
    QTest::keyClicks(&view, "x");
    // The marker is made only now, because it makes changes to the store throw and would refuse
    // the typing above as well.
    const test::RefusingMarker refusing(store, 0, 0);
    EXPECT_THROW(view.SetText(u"other"), std::runtime_error);
    EXPECT_EQ(view.GetText(), u"xset whole");
    EXPECT_TRUE(undo.CanUndo());
}

TEST_F(EditSurface, LinesAreTheWrappedRows)
{
    store.Replace(0, 0, u"alpha beta gamma delta epsilon zeta\nshort");
    const std::size_t lines = view.GetLineCount();
    // Without wrapping there would be exactly two lines, one for each paragraph.
    EXPECT_GT(lines, 2u);
    EXPECT_EQ(view.GetLineOfPosition(0), 0u);
    EXPECT_EQ(view.GetLineOfPosition(store.GetLength()), lines - 1);
    // The first paragraph has 35 characters and its line feed is at 35, so "short" starts at 36.
    EXPECT_EQ(view.GetStartOfLine(lines - 1), 36u);
    for (std::size_t line = 0; line < lines; ++line) {
        // The start of a row counts as part of that row, not as the end of the one before.
        EXPECT_EQ(view.GetLineOfPosition(view.GetStartOfLine(line)), line);
    }
}

TEST_F(EditSurface, ScrollToSelectionBringsTheCaretIntoTheWindow)
{
    std::u16string lines;
    for (int i = 0; i < 50; ++i) {
        lines += u"line\n";
    }
    store.Replace(0, 0, lines);
    // Each line takes 5 positions, so 200 is the start of the row with index 40.
    view.SetSelection(200, 200);
    view.ScrollToSelection();
    const std::size_t top = view.GetTopRowPosition();
    EXPECT_LE(top, 200u);
    // The window covers 5 positions for each of its rows, so this says that the caret's row comes
    // before the window's end.
    EXPECT_GT(top + 5 * view.GetRowsInWindow(), 200u);
    view.SetSelection(10, 10);
    view.ScrollToSelection();
    // Position 10 starts the third row. The caret now lies above the window, and scrolling up
    // stops as soon as its row is the top one.
    EXPECT_EQ(view.GetTopRowPosition(), 10u);
}

} // namespace
} // namespace textkit
