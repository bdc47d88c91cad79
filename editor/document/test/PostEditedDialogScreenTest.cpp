// Alert 116 in the Japanese interface on an X server of the test's own, answered as a person
// would: the check box cleared with the space key, then Return. The screenshot is kept in
// the build folder.
#include "client/engine/test/XServerSession.h"

#include "editor/document/TranslatorAssistantPrefFile.h"

#include "platform/registry/test/TestRegistry.h"

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

namespace editor {
namespace {

class PostEditedDialogOnScreen : public ::testing::Test {
protected:
    TestRegistry registry;
    client::testing::XServerSession screen;
};

TEST_F(PostEditedDialogOnScreen, ClearingTheCheckBoxAndPressingReturnSwitchesTheQuestionOff)
{
    if (RUNNING_ON_VALGRIND)
        GTEST_SKIP() << "valgrind reports the waitid probe with which Qt starts its first process";
    ASSERT_TRUE(screen.Start() && screen.StartProgram(QStringLiteral(POST_EDITED_PROBE_PATH)));

    const std::optional<QString> window = screen.FocusWindowNamed("対訳翻訳");
    ASSERT_TRUE(window) << "no dialog appeared";
    const std::optional<QString> geometry = screen.Run("xdotool", {"getwindowgeometry", *window});
    ASSERT_TRUE(geometry);
    const QString picturePath = QStringLiteral(SCREENSHOT_FOLDER "/post-edited-116-ja.png");
    ASSERT_TRUE(screen.Run("import", {"-window", *window, picturePath}));

    ASSERT_TRUE(screen.Run("xdotool", {"key", "space"}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    EXPECT_EQ(screen.ProgramOutput(), "1") << "OK was chosen";

    const QImage picture(picturePath);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), client::testing::GeometryOf(*geometry));
    EXPECT_GT(client::testing::ColourCount(picture), 10) << "the screenshot is blank";

    std::int32_t asks = 1;
    EXPECT_TRUE(TranslatorAssistantPrefFile().ReadInt("AskBeforeChangeSrcWhenTrgPrecious", asks));
    EXPECT_EQ(asks, 0);
}

} // namespace
} // namespace editor
