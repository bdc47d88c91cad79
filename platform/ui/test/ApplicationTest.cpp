/*
 * Drives the application loop and checks when idle passes run, how program messages arrive, where
 * exceptions end up and what ends the program. Idlers note what they saw in `passes` and call
 * Quit, which lets Run return and leaves a record to compare. When no idler asks for more, the
 * loop waits, and a message, a kick or a timer starts a new series at count 0. The exception guard
 * is shared by the whole program, so a test that sets one has to clear it again.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Guard.h"

#include <QThread>
#include <QWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// An application whose timers may be kept from restarting idle, as a program narrows it,
// and which records the program messages it gets.
class TestApplication : public ui::Application {
public:
    bool timersRestartIdle = true;
    std::vector<ui::ProgramMessage> messages;
    // Once false it stays false, so a later message on the right thread cannot hide an earlier one
    // on the wrong thread.
    bool messagesOnGuiThread = true;
    std::vector<QEvent::Type> windowFailures;

    void ProcessWndProcException(std::exception_ptr, const QEvent& event) override
    {
        // The base version is not called, so failures recorded here do not reach the guard; the
        // default path is tested with a plain Application.
        windowFailures.push_back(event.type());
    }

    bool IsIdleMessage(const QEvent& event) const override
    {
        if (event.type() == QEvent::Timer && !timersRestartIdle) {
            return false;
        }
        return Application::IsIdleMessage(event);
    }

protected:
    std::intptr_t OnProgramMessage(const ui::ProgramMessage& message) override
    {
        messagesOnGuiThread = messagesOnGuiThread && QThread::currentThread() == thread();
        messages.push_back(message);
        // This id ends the loop with exit code 3, so a test posts it last.
        if (message.id == 1354) {
            Quit(3);
        }
        // The sum lets a sender see that both parameters arrived: 2 and 40 give 42.
        return static_cast<std::intptr_t>(message.wParam) + message.lParam;
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    // Guards set by the tests capture locals by reference; one left installed would refer to dead
    // variables in the next test.
    void TearDown() override { ui::SetExceptionGuard({}); }

    // An idler that records each pass's count (and `note`), does `atFirstPass` in the first
    // pass and ends the loop in the second.
    void AddTwoPassIdler(std::function<void()> atFirstPass, std::function<std::string()> note = {})
    {
        // Returning false asks for no further pass, so the second one comes only if something set
        // up by `atFirstPass` wakes the loop. Without that, Run does not return.
        app.AddIdler([this, atFirstPass, note](long count) {
            passes.push_back(std::to_string(count) + (note ? note() : ""));
            if (passes.size() == 1) {
                atFirstPass();
            } else {
                app.Quit();
            }
            return false;
        });
    }

    TestApplication app;
    std::vector<std::string> passes;
};

// The first idler asks for more at counts 0 and 1, which gives passes 0, 1 and 2. At count 2
// nobody asks, and the posted message starts again at count 0. The third idler then finds eight
// entries, more than 6, and quits with 7.
TEST_F(ApplicationTest, IdlersRunOncePerPassInOrderWhileOneAsksForMore)
{
    app.AddIdler([&](long count) {
        passes.push_back("a" + std::to_string(count));
        return count < 2;
    });
    app.AddIdler([&](long count) {
        passes.push_back("b" + std::to_string(count));
        return false;
    });
    app.AddIdler([&](long count) {
        if (count == 2) {
            app.PostMessage({5007, 0, 0});
        } else if (passes.size() > 6) {
            app.Quit(7);
        }
        return false;
    });

    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(passes, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2", "a0", "b0"}));
}

TEST_F(ApplicationTest, AKickFromAnotherThreadStartsAPass)
{
    std::thread kicker;
    // The thread starts inside the first pass, so its kick cannot come before the loop runs, and
    // `kicker` is joinable once Run has returned.
    AddTwoPassIdler([&] { kicker = std::thread([this] { app.KickIdle(); }); });

    app.Run();
    kicker.join();
    EXPECT_EQ(passes, (std::vector<std::string>{"0", "0"}));
}

TEST_F(ApplicationTest, ATimerStartsAPass)
{
    QTimer timer;
    timer.setSingleShot(true);
    AddTwoPassIdler([&] { timer.start(0); });

    app.Run();
    EXPECT_EQ(passes, (std::vector<std::string>{"0", "0"}));
}

// If timer events restarted idle, the second pass would come at an earlier tick. Only the kick at
// the third tick may start it, hence "0@3".
TEST_F(ApplicationTest, TimersRestartNothingWhenTheProgramSaysSo)
{
    app.timersRestartIdle = false;
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        if (++ticks == 3) {
            timer.stop();
            app.KickIdle();
        }
    });
    AddTwoPassIdler([&] { timer.start(0); }, [&] { return "@" + std::to_string(ticks); });

    app.Run();
    EXPECT_EQ(passes, (std::vector<std::string>{"0@0", "0@3"}));
}

TEST_F(ApplicationTest, MessagesPostedFromAnotherThreadArriveInOrderOnTheGuiThread)
{
    // The thread may post before Run is entered, so early messages have to wait for the loop. The
    // quitting message goes last, so exit code 3 with three records shows that none was overtaken.
    std::thread poster([this] {
        app.PostMessage({5007, 1, -1});
        app.PostMessage({0x157C, 2, 40});
        app.PostMessage({1354, 0, 0});
    });

    EXPECT_EQ(app.Run(), 3);
    poster.join();
    ASSERT_EQ(app.messages.size(), 3u);
    EXPECT_EQ(app.messages[0].id, 5007u);
    EXPECT_EQ(app.messages[0].lParam, -1);
    EXPECT_EQ(app.messages[1].id, 0x157Cu);
    EXPECT_EQ(app.messages[2].id, 1354u);
    EXPECT_TRUE(app.messagesOnGuiThread);
}

TEST_F(ApplicationTest, ASentMessageIsAnsweredAtOnce)
{
    // No loop runs here: the call itself has to deliver the message and return the handler's
    // answer.
    EXPECT_EQ(ui::SendProgramMessage(&app, {0x157C, 2, 40}), 42);
    ASSERT_EQ(app.messages.size(), 1u);
}

TEST_F(ApplicationTest, AThrowingIdlerGoesToTheGuardAndTheOthersRun)
{
    std::vector<std::string> reported;
    ui::SetExceptionGuard([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    });
    // The return type is spelled out because a body that only throws would be deduced as void.
    app.AddIdler([](long) -> bool { throw std::runtime_error("idler failed"); });
    app.AddIdler([&](long count) {
        passes.push_back(std::to_string(count));
        app.Quit();
        return false;
    });

    app.Run();
    EXPECT_EQ(reported, std::vector<std::string>{"idler failed"});
    EXPECT_EQ(passes, std::vector<std::string>{"0"});
}

// A window whose painting fails, handling its events as the layer's windows do.
class FailingPainter : public QWidget {
protected:
    bool event(QEvent* event) override
    {
        // QWidget::event calls paintEvent, so the wrapper catches its exception before it can
        // unwind into Qt's event delivery, which does not support that.
        return ui::RunWindowHandler(*event, [&] { return QWidget::event(event); });
    }
    void paintEvent(QPaintEvent*) override { throw std::runtime_error("paint failed"); }
};

TEST_F(ApplicationTest, AThrowingPaintReachesProcessWndProcException)
{
    FailingPainter window;
    window.resize(40, 30);
    // Paints at once without showing the window, so the failure is already recorded when the call
    // returns.
    window.grab();
    EXPECT_EQ(app.windowFailures, std::vector<QEvent::Type>{QEvent::Paint});
}

TEST(Application, AWindowFailureGoesToTheGuardByDefault)
{
    int reported = 0;
    ui::SetExceptionGuard([&](std::exception_ptr) { ++reported; });
    {
        // The window goes before the application, and both go while the guard is still set.
        ui::Application app;
        FailingPainter window;
        window.resize(40, 30);
        window.grab();
    }
    ui::SetExceptionGuard({});
    EXPECT_EQ(reported, 1);
}

TEST(Guard, TheProgramsGuardIsTheTextViewsGuardToo)
{
    int reported = 0;
    ui::SetExceptionGuard([&](std::exception_ptr) { ++reported; });
    EXPECT_FALSE(textkit::RunGuarded([] { throw std::runtime_error("a view's handler failed"); }));
    ui::SetExceptionGuard({});
    // Runs with the guard cleared: a function that finishes gives true and leaves the count at 1.
    EXPECT_TRUE(textkit::RunGuarded([] {}));
    EXPECT_EQ(reported, 1);
}

TEST(Application, ExecuteSkipsTheLoopWhenInitInstanceFails)
{
    class Refusing : public ui::Application {
    public:
        bool InitInstance() override { return false; }
        int ExitInstance() override { return 9; }
        // Differs from ExitInstance's 9, so entering the loop by mistake could not go unnoticed if
        // its result were returned.
        int Run() override { return 1; }
    };
    Refusing refusing;
    EXPECT_EQ(refusing.Execute(), 9);
}

} // namespace

// Giving back the application lock ends the program only with the last lock of a program
// the user never took over; otherwise the program runs on until something else ends it.
TEST(Application, GivingBackTheLastLockEndsOnlyAProgramTheUserDoesNotControl)
{
    struct Case {
        bool userControl;
        int locks;
        int releases;
        int exitCode;
    };
    constexpr int kEndedByItsIdler = 9;
    // With two locks and no user control, the second release ends the program with 0 instead of
    // the idler's 9. One release out of two leaves a lock, and under user control the count ends
    // nothing, so there the idler decides.
    for (const Case& c : {Case{false, 2, 2, 0}, Case{false, 2, 1, kEndedByItsIdler},
                          Case{true, 1, 1, kEndedByItsIdler}, Case{true, 2, 2, kEndedByItsIdler}}) {
        ui::Application app;
        app.SetUserControl(c.userControl);
        for (int i = 0; i < c.locks; ++i)
            app.LockApp();
        // The releases come before Run, so an ending they cause has to hold until the loop is
        // entered.
        for (int i = 0; i < c.releases; ++i)
            app.ReleaseAppLock();
        app.AddIdler([&](long) {
            app.Quit(kEndedByItsIdler);
            return false;
        });
        EXPECT_EQ(app.Run(), c.exitCode) << "user control " << c.userControl << ", " << c.locks << " locks, "
                                         << c.releases << " given back";
        EXPECT_EQ(app.AppLockCount(), c.locks - c.releases);
    }
}

TEST(Application, TheApplicationLockCountsItsHolders)
{
    ui::Application app;
    EXPECT_TRUE(app.UserControl());
    app.SetUserControl(false);
    EXPECT_FALSE(app.UserControl());
    app.LockApp();
    app.LockApp();
    EXPECT_EQ(app.AppLockCount(), 2);
    // The result tells whether no lock is left: going from 2 to 1 gives false, from 1 to 0 true.
    // At 0 the count stays 0 instead of turning negative.
    EXPECT_FALSE(app.UnlockApp());
    EXPECT_TRUE(app.UnlockApp()) << "the last holder gave its lock back";
    EXPECT_TRUE(app.UnlockApp()) << "an unlock without a lock leaves none";
    EXPECT_EQ(app.AppLockCount(), 0);
}
