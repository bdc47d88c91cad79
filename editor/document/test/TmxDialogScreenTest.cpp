// The language dialog of a TMX import in the Japanese interface on an X server of the
// test's own: a file of three languages brings it up, and a person moves to the second
// entry with the Down key and accepts with Return; the document takes that language. The
// screenshot is kept in the build folder.
#include "DialogScreenFixture.h"

#include "platform/base/test/TempFolder.h"

namespace editor {
namespace {

class TmxDialogOnScreen : public testing::DialogOnScreen {
protected:
    TempFolder folder;
};

TEST_F(TmxDialogOnScreen, TheDownKeyAndReturnChooseTheSecondLanguage)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::filesystem::path file = folder / "three.tmx";
    WriteWholeFile(file, "<tmx version=\"1.4\"><header srclang=\"en\"/><body><tu>"
                         "<tuv lang=\"en\"><seg>Tea.</seg></tuv><tuv lang=\"ja\"><seg>お茶。</seg></tuv>"
                         "<tuv lang=\"fr\"><seg>Thé.</seg></tuv></tu></body></tmx>");
    ASSERT_TRUE(screen.Start() &&
                screen.StartProgram(QStringLiteral(TMX_PROBE_PATH), {QString::fromStdString(file.string())}));

    const QString picturePath = QStringLiteral(SCREENSHOT_FOLDER "/tmx-language-ja.png");
    ASSERT_NO_FATAL_FAILURE(Photograph("対訳翻訳", picturePath));

    ASSERT_TRUE(screen.Run("xdotool", {"key", "Down", "Return"}));
    EXPECT_EQ(screen.ProgramOutput(), "1 English to French") << "the second entry, French, is the target";

    ASSERT_NO_FATAL_FAILURE(CheckPicture(picturePath));
}

} // namespace
} // namespace editor
