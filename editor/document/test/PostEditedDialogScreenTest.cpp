// Alert 116 in the Japanese interface on an X server of the test's own, answered as a person
// would: the check box cleared with the space key, then Return. The screenshot is kept in
// the build folder.
#include "DialogScreenFixture.h"

#include "editor/document/TranslatorAssistantPrefFile.h"

namespace editor {
namespace {

class PostEditedDialogOnScreen : public testing::DialogOnScreen {};

TEST_F(PostEditedDialogOnScreen, ClearingTheCheckBoxAndPressingReturnSwitchesTheQuestionOff)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    ASSERT_TRUE(screen.Start() && screen.StartProgram(QStringLiteral(POST_EDITED_PROBE_PATH)));

    const QString picturePath = QStringLiteral(SCREENSHOT_FOLDER "/post-edited-116-ja.png");
    ASSERT_NO_FATAL_FAILURE(Photograph("対訳翻訳", picturePath));

    ASSERT_TRUE(screen.Run("xdotool", {"key", "space"}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    EXPECT_EQ(screen.ProgramOutput(), "1") << "OK was chosen";

    ASSERT_NO_FATAL_FAILURE(CheckPicture(picturePath));

    std::int32_t asks = 1;
    EXPECT_TRUE(TranslatorAssistantPrefFile().ReadInt("AskBeforeChangeSrcWhenTrgPrecious", asks));
    EXPECT_EQ(asks, 0);
}

} // namespace
} // namespace editor
