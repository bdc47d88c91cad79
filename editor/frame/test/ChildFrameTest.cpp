// The document windows: the first opens maximised, a later one follows the workspace; the
// window left and the window activated bring their documents in line.
#include "editor/frame/ChildFrame.h"

#include "editor/frame/test/FrameFixture.h"

#include <QMdiSubWindow>

#include "editor/document/CompanionHooks.h"

#include <gmock/gmock.h>

namespace editor {
namespace {

class ChildFrameTest : public testing::FrameFixture {};

TEST_F(ChildFrameTest, TheFirstDocumentWindowOpensMaximisedAndALaterOneAsTheWorkspaceKeepsIt)
{
    Frame().show();
    auto* first = new ChildFrame();
    // Asked before AddChild, while no document window is active yet. The same question put to the
    // second window gets the opposite answer because the first has been activated by then.
    EXPECT_TRUE(first->OpensMaximized());
    Frame().AddChild(*first);
    first->SubWindow()->show();
    Frame().MDIActivate(*first);
    EXPECT_TRUE(first->SubWindow()->isMaximized());
    // Takes the workspace out of its maximised state. The second window follows that state, so the
    // last check depends on this step.
    first->SubWindow()->showNormal();

    auto* second = new ChildFrame();
    EXPECT_FALSE(second->OpensMaximized()) << "a document window is active";
    Frame().AddChild(*second);
    second->SubWindow()->show();
    EXPECT_FALSE(second->SubWindow()->isMaximized());
}

TEST_F(ChildFrameTest, WithoutAMainFrameAChildFrameCountsAsTheFirst)
{
    ChildFrame child;
    EXPECT_TRUE(child.OpensMaximized());
}

class ChildFrameActivationTest : public testing::DocumentWindowFixture {
protected:
    // The hook set by the test refers to a local of the test body, which is gone by now. It is
    // cleared here, before the base fixture's destructor runs, so that nothing later can call it.
    ~ChildFrameActivationTest() override { GetCompanionHooks() = {}; }
};

TEST_F(ChildFrameActivationTest, TheWindowLeftAndTheWindowActivatedBringTheirDocumentsCompanionsInLine)
{
    std::vector<std::pair<TranslatorAssistantDoc*, bool>> synced;
    GetCompanionHooks().syncCompanionWindows = [&](TranslatorAssistantDoc& document, bool activate) {
        synced.emplace_back(&document, activate);
    };
    testing::ScriptedView& first = OpenWindow();
    testing::ScriptedView& second = OpenWindow();
    TranslatorAssistantDoc* firstDocument = windows[0].first;
    TranslatorAssistantDoc* secondDocument = windows[1].first;
    // Forget what opening the two windows recorded, so that the checks see only the effect of the
    // MDIActivate below.
    synced.clear();
    first.requests.clear();
    second.requests.clear();
    Frame().MDIActivate(*qobject_cast<ChildFrame*>(first.GetParentFrame()));
    // The flag tells the two calls apart: false for the document being left, true for the one
    // activated. ElementsAre also fixes their order and rules out a further call.
    EXPECT_THAT(synced, ::testing::ElementsAre(std::pair(secondDocument, false), std::pair(firstDocument, true)))
        << "the window left, then the one activated";
    EXPECT_THAT(second.requests, ::testing::ElementsAre("UpdateCorrespondenceHighlights"));
    EXPECT_THAT(first.requests, ::testing::ElementsAre("UpdateCorrespondenceHighlights"));
}

} // namespace
} // namespace editor
