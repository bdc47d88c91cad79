#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt's own frames are built without exception support, so a failure that unwinds through
// them (as a slot's does, from inside the button's mouse handling) leaves their locals
// allocated. The guard is the last resort for exactly that case; the leak checker is told
// to ignore what such a deliberate failure leaves behind.
struct QtFramesUnwound {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler disabled;
#endif
};

// An application that records the events whose window handlers failed.
class RecordingApplication : public ui::Application {
public:
    std::vector<QEvent::Type> windowFailures;

    void ProcessWndProcException(std::exception_ptr, const QEvent& event) override
    {
        windowFailures.push_back(event.type());
    }
};

// Collects what reaches the guard.
class GuiApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::SetExceptionGuard([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                reported.push_back(e.what());
            }
        });
    }
    void TearDown() override { ui::SetExceptionGuard({}); }

    RecordingApplication app;
    std::vector<std::string> reported;
};

// A window with no handling of its own around its events.
class PlainFailingPainter : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { throw std::runtime_error("paint failed"); }
};

TEST_F(GuiApplicationTest, AWindowsFailingHandlerReachesProcessWndProcException)
{
    PlainFailingPainter window;
    window.resize(40, 30);
    window.grab();
    EXPECT_EQ(app.windowFailures, std::vector<QEvent::Type>{QEvent::Paint});
    EXPECT_TRUE(reported.empty());
}

TEST_F(GuiApplicationTest, AFailingClickHandlerIsCaughtAndTheLoopGoesOn)
{
    [[maybe_unused]] const QtFramesUnwound unwound;
    QPushButton button("Go");
    button.resize(60, 20);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        if (++clicks == 1) {
            throw std::runtime_error("command failed");
        }
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2) << "the loop went on after the failure";
    EXPECT_EQ(app.windowFailures, std::vector<QEvent::Type>{QEvent::MouseButtonRelease});
}

TEST_F(GuiApplicationTest, AFailingQueuedCallGoesToTheGuardAndTheLoopGoesOn)
{
    QObject target;
    bool later = false;
    QTimer::singleShot(0, &target, [] { throw std::runtime_error("queued call failed"); });
    QTimer::singleShot(0, &target, [&] {
        later = true;
        app.Quit();
    });
    app.Run();
    EXPECT_EQ(reported, std::vector<std::string>{"queued call failed"});
    EXPECT_TRUE(later);
}

TEST_F(GuiApplicationTest, AFailingTimerOfAnObjectGoesToTheGuard)
{
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 2) {
            app.Quit();
        }
        throw std::runtime_error("tick failed");
    });
    timer.start(0);
    app.Run();
    EXPECT_EQ(reported, (std::vector<std::string>{"tick failed", "tick failed"}));
}

TEST(GuiApplication, AWriteToAPipeWhoseReaderHasGoneFailsAndTheProgramGoesOn)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    errno = 0;
    EXPECT_EQ(::write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);
}

} // namespace
