// A view standing on a widget class of its own (here a text editor): it joins its document's
// views, becomes its frame's active view when it takes the focus, takes the frame's commands
// before its document while it is, and leaves the document and the frame when it goes.
#include "platform/ui/CommandTarget.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewBase.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Both the editor view and the document handle the pane command, so the order of routing shows in
// what ran; the document command has a handler in the document alone.
constexpr unsigned kPaneCommand = 41001;
constexpr unsigned kDocumentCommand = 41002;

class EditorView : public ui::ViewOn<QPlainTextEdit> {
public:
    // The handler keeps a reference to `ran`, so that vector must outlive the view.
    explicit EditorView(QWidget* parent, std::vector<std::string>& ran) : ViewOn(parent)
    {
        OnCommand(kPaneCommand, [&ran] { ran.push_back("pane"); });
    }
    int updates = 0;
    // What each activation told this view: +1 made active, -1 made inactive.
    std::vector<int> activations;
    void OnUpdate(ui::ViewBase*, long, QObject*) override { ++updates; }
    // Records the change, then passes it on so that the base class's own activation handling still
    // runs.
    void OnActivateView(bool activate, ui::ViewBase* activated, ui::ViewBase* deactivated) override
    {
        activations.push_back(activate ? 1 : -1);
        ViewOn::OnActivateView(activate, activated, deactivated);
    }
};

// The plain view window of the fixture, counting its updates.
class CountingView : public ui::View {
public:
    int updates = 0;
    void OnUpdate(ui::ViewBase*, long, QObject*) override { ++updates; }
};

// Builds one frame whose central widget is a plain view with two editor views as its children, all
// three joined to one document. Members are destroyed in reverse order: the frame and the views it
// owns go first, while the document they leave and the `ran` vector their handlers refer to still
// exist.
class ViewOnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both handlers record the same word, so a pane command that got past the active view
        // would show up as "document".
        document.OnCommand(kPaneCommand, [this] { ran.push_back("document"); });
        document.OnCommand(kDocumentCommand, [this] { ran.push_back("document"); });
        frame.setCentralWidget(window);
        first = new EditorView(window, ran);
        second = new EditorView(window, ran);
        // The casts give the braced list a single element type. The order used here is the one
        // Views() is expected to return.
        for (ui::ViewBase* view : {static_cast<ui::ViewBase*>(window), static_cast<ui::ViewBase*>(first),
                                   static_cast<ui::ViewBase*>(second)})
            document.AddView(*view);
    }

    // Delivers a focus event straight to the widget and returns after it is handled, so the tests
    // need neither a shown window nor real keyboard focus.
    static void FocusIn(QWidget& widget)
    {
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(&widget, &focus);
    }

    std::vector<std::string> ran;
    ui::Document document;
    ui::FrameWindow frame;
    // Owned by the frame once it is set as the central widget; the two editors are owned by this
    // view in turn.
    CountingView* window = new CountingView();
    EditorView* first = nullptr;
    EditorView* second = nullptr;
};

TEST_F(ViewOnTest, TheWidgetIsTheViewAndLiesInItsFrame)
{
    EXPECT_EQ(ui::ViewBase::Of(first), static_cast<ui::ViewBase*>(first));
    EXPECT_EQ(&first->Widget(), static_cast<QWidget*>(first));
    EXPECT_EQ(ui::ViewBase::Of(&frame), nullptr);
    EXPECT_EQ(first->GetParentFrame(), &frame);
    EXPECT_EQ(first->GetDocument(), &document);
    EXPECT_EQ(document.Views(), (std::vector<ui::ViewBase*>{window, first, second}));
}

TEST_F(ViewOnTest, TakingTheFocusMakesItTheFramesActiveViewAndTellsBoth)
{
    // Starting from the plain view makes the first editor's activation a real change. The first
    // editor then sees +1 and, when the second takes the focus, -1.
    frame.SetActiveView(window, false);
    FocusIn(*first);
    EXPECT_EQ(frame.GetActiveView(), first);
    EXPECT_EQ(frame.GetActiveDocument(), &document);
    FocusIn(*second);
    EXPECT_EQ(frame.GetActiveView(), second);
    EXPECT_EQ(first->activations, (std::vector<int>{1, -1}));
    EXPECT_EQ(second->activations, (std::vector<int>{1}));
}

TEST_F(ViewOnTest, TheActiveViewTakesTheFramesCommandsBeforeItsDocument)
{
    frame.SetActiveView(first, false);
    EXPECT_TRUE(ui::RunCommand(frame, kPaneCommand, ui::CommandSource::Posted));
    EXPECT_TRUE(ui::RunCommand(frame, kDocumentCommand, ui::CommandSource::Posted));
    // The pane command ran once, in the view, and did not go on to the document's handler for the
    // same id.
    EXPECT_EQ(ran, (std::vector<std::string>{"pane", "document"}));
}

TEST_F(ViewOnTest, TheDocumentsUpdatesReachEveryViewButTheSender)
{
    document.UpdateAllViews(first);
    EXPECT_EQ(first->updates, 0);
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(window->updates, 1);
}

TEST_F(ViewOnTest, AViewThatGoesLeavesItsDocumentAndTheFrameWithoutAnActiveView)
{
    frame.SetActiveView(first, false);
    delete first;
    EXPECT_EQ(frame.GetActiveView(), nullptr);
    EXPECT_EQ(document.Views(), (std::vector<ui::ViewBase*>{window, second}));
    // The second editor is made active so that the frame has an active view to lose. Deleting
    // `window` deletes this child with it, which empties the document's list.
    frame.SetActiveView(second, false);
    delete window;
    EXPECT_EQ(frame.GetActiveView(), nullptr) << "a view that goes with its parent leaves the frame too";
    EXPECT_TRUE(document.Views().empty());
}

TEST_F(ViewOnTest, DestroyingTheFrameTakesEveryViewInItOutOfTheDocument)
{
    frame.DestroyFrame();
    EXPECT_TRUE(document.Views().empty());
    // The views are read after DestroyFrame, so this test depends on that call not deleting them
    // at once.
    EXPECT_EQ(first->GetDocument(), nullptr);
    EXPECT_EQ(window->GetDocument(), nullptr);
}

} // namespace
