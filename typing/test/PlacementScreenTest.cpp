// Where the pop-up appears as a person sees it, on an X server of the test's own with a
// window manager (openbox) that frames it: the hot key pressed over another program puts the
// pop-up's frame so that its first text line starts 18 pixels below the pointer and at its
// x, never left of the screen; the first time, before the pop-up was ever framed, and again
// after it was. The pictures are kept in the build folder.
#include "typing/IMETransPrefFile.h"
#include "typing/PopupGeometry.h"
#include "typing/test/ChangedWidth.h"
#include "typing/test/OpenboxDesktop.h"

#include "client/engine/test/StagedSuite.h"
#include "client/engine/test/XServerSession.h"
#include "client/framework/AppBase.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/base/test/TempFolder.h"
#include "platform/base/test/UnderValgrind.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/SingleInstance.h"

#include <QImage>
#include <QProcess>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace typing {
namespace {

using client::testing::WaitFor;
using typing::testing::End;

constexpr int kPatienceMs = client::testing::XServerSession::kPatienceMs;
const QString kTitle = QStringLiteral("Quillmark K MAX 2005 Typist");
const QString kTargetClass = QStringLiteral("PlacementTarget");

// The top-left corner of what changed between two pictures of one window; none when nothing
// did or the pictures do not match.
std::optional<QPoint> ChangedCorner(const QImage& before, const QImage& after)
{
    if (before.isNull() || before.size() != after.size())
        return std::nullopt;
    std::optional<QPoint> corner;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            if (!corner)
                corner = QPoint(x, y);
            corner->setX(std::min(corner->x(), x));
        }
    }
    return corner;
}

// Narrower than the typed word, wider than a blinking caret.
constexpr int kWordWidth = 30;
constexpr int kCaretWidth = 2;

using typing::testing::ChangedWidth;

// One whole number of xdotool's shell report ("X=12").
std::optional<int> ShellValue(const QString& report, const QString& name)
{
    for (const QString& line : report.split('\n')) {
        if (line.startsWith(name + '='))
            return line.mid(name.size() + 1).toInt();
    }
    return std::nullopt;
}

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
// The window manager's frame around a client window: the root's child that holds it, and
// where that frame is on the screen.
struct Frame {
    QString id;
    QPoint place;
};

std::optional<Frame> FrameAround(const QString& display, const QString& client)
{
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(display.toLocal8Bit().constData(), nullptr));
    if (xcb_connection_has_error(connection.get()) != 0)
        return std::nullopt;
    xcb_connection_t* link = connection.get();
    bool ok = false;
    xcb_window_t window = client.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    for (;;) {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(link, xcb_query_tree(link, window), nullptr), &std::free);
        if (!tree)
            return std::nullopt;
        if (tree->parent == tree->root)
            break;
        window = tree->parent;
    }
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(link, xcb_get_geometry(link, window), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    return Frame{QString::number(window), QPoint(geometry->x, geometry->y)};
}

class PopupPlacedOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        client::XQCommonPrefsFile common;
        common.WriteInt(client::kUseOSUserDefaultUILanguageValue, 0);
        common.WriteString(client::kCurrentUILanguageValue, std::string_view("English"));
        // Unpinned: the hot key places the pop-up.
        IMETransPrefFile().Set(kWindowPinned, false);
    }
    void TearDown() override
    {
        End(target);
        screen.Stop();
        End(manager);
    }

    // openbox on the test's server, the target program shown and active, the typing program
    // started in the background with its hot key ready.
    ::testing::AssertionResult StartDesktop()
    {
        if (!screen.Start({"Xvfb", "xdotool", "import", "openbox"}))
            return ::testing::AssertionFailure() << "no X server";
        display = screen.Environment().value("DISPLAY");
        manager.setProcessEnvironment(screen.Environment());
        manager.start("openbox", {});
        if (!manager.waitForStarted(kPatienceMs) || !WaitFor([&] { return typing::testing::WindowManagerRuns(display); }))
            return ::testing::AssertionFailure() << "openbox did not take the screen";
        target.setProcessEnvironment(screen.Environment());
        target.start(QStringLiteral(TYPING_TEST_TARGET),
                     {QString::fromStdString((scratch / "placement-target.txt").string()), kTargetClass});
        if (!target.waitForStarted(kPatienceMs))
            return ::testing::AssertionFailure() << "the target program did not start";
        const std::optional<QString> found =
            screen.AwaitVisibleWindow({"--classname", kTargetClass});
        if (!found)
            return ::testing::AssertionFailure() << "the target program shows no window: "
                                                 << target.readAllStandardError().toStdString();
        targetWindow = *found;
        if (!screen.StartProgram(QStringLiteral(TYPING_PROGRAM), {"/Startup"}))
            return ::testing::AssertionFailure() << "the typing program did not start";
        // The program answers once it has started, its pop-up and hot key made.
        const std::string tag = std::to_string(client::AppBase::HashString("TypingTranslator", 0x7fffffff));
        if (!WaitFor([&] { return ui::SingleInstance::AskFirst(tag, ui::ActivationRequest::QueryState, 1000).has_value(); }))
            return ::testing::AssertionFailure() << "the typing program does not answer";
        return ::testing::AssertionSuccess();
    }

    // The hot key pressed over the target with the pointer at `pointer`; the pop-up's window
    // once it is shown and active.
    std::optional<QString> PressOver(QPoint pointer)
    {
        if (!screen.Run("xdotool", {"windowactivate", "--sync", targetWindow}) ||
            !screen.Run("xdotool",
                        {"mousemove", "--sync", QString::number(pointer.x()), QString::number(pointer.y())}) ||
            !screen.Run("xdotool", {"key", "ctrl+alt+t"}))
            return std::nullopt;
        const std::optional<QString> popup = screen.AwaitVisibleWindow({"--name", kTitle});
        if (!popup || !WaitFor([&] { return screen.Run("xdotool", {"getactivewindow"}) == *popup; }))
            return std::nullopt;
        return popup;
    }

    // Where the pop-up's first text line starts inside its frame: a word is typed, and the
    // line is the part of the frame's picture that selecting the whole line changes.
    std::optional<QPoint> TextLineInFrame(const Frame& frame, const char* name)
    {
        // The pictures are kept in the build folder.
        const QString folder = QStringLiteral(SCREENSHOT_FOLDER "/typing-placement-") + name;
        const QImage empty = screen.Grab(frame.id, folder + "-empty.png");
        if (empty.isNull() || !screen.Run("xdotool", {"type", "--delay", "20", "placement"}))
            return std::nullopt;
        // The word is shown, and the pop-up has grown to it, once the picture differs from the
        // empty one over a word's width and from the one before at most by the caret.
        QImage typed;
        QImage previous;
        if (!WaitFor([&] {
                previous = std::exchange(typed, screen.Grab(frame.id, folder + "-typed.png"));
                return ChangedWidth(empty, typed) > kWordWidth && ChangedWidth(previous, typed) <= kCaretWidth;
            }))
            return std::nullopt;
        if (!screen.Run("xdotool", {"key", "shift+Home"}))
            return std::nullopt;
        QImage selected;
        if (!WaitFor([&] {
                selected = screen.Grab(frame.id, folder + "-selected.png");
                return ChangedWidth(typed, selected) > kWordWidth;
            }))
            return std::nullopt;
        return ChangedCorner(typed, selected);
    }

    // The pop-up hidden again: Esc empties it, a second Esc hides it.
    bool Hide()
    {
        return screen.Run("xdotool", {"key", "Escape"}) && screen.Run("xdotool", {"key", "Escape"}) && WaitFor([&] {
                   const std::optional<QString> shown = screen.Run("xdotool", {"search", "--onlyvisible", "--name", kTitle});
                   return !shown || shown->isEmpty();
               });
    }

    TestRegistry registry;
    TempFolder scratch;
    client::testing::XServerSession screen;
    QProcess manager;
    QProcess target;
    QString display;
    QString targetWindow;
};

TEST_F(PopupPlacedOnTheDesktop, TheFramesPlacePutsTheTextLineEighteenPixelsBelowThePointerAndNeverLeftOfTheScreen)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    ASSERT_TRUE(StartDesktop());
    struct Case {
        const char* what;
        QPoint pointer;
    };
    // The first press places a pop-up that was never framed; the second one that was.
    const Case cases[] = {{"first", {300, 200}}, {"again-left-edge", {0, 300}}};
    for (const Case& c : cases) {
        const std::optional<QString> popup = PressOver(c.pointer);
        ASSERT_TRUE(popup) << c.what << ": the hot key brought no active pop-up up";
        const std::optional<Frame> frame = FrameAround(display, *popup);
        ASSERT_TRUE(frame) << c.what;
        ASSERT_NE(frame->id, *popup) << c.what << ": openbox put no frame around the pop-up";
        const std::optional<QPoint> line = TextLineInFrame(*frame, c.what);
        ASSERT_TRUE(line) << c.what << ": the text line was not seen";
        const std::optional<QString> pointer = screen.Run("xdotool", {"getmouselocation", "--shell"});
        ASSERT_TRUE(pointer);
        const QPoint at(ShellValue(*pointer, "X").value_or(-1), ShellValue(*pointer, "Y").value_or(-1));
        ASSERT_EQ(at, c.pointer) << c.what;

        const QPoint seen = frame->place + *line;
        EXPECT_EQ(seen.y(), at.y() + kBelowCaret) << c.what << ": frame at " << frame->place.x() << ","
                                                  << frame->place.y() << ", line at " << seen.x() << "," << seen.y();
        if (at.x() >= line->x())
            EXPECT_EQ(seen.x(), at.x()) << c.what << ": frame at " << frame->place.x();
        else
            EXPECT_EQ(frame->place.x(), 0) << c.what << ": never left of the screen";
        ASSERT_TRUE(Hide()) << c.what << ": the pop-up is still shown";
    }
}

} // namespace
} // namespace typing
