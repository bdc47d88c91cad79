// Attaching a layout to its host and letting it go: the same controller twice, none, another
// host, and the destructor; what opening and closing do to the host's window, the
// document's views, the database's watchers and the undo histories.
#include "editor/views/TADocView.h"

#include "editor/views/test/ViewHostFixture.h"

#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"

#include <algorithm>

namespace editor {
namespace {

using testing::TestLayout;
using Lines = std::vector<std::string>;

// The fixture's log is shared with the layouts that the host views open for themselves, so these
// tests compare filtered lines and not the whole log.
class TADocViewTest : public testing::ViewHostFixture {
protected:
    // The lines of the test's own layout (kind 31004), which the views' layouts never are.
    Lines OwnLines() const
    {
        Lines own;
        // A line is kept wherever the number stands in it, and the copies stay in log order, so
        // comparing with a list also checks which event came first.
        std::ranges::copy_if(log.lines, std::back_inserter(own),
                             [](const std::string& line) { return line.find("31004") != std::string::npos; });
        return own;
    }
    static bool IsViewOf(TranslatorAssistantDoc& document, const ui::View* window)
    {
        return std::ranges::find(document.Views(), window) != document.Views().end();
    }
};

TEST_F(TADocViewTest, TheSameControllerTwiceNeitherClosesNorReopens)
{
    TranslatorAssistantDoc& document = NewDocument();
    document.database.AppendSentence({u"One.", u"", {}, {}});
    TranslatorAssistantView& view = FirstView(document);
    TestLayout layout(31004, log);
    // The log prints the five fields in order, so this selection shows up as "0 0 1 3 1"; a null
    // selection shows up as "none".
    const SentenceSelection selection{eSelectionSource, 0, 1, 3, 1};
    layout.SetController(&view, &selection);
    ui::View* window = layout.GetViewWindow();
    ASSERT_NE(window, nullptr);
    // Same controller but no selection: a reopening would add a close line and a second open line,
    // and the selection given first would be lost.
    layout.SetController(&view, nullptr);
    EXPECT_EQ(OwnLines(), (Lines{"open 31004 0 0 1 3 1"}));
    EXPECT_EQ(layout.GetViewWindow(), window);
    EXPECT_EQ(layout.GetSelection(), selection);
    EXPECT_EQ(window->parentWidget(), &view);
    EXPECT_EQ(window->property("controlId").toInt(), TADocView::kViewWindowId);
    EXPECT_TRUE(IsViewOf(document, window));
    document.database.SetTranslation(0, u"Ichi.", {});
    EXPECT_EQ(OwnLines().back(), "changed 31004 0") << "the open layout watches the database";
}

TEST_F(TADocViewTest, NoControllerClosesTheLayoutAndAnotherMovesIt)
{
    TranslatorAssistantDoc& document = NewDocument();
    document.database.AppendSentence({u"One.", u"", {}, {}});
    // This adds a second host view, so that the layout has entries 0 and 1 of HostViews to move
    // between.
    OpenWindowWithLayout(document, "RawSource");
    TranslatorAssistantView& first = *HostViews(document).at(0);
    TranslatorAssistantView& second = *HostViews(document).at(1);
    TestLayout layout(31004, log);
    layout.SetController(&first, nullptr);
    const SentenceSelection selection{eSelectionTranslation, 0, -1, -1, 1};
    // The layout goes straight from one host to the other; the close line has to stand between the
    // two open lines.
    layout.SetController(&second, &selection);
    EXPECT_EQ(OwnLines(), (Lines{"open 31004 none", "close 31004", "open 31004 1 0 -1 -1 1"}));
    ASSERT_NE(layout.GetViewWindow(), nullptr);
    EXPECT_EQ(layout.GetViewWindow()->parentWidget(), &second);
    EXPECT_EQ(layout.GetController(), &second);
    // Cleared so that only what the two null calls write is compared below.
    log.lines.clear();
    layout.SetController(nullptr, nullptr);
    layout.SetController(nullptr, nullptr);
    EXPECT_EQ(OwnLines(), (Lines{"close 31004"})) << "a closed layout is not closed again";
    EXPECT_EQ(layout.GetViewWindow(), nullptr);
    EXPECT_EQ(layout.GetController(), nullptr);
    // Only views whose widget has a parent count; a window of the test's own layout still hanging
    // on a host would make it five.
    EXPECT_EQ(std::ranges::count_if(document.Views(), [](ui::ViewBase* view) { return view->Widget().parentWidget() != nullptr; }),
              4) << "two host views and their layouts' windows stay with the document";
    log.lines.clear();
    document.database.SetTranslation(0, u"Ichi.", {});
    EXPECT_TRUE(OwnLines().empty()) << "the closed layout watches no more";
}

TEST_F(TADocViewTest, DestroyingAnAttachedLayoutClosesItFirst)
{
    TranslatorAssistantDoc& document = NewDocument();
    document.database.AppendSentence({u"One.", u"", {}, {}});
    TranslatorAssistantView& view = FirstView(document);
    // Taken before the layout exists, because the host already has views in the document.
    const std::size_t views = document.Views().size();
    {
        // The block ends while the layout is still attached, so the closing is left to its
        // destructor.
        TestLayout layout(31004, log);
        layout.SetController(&view, nullptr);
        EXPECT_EQ(document.Views().size(), views + 1);
    }
    EXPECT_EQ(OwnLines(), (Lines{"open 31004 none", "close 31004"}));
    EXPECT_EQ(document.Views().size(), views);
    log.lines.clear();
    // The layout is gone by now, so a watcher still registered for it would be called on a dead
    // object.
    document.database.SetTranslation(0, u"Ichi.", {});
    EXPECT_TRUE(OwnLines().empty());
}

TEST_F(TADocViewTest, ClosingALayoutLeavesNothingToUndoOnEitherSide)
{
    TranslatorAssistantDoc& document = NewDocument();
    document.database.AppendSentence({u"One.", u"Ichi.", {}, {}});
    TranslatorAssistantView& view = FirstView(document);
    textkit::MultiLevelUndoCommandHandler& source = document.database.GetSrcUndoHandler();
    textkit::MultiLevelUndoCommandHandler& translation = document.database.GetTrgUndoHandler();
    // Each history gets one edit first, and the assertions confirm it, since empty histories would
    // pass the final checks without proving anything.
    source.DoReplace(0, 0, u"A", u"Typing");
    translation.DoReplace(0, 0, u"B", u"Typing");
    ASSERT_TRUE(source.CanUndo());
    ASSERT_TRUE(translation.CanUndo());
    Run(view, 31002);
    EXPECT_FALSE(source.CanUndo()) << "undo does not reach back across a change of layout";
    EXPECT_FALSE(translation.CanUndo());
}

} // namespace
} // namespace editor
