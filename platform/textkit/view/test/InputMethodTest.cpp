/*
 * Tests how the view works with an input method. Compositions and commits are sent to the view as
 * Qt input method events, and the tests check that a composition is only drawn while a commit
 * becomes an undoable typing step. They also check when the input method is enabled and where the
 * view reports its caret.
 */
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/Marker.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/EventGuard.h"
#include "platform/textkit/view/test/ViewTestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace textkit {
namespace {

class InputMethod : public ::testing::Test {
protected:
    InputMethod()
    {
        view.SetDefaultFont(test::TestFont(u"IPAGothic", 16));
        view.SpecifyTextStore(&store);
        view.SetCommandHandler(&undo);
        view.resize(300, 80);
        view.show();
    }

    // An empty composition ends the one on show. With a commit text as well, the event replaces
    // the composition by that text.
    void Compose(const QString& composition, const QString& commit = {})
    {
        QInputMethodEvent event(composition, {});
        event.setCommitString(commit);
        QCoreApplication::sendEvent(&view, &event);
    }

    TextStore store;
    MultiLevelUndoCommandHandler undo{store, 10, 100};
    WordWrappedTextInteractor view;
};

TEST_F(InputMethod, ACompositionIsShownButNeverReachesTheStoreOrTheHistory)
{
    // The composition leaves no trace in the store, so grabbed images are the only way to see that
    // it is shown and later removed.
    const QImage before = view.grab().toImage();
    QSignalSpy changed(&view, &WordWrappedTextInteractor::textChanged);
    Compose(QStringLiteral("にほ"));
    EXPECT_EQ(store.GetText(), u"");
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_NE(view.grab().toImage(), before);
    Compose(QString());
    EXPECT_EQ(view.grab().toImage(), before);
}

TEST_F(InputMethod, ACommitIsATypingStep)
{
    Compose(QStringLiteral("にほん"));
    Compose(QString(), QStringLiteral("日本"));
    Compose(QString(), QStringLiteral("語"));
    EXPECT_EQ(store.GetText(), u"日本語");
    EXPECT_EQ(undo.GetUndoCommandName(), u"Typing");
    EXPECT_EQ(view.GetSelectionStart(), 3u);
    // The two commits were joined into one step, so a single undo removes all three characters.
    undo.DoUndo();
    EXPECT_EQ(store.GetText(), u"");
}

TEST_F(InputMethod, ARefusedCommitLeavesTheText)
{
    const test::RefusingMarker refusing(store, 0, 1);
    int guarded = 0;
    // The exception is thrown inside event handling, where it can't reach the test as it would
    // from a direct call; the guard is told instead.
    SetExceptionGuard([&guarded](std::exception_ptr) { ++guarded; });
    Compose(QString(), QStringLiteral("日本"));
    // The guard refers to a local variable and has to be removed before that goes out of scope.
    SetExceptionGuard(nullptr);
    EXPECT_EQ(guarded, 1);
    EXPECT_EQ(store.GetText(), u"");
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(InputMethod, TheSwitchOpensClosesOrLeavesTheInputMethod)
{
    view.SetImeMode(WordWrappedTextInteractor::ImeMode::Open);
    EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(view.inputMethodHints(), Qt::ImhNone);
    view.SetImeMode(WordWrappedTextInteractor::ImeMode::Close);
    EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled));
    // Closing does not disable the input method; it only hints that Latin letters are preferred.
    EXPECT_EQ(view.inputMethodHints(), Qt::ImhPreferLatin);
    view.SetReadOnly(true);
    EXPECT_FALSE(view.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(view.inputMethodQuery(Qt::ImEnabled).toBool());
    // The event is sent although the input method is off, to show that a commit arriving anyway is
    // ignored.
    Compose(QString(), QStringLiteral("x"));
    EXPECT_EQ(store.GetText(), u"");
    view.SetReadOnly(false);
    view.setEnabled(false);
    EXPECT_FALSE(view.testAttribute(Qt::WA_InputMethodEnabled));
    // The attribute comes back by itself, without another call to SetImeMode().
    view.setEnabled(true);
    EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(InputMethod, TheCandidateWindowGoesToTheCaret)
{
    store.Replace(0, 0, u"日本語");
    view.SetSelection(0, 0);
    const QRect start = view.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    view.SetSelection(3, 3);
    const QRect end = view.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Three characters lie between the two carets, so the rectangle has to move clearly to the
    // right and, being on the same row, not at all downwards.
    EXPECT_GT(end.left(), start.left() + 30);
    EXPECT_GT(end.height(), 10);
    EXPECT_EQ(end.top(), start.top());
}

} // namespace
} // namespace textkit
