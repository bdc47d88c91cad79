#include "quick/GlanceApplication.h"

#include "quick/test/WindowFixture.h"

#include "platform/ui/FrameWindow.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace quick {
namespace {

class GlanceApplicationTest : public testing::WindowFixture {};

// The last release arriving inside the event loop (as it does while the window waits in an
// outgoing call that serves incoming ones) leaves the window whole until a later turn of the loop.
TEST_F(GlanceApplicationTest, TheLastReleaseInsideTheEventLoopDeletesTheWindowAtALaterTurn)
{
    auto* application = new GlanceApplication(true);
    application->AddRef();
    MainWindow* window = GlanceApplication::Window();
    ASSERT_NE(window, nullptr);
    window->CreateFrame();
    const QPointer<ui::FrameWindow> frame = window->Frame();
    ASSERT_FALSE(frame.isNull());

    bool wholeAfterTheRelease = false;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        application->Release();
        wholeAfterTheRelease = !frame.isNull();
        loop.quit();
    });
    loop.exec();

    EXPECT_TRUE(wholeAfterTheRelease) << "the window went while the released call was still on the stack";
    EXPECT_EQ(GlanceApplication::Window(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return frame.isNull(); })) << "the window outlived the loop's next turns";
}

TEST_F(GlanceApplicationTest, TheLastReleaseOutsideAnEventLoopDeletesTheWindowAtOnce)
{
    auto* application = new GlanceApplication(true);
    application->AddRef();
    GlanceApplication::Window()->CreateFrame();
    const QPointer<ui::FrameWindow> frame = GlanceApplication::Window()->Frame();
    application->Release();
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(GlanceApplication::Window(), nullptr);
}

} // namespace
} // namespace quick
