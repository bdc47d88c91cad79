// The document property dialog for "notes.txt" in the Japanese interface on an X server of
// the test's own, answered as a person would: Tab to the file type list, the Down key to
// "HTML", then Return. The screenshot is kept in the build folder.
#include "client/engine/test/XServerSession.h"

#include "platform/registry/test/TestRegistry.h"

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

namespace editor {
namespace {

class PropertyDialogOnScreen : public ::testing::Test {
protected:
    TestRegistry registry;
    client::testing::XServerSession screen;
};

TEST_F(PropertyDialogOnScreen, TheKeyboardMovesTheFileTypeToHTMLAndReturnAccepts)
{
    if (RUNNING_ON_VALGRIND)
        GTEST_SKIP() << "valgrind reports the waitid probe with which Qt starts its first process";
    ASSERT_TRUE(screen.Start() && screen.StartProgram(QStringLiteral(PROPERTY_PROBE_PATH)));

    const std::optional<QString> window = screen.FocusWindowNamed("文書プロパティの選択");
    ASSERT_TRUE(window) << "no dialog appeared";
    const std::optional<QString> geometry = screen.Run("xdotool", {"getwindowgeometry", *window});
    ASSERT_TRUE(geometry);
    const QString picturePath = QStringLiteral(SCREENSHOT_FOLDER "/document-property-ja.png");
    ASSERT_TRUE(screen.Run("import", {"-window", *window, picturePath}));

    // The pair chooser has the focus first; the style chooser and then the file type follow.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Tab", "Tab", "Down", "Return"}));
    EXPECT_EQ(screen.ProgramOutput(), "1 1 0") << "OK, HTML and the automatic code page";

    const QImage picture(picturePath);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), client::testing::GeometryOf(*geometry));
    EXPECT_GT(client::testing::ColourCount(picture), 10) << "the screenshot is blank";
}

} // namespace
} // namespace editor
