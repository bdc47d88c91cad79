// The program's end lets go of the "Alternate Word" window when it was made.
#include "editor/frame/TAAppInfo.h"
#include "editor/frame/TranslatorAssistantApp.h"

#include "editor/commands/AltWordDialog.h"

#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

class AltWordWindowExitTest : public ::testing::Test {
protected:
    TestRegistry registry;
    TAAppInfo info;
    TranslatorAssistantApp app;
};

TEST_F(AltWordWindowExitTest, TheExitDestroysTheWindowShownOrHiddenAndNothingTheSecondTime)
{
    AltWordDialog::Get().Show();
    ASSERT_TRUE(AltWordDialog::IsShown());
    AltWordDialog::Get().Hide();
    EXPECT_EQ(app.ExitApplicationInstance(), 0);
    EXPECT_FALSE(AltWordDialog::Exists());
    EXPECT_EQ(app.ExitApplicationInstance(), 0);
    EXPECT_FALSE(AltWordDialog::Exists());
}

} // namespace
} // namespace editor
