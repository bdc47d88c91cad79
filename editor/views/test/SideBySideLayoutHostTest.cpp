// The side-by-side layout in a document window of the application: each pane is a view of
// the document while it exists, the pane with the focus is the frame's active view and takes
// the frame's commands, and switching layouts or closing windows leaves no pane behind among
// the document's views.
#include "editor/views/TADocView_Interlinear.h"
#include "editor/views/TADocView_SideBySide.h"
#include "editor/views/TADocView_SideBySide_TEView.h"
#include "editor/views/test/ViewHostFixture.h"

#include "editor/document/SentenceDatabase.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPaintEvent>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace editor {
namespace {

constexpr unsigned kSelectAll = 57642;

// Every test starts from DocumentInSideBySide and sends its commands through the host view with
// Run. WindowViews and CountPanes then compare the document's list of views with what the layout
// should have put there.
class SideBySideLayoutHostTest : public testing::ViewHostFixture {
protected:
    void SetUp() override
    {
        ViewHostFixture::SetUp();
        // The makers give each layout command a real layout to build. They are set after the base
        // SetUp and before a test runs its first layout command.
        SetLayoutMaker(kLayoutSideBySide, [] { return std::make_unique<TADocView_SideBySide>(); });
        SetLayoutMaker(kLayoutInterlinear, [] { return std::make_unique<TADocView_Interlinear>(); });
    }

    // Returns a document whose first view already shows the side-by-side layout. The check is an
    // EXPECT because a gtest ASSERT cannot be used in a function that returns a value; if the
    // switch fails, SideBySideOf throws later.
    TranslatorAssistantDoc& DocumentInSideBySide()
    {
        TranslatorAssistantDoc& document = NewDocument();
        document.database.AppendSentence({u"The boy reads.", u"Shounen ga yomu.", {}, {}});
        document.database.AppendSentence({u" He sleeps.", u" Kare wa neru.", {}, {}});
        EXPECT_TRUE(Run(FirstView(document), kLayoutSideBySide));
        return document;
    }

    // Fetches the layout anew on each call, because a layout command replaces the layout object
    // and a reference kept from before the switch would dangle. The throw ends the test with a
    // message instead of a null dereference.
    static TADocView_SideBySide& SideBySideOf(TranslatorAssistantView& view)
    {
        auto* layout = dynamic_cast<TADocView_SideBySide*>(view.GetLayout());
        if (layout == nullptr)
            throw std::logic_error("the view shows no side-by-side layout");
        return *layout;
    }

    // What the window of `view` adds to its document's views: the host, the layout's
    // window, then the source and the translation pane.
    static std::vector<ui::ViewBase*> WindowViews(TranslatorAssistantView& view)
    {
        // The order matters: tests compare this vector with document.Views() by ==, so a pane that
        // joined in another place fails as surely as a missing one.
        TADocView_SideBySide& layout = SideBySideOf(view);
        return {&view, layout.GetViewWindow(), layout.GetSourcePane(), layout.GetTranslationPane()};
    }

    // Counts across all windows of the document, and counts only panes of this layout: two
    // side-by-side windows give 4, while an interlinear window adds nothing.
    static std::size_t CountPanes(const TranslatorAssistantDoc& document)
    {
        const auto& views = document.Views();
        return static_cast<std::size_t>(std::count_if(views.begin(), views.end(), [](ui::ViewBase* view) {
            return dynamic_cast<TADocView_SideBySide::TEView*>(view) != nullptr;
        }));
    }

