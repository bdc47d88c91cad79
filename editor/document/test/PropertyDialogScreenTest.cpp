// The document property dialog for "notes.txt" in the Japanese interface on an X server of
// the test's own, answered as a person would: Tab to the file type list, the Down key to
// "HTML", then Return. The screenshot is kept in the build folder.
#include "DialogScreenFixture.h"

namespace editor {
namespace {

class PropertyDialogOnScreen : public testing::DialogOnScreen {};

TEST_F(PropertyDialogOnScreen, TheKeyboardMovesTheFileTypeToHTMLAndReturnAccepts)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    ASSERT_TRUE(screen.Start() && screen.StartProgram(QStringLiteral(PROPERTY_PROBE_PATH)));

    const QString picturePath = QStringLiteral(SCREENSHOT_FOLDER "/document-property-ja.png");
    ASSERT_NO_FATAL_FAILURE(Photograph("文書プロパティの選択", picturePath));

    // The pair chooser has the focus first; the style chooser and then the file type follow.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Tab", "Tab", "Down", "Return"}));
    EXPECT_EQ(screen.ProgramOutput(), "1 1 0") << "OK, HTML and the automatic code page";

    ASSERT_NO_FATAL_FAILURE(CheckPicture(picturePath));
}

} // namespace
} // namespace editor
