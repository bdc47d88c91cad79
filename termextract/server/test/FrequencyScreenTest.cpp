// The term extractor's dialogs on an X server of the test's own, used as a person uses them:
// the full settings dialog answered with the keyboard, and 中止 in the progress window
// clicked during a run. The screenshots are kept in the build folder.
#include "termextract/test/FrequencyClient.h"

#include "client/engine/test/XServerSession.h"
#include "platform/com/Activation.h"
#include "platform/base/test/UnderValgrind.h"
#include "platform/registry/test/TestRegistry.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace termextract::test {
namespace {

class FrequencyScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (RunningUnderValgrind())
            GTEST_SKIP() << kQtProcessStartUnderValgrind;
        RegisterLibrary();
        ASSERT_TRUE(screen.Start());
    }

    // The window's screenshot, kept as `name`, is not blank once the window has drawn itself.
    void ExpectDrawn(const QString& window, const char* name)
    {
        const QImage picture = screen.GrabOnceDrawn(window, QStringLiteral(SCREENSHOT_FOLDER "/") + name, 10);
        ASSERT_FALSE(picture.isNull());
        EXPECT_GT(client::testing::ColourCount(picture), 10) << "the screenshot is blank";
    }

    TestRegistry registry;
    client::testing::XServerSession screen;
};

TEST_F(FrequencyScreenTest, TheSettingsDialogTakesTwoWordsAndFiveOccurrencesFromTheKeyboard)
{
    ASSERT_TRUE(screen.StartProgram(QStringLiteral(SCREEN_CLIENT_PATH), {"settings"}));
    const std::optional<QString> window = screen.FocusWindowNamed(QStringLiteral("用語抽出の設定"));
    ASSERT_TRUE(window) << "no dialog appeared";
    ExpectDrawn(*window, "termextract-settings-ja.png");
    // The length list has the focus: from ４ down to ２; then past the four check boxes still
    // enabled and Learning to the count, which Tab selects whole.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Down", "Down"}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"}));
    ASSERT_TRUE(screen.Run("xdotool", {"type", "5"}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    EXPECT_EQ(screen.ProgramOutput(), "1 2 5") << "OK, two words, five occurrences";
}

TEST_F(FrequencyScreenTest, StopInTheProgressWindowEndsTheRun)
{
    ASSERT_TRUE(screen.StartProgram(QStringLiteral(SCREEN_CLIENT_PATH), {"progress"}));
    const std::optional<QString> window = screen.FocusWindowNamed(QStringLiteral("用語抽出中..."));
    ASSERT_TRUE(window) << "no progress window appeared";
    ExpectDrawn(*window, "termextract-progress-ja.png");
    // Stop is clicked once the run is in its term extraction, whose look-ups never end; a
    // click during the sentence-end phase would end the run there.
    QByteArray said;
    const QDeadlineTimer deadline(client::testing::XServerSession::kPatienceMs);
    while (!said.contains("extracting\n") && !deadline.hasExpired())
        if (screen.Program().waitForReadyRead(100))
            said += screen.Program().readAllStandardOutput();
    ASSERT_TRUE(said.contains("extracting\n")) << "the run never reached its term extraction: " << said.toStdString();
    const std::optional<QString> geometry = screen.Run("xdotool", {"getwindowgeometry", *window});
    ASSERT_TRUE(geometry);
    const QSize size = client::testing::GeometryOf(*geometry);
    // The middle of 中止, at 100, 71 of the window's 201 x 87 dialog units.
    const int x = size.width() * 100 / 201;
    const int y = size.height() * 71 / 87;
    ASSERT_TRUE(screen.Run("xdotool", {"mousemove", "--window", *window, QString::number(x), QString::number(y),
                                       "click", "1"}));
    EXPECT_EQ(screen.ProgramOutput(), "stopped 2") << "the run ended in its term extraction";
}

} // namespace
} // namespace termextract::test
