// The TypingTranslator program on an X server of the test's own, used as a person would
// with the keyboard: the pop-up found by its title, text typed into it shows in blue and
// only in blue, and Esc empties it and then hides it. No engine is installed in the test's
// registry, so nothing is translated.
#include "typing/IMETransPrefFile.h"

#include "client/engine/test/XServerSession.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/registry/test/TestRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <valgrind/valgrind.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace typing {
namespace {

constexpr int kPatienceMs = client::testing::XServerSession::kPatienceMs;
// The icon bar's width: the typing area starts there.
constexpr int kTypingAreaLeft = 116;

bool WaitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(kPatienceMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    return true;
}

bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 100 && qGreen(pixel) < 100;
}

bool IsBlack(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The pixels of the typing area left of `end` that the test asks about.
int Count(const QImage& picture, bool (*kind)(QRgb), int end = INT_MAX)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = kTypingAreaLeft + 2; x < std::min(end, picture.width() - 2); ++x)
            count += kind(picture.pixel(x, y)) ? 1 : 0;
    return count;
}

// The column after the rightmost blue pixel: the caret blinks beyond it.
int EndOfBlue(const QImage& picture)
{
    int end = kTypingAreaLeft;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = kTypingAreaLeft; x < picture.width(); ++x)
            if (IsBlue(picture.pixel(x, y)))
                end = std::max(end, x + 1);
    return end;
}

TEST(TypistOnTheScreen, TypedTextShowsInBlueAndEscEmptiesThenHides)
{
    if (RUNNING_ON_VALGRIND)
        GTEST_SKIP() << "valgrind reports the waitid probe with which Qt starts its first process";
    TestRegistry registry;
    client::XQCommonPrefsFile common;
    common.WriteInt(client::kUseOSUserDefaultUILanguageValue, 0);
    common.WriteString(client::kCurrentUILanguageValue, std::string_view("English"));
    client::testing::XServerSession screen;
    ASSERT_TRUE(screen.Start());
    ASSERT_TRUE(screen.StartProgram(QStringLiteral(TYPING_PROGRAM)));
    const std::optional<QString> window = screen.FocusWindowNamed(QStringLiteral("Quillmark K MAX 2005 Typist"));
    ASSERT_TRUE(window) << "the pop-up did not appear";
    const QString folder = QStringLiteral(SCREENSHOT_FOLDER "/");

    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", "The boy reads a book."}));
    QImage typed;
    EXPECT_TRUE(WaitFor([&] {
        typed = screen.Grab(*window, folder + "typing-typed.png");
        return !typed.isNull() && Count(typed, IsBlue) > 20;
    })) << "no blue text in the pop-up";
    EXPECT_EQ(Count(typed, IsBlack, EndOfBlue(typed)), 0) << "typed text is blue only";
    EXPECT_GT(typed.width(), kTypingAreaLeft + 50) << "the pop-up grew with its text";

    ASSERT_TRUE(screen.Run("xdotool", {"key", "Escape"}));
    QImage emptied;
    EXPECT_TRUE(WaitFor([&] {
        emptied = screen.Grab(*window, folder + "typing-emptied.png");
        return !emptied.isNull() && Count(emptied, IsBlue) == 0;
    })) << "Esc did not empty the pop-up";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Escape"}));
    EXPECT_TRUE(WaitFor([&] {
        const std::optional<QString> visible =
            screen.Run("xdotool", {"search", "--onlyvisible", "--name", "Quillmark K MAX 2005 Typist"});
        return !visible || visible->isEmpty();
    })) << "the pop-up is still shown";
    screen.Stop();
}

} // namespace
} // namespace typing