    static void FocusIn(QWidget& widget)
    {
        // Delivers the event straight to the widget and synchronously, so the result does not
        // depend on the desktop giving the test's window the real focus.
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(&widget, &focus);
    }
};

TEST_F(SideBySideLayoutHostTest, ThePanesJoinTheDocumentsViewsAndLeaveThemWhenTheLayoutGoes)
{
    TranslatorAssistantDoc& document = DocumentInSideBySide();
    TranslatorAssistantView& view = FirstView(document);
    ui::FrameWindow& frame = *view.GetParentFrame();
    EXPECT_EQ(document.Views(), WindowViews(view));
    EXPECT_EQ(frame.GetActiveView(), SideBySideOf(view).GetSourcePane()) << "the source pane is active on opening";
    for (ui::ViewBase* pane : {static_cast<ui::ViewBase*>(SideBySideOf(view).GetSourcePane()),
                               static_cast<ui::ViewBase*>(SideBySideOf(view).GetTranslationPane())}) {
        EXPECT_EQ(pane->GetDocument(), &document);
        EXPECT_EQ(pane->GetParentFrame(), &frame);
    }

    // The source pane is the active view when it is destroyed here, so the frame must be given
    // another one or it would keep a pointer to a dead pane.
    ASSERT_TRUE(Run(view, kLayoutInterlinear));
    EXPECT_EQ(CountPanes(document), 0u);
    EXPECT_EQ(document.Views().front(), &view);
    EXPECT_EQ(frame.GetActiveView(), view.GetLayout()->GetViewWindow())
        << "the active pane that went handed the role to the new layout";

    ASSERT_TRUE(Run(view, kLayoutSideBySide));
    EXPECT_EQ(document.Views(), WindowViews(view)) << "the interlinear panes went, the new panes came";
    EXPECT_EQ(frame.GetActiveView(), SideBySideOf(view).GetSourcePane());
}

TEST_F(SideBySideLayoutHostTest, ThePaneWithTheFocusIsTheFramesActiveViewAndCtrlTabMovesIt)
{
    TranslatorAssistantDoc& document = DocumentInSideBySide();
    TranslatorAssistantView& view = FirstView(document);
    TADocView_SideBySide& layout = SideBySideOf(view);
    ui::FrameWindow& frame = *view.GetParentFrame();

    // The source pane was active on opening, so focusing the translation pane is a real change.
    FocusIn(*layout.GetTranslationPane());
    EXPECT_EQ(frame.GetActiveView(), layout.GetTranslationPane());
    EXPECT_EQ(layout.GetActivePane(), layout.GetTranslationPane());
    EXPECT_EQ(frame.GetActiveDocument(), &document) << "the frame's context menu asks this";

    ASSERT_TRUE(Run(view, TADocView_SideBySide::kSwitchPaneCommand));
    EXPECT_EQ(frame.GetActiveView(), layout.GetSourcePane());
    EXPECT_EQ(layout.GetActivePane(), layout.GetSourcePane());

    // Activating the host hands the role through the layout's window to the active pane.
    FocusIn(*layout.GetTranslationPane());
    // The host itself must not stay active: the role ends at the pane that was active last, here
    // the translation pane and not the source pane that opening would choose.
    frame.SetActiveView(&view, true);
    EXPECT_EQ(frame.GetActiveView(), layout.GetTranslationPane());
}

TEST_F(SideBySideLayoutHostTest, AFrameCommandGoesToTheActivePaneAndOnToTheHost)
{
    TranslatorAssistantDoc& document = DocumentInSideBySide();
    TranslatorAssistantView& view = FirstView(document);
    TADocView_SideBySide& layout = SideBySideOf(view);
    auto& source = *layout.GetSourcePane();
    auto& translation = *layout.GetTranslationPane();
    // The carets stand at different places, 2 and 1, neither of them at 0, so a Select All that
    // reached the wrong pane or both panes shows up.
    source.SetSelection(2, 2);
    translation.SetSelection(1, 1);

    FocusIn(translation);
    ASSERT_TRUE(Run(view, kSelectAll));
    EXPECT_EQ(translation.GetSelectionStart(), 0u);
    EXPECT_EQ(translation.GetSelectionEnd(), translation.GetTextStore()->GetLength());
    EXPECT_EQ(source.GetSelectionStart(), 2u) << "the passive pane kept its caret";
    EXPECT_EQ(source.GetSelectionEnd(), 2u);

    FocusIn(source);
    ASSERT_TRUE(Run(view, kSelectAll));
    EXPECT_EQ(source.GetSelectionEnd(), source.GetTextStore()->GetLength());

    // A command of the host (a layout command) reaches it through the pane and the layout.
    ASSERT_TRUE(Run(view, kLayoutInterlinear));
    EXPECT_EQ(view.GetLayoutKind(), kLayoutInterlinear);
}

TEST_F(SideBySideLayoutHostTest, TheDocumentsUpdatesRedrawThePanes)
{
    TranslatorAssistantDoc& document = DocumentInSideBySide();
    TADocView_SideBySide& layout = SideBySideOf(FirstView(document));
    // Lets the paints still pending from opening happen before the counter is installed; otherwise
    // they would be counted as an answer to the update.
    QCoreApplication::processEvents();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            // False passes the event on, so the pane still paints normally while being counted.
            return false;
        }
    } counter;
    layout.GetTranslationPane()->viewport()->installEventFilter(&counter);
    document.UpdateAllViews(layout.GetSourcePane());
    QCoreApplication::processEvents();
    // Qt may merge or split repaints, so only the lower bound is fixed.
    EXPECT_GE(counter.paints, 1);
}

TEST_F(SideBySideLayoutHostTest, ClosingAWindowTakesItsPanesOutOfTheDocumentWhichStaysWhileAnotherShowsIt)
{
    TranslatorAssistantDoc& document = DocumentInSideBySide();
    OpenWindowWithLayout(document, "SideBySide");
    ASSERT_EQ(HostViews(document).size(), 2u);
    TranslatorAssistantView& first = *HostViews(document).at(0);
    TranslatorAssistantView& second = *HostViews(document).at(1);
    EXPECT_EQ(CountPanes(document), 4u);
    // Taken before the close, so the later comparison demands the same view objects in the same
    // order, not just the right number of them.
    const std::vector<ui::ViewBase*> kept = WindowViews(first);

    // The document has nothing to save, so closing its last window asks nothing.
    document.SetModifiedFlag(false);
    std::vector<QString> asked;
    // Records any question and answers it at once, so a box that should not appear fails the last
    // check instead of waiting for a user.
    const ui::MessageBoxHook saved = ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& request) {
        asked.push_back(request.text);
        return ui::IDNO;
    });
    second.GetParentFrame()->close();
    // Objects given to deleteLater() go only when this event is delivered, and no event loop is
    // running here. The null receiver delivers it for all objects, so the closed window's views
    // are gone before the list is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(document.Views(), kept) << "only the closed window's views left";
    ASSERT_EQ(docTemplate->Documents().size(), 1u) << "the document stays while a window shows it";

    // Cleared again so that the last close, the one that takes the document with it, also finds
    // nothing to save.
    document.SetModifiedFlag(false);
    first.GetParentFrame()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(docTemplate->Documents().empty()) << "the last window closed the document";
    // The hook refers to the local vector, so the previous one is put back before that vector goes
    // out of scope.
    ui::SetMessageBoxHook(saved);
    EXPECT_TRUE(asked.empty()) << "closing asked " << (asked.empty() ? std::string() : asked.front().toStdString());
}

} // namespace
} // namespace editor
