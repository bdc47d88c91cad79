// The document windows: the first opens maximised, a later one follows the workspace.
#include "editor/frame/ChildFrame.h"

#include "editor/frame/test/FrameFixture.h"

#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace editor {
namespace {

class ChildFrameTest : public testing::FrameFixture {};

TEST_F(ChildFrameTest, TheFirstDocumentWindowOpensMaximisedAndALaterOneAsTheWorkspaceKeepsIt)
{
    Frame().show();
    auto* first = new ChildFrame();
    EXPECT_TRUE(first->OpensMaximized());
    Frame().AddChild(*first);
    first->SubWindow()->show();
    Frame().MDIActivate(*first);
    EXPECT_TRUE(first->SubWindow()->isMaximized());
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

} // namespace
} // namespace editor
