// Alert 116 in the Japanese interface on an X server of the test's own, answered as a person
// would: the check box cleared with the space key, then Return. The screenshot is kept in
// the build folder.
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "platform/registry/test/TestRegistry.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

namespace editor {
namespace {

constexpr int kPatienceMs = 60000;

class PostEditedDialogOnScreen : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (QProcess* process : {&probe, &server}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(kPatienceMs))
                    process->kill();
                process->waitForFinished(kPatienceMs);
            }
        }
    }

    std::optional<QString> Run(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(tool, arguments);
        if (!process.waitForFinished(kPatienceMs) || process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    TestRegistry registry;
    QProcess server;
    QProcess probe;
    QProcessEnvironment environment;
};

// The window's width and height as xdotool reports them ("Geometry: 420x160").
QSize GeometryOf(const QString& report)
{
    const qsizetype at = report.indexOf("Geometry: ");
    if (at < 0)
        return {};
    const QStringList sides = report.mid(at + 10).section('\n', 0, 0).split('x');
    return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
}

TEST_F(PostEditedDialogOnScreen, ClearingTheCheckBoxAndPressingReturnSwitchesTheQuestionOff)
{
    if (RUNNING_ON_VALGRIND)
        GTEST_SKIP() << "valgrind reports the waitid probe with which Qt starts its first process";
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is needed";
    environment = QProcessEnvironment::systemEnvironment();
    server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1024x768x24"});
    ASSERT_TRUE(server.waitForReadyRead(kPatienceMs)) << "Xvfb did not start";
    environment.insert("DISPLAY", ":" + QString::fromUtf8(server.readLine()).trimmed());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(PROBE_PATH), {});
    ASSERT_TRUE(probe.waitForStarted(kPatienceMs));

    const std::optional<QString> found = Run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "対訳翻訳"});
    ASSERT_TRUE(found && !found->isEmpty()) << "no dialog appeared";
    const QString window = found->split('\n').front();
    ASSERT_TRUE(Run("xdotool", {"windowfocus", "--sync", window}));
    const std::optional<QString> geometry = Run("xdotool", {"getwindowgeometry", window});
    ASSERT_TRUE(geometry);
    const QString picturePath = QStringLiteral(SCREENSHOT_FOLDER "/post-edited-116-ja.png");
    ASSERT_TRUE(Run("import", {"-window", window, picturePath}));

    ASSERT_TRUE(Run("xdotool", {"key", "space"}));
    ASSERT_TRUE(Run("xdotool", {"key", "Return"}));
    ASSERT_TRUE(probe.waitForFinished(kPatienceMs));
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), "1") << "OK was chosen";

    const QImage picture(picturePath);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), GeometryOf(*geometry));
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 10) << "the screenshot is blank";

    std::int32_t asks = 1;
    EXPECT_TRUE(TranslatorAssistantPrefFile().ReadInt("AskBeforeChangeSrcWhenTrgPrecious", asks));
    EXPECT_EQ(asks, 0);
}

} // namespace
} // namespace editor
