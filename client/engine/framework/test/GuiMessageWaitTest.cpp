/*
 * Checks that an event posted to Qt's queue counts as a waiting message, for the GUI thread alone.
 * The event is posted once, looked at from both threads, and then handled by the loop.
 */
#include "client/engine/framework/GuiMessageWait.h"

#include "platform/base/Event.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <thread>

namespace client {
namespace {

// Handles everything Qt's loop holds for the GUI thread now.
void DrainQtEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

TEST(GuiMessageWaitTest, APostedEventEndsTheWaitOnTheGuiThreadOnly)
{
    ASSERT_TRUE(QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"))
        << "the look at the loop's sources needs Qt's GLib loop";
    // Never set, so a wait can end only by a message or by running out of time.
    base::Event never(base::Event::ResetMode::Manual);
    base::Event* events[] = {&never};
    DrainQtEvents();
    EXPECT_FALSE(QtEventsWaiting());
    EXPECT_EQ(MsgWaitForMultipleObjectsExCompat(1, events, 12, 0, 0, GuiThreadMessageWaitPrimitives()), WAIT_TIMEOUT);

    QObject receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    EXPECT_TRUE(QtEventsWaiting());
    // Starts as true, so the false expected later must have come from the thread.
    bool elsewhere = true;
    DWORD elsewhereResult = 0;
    std::thread other([&] {
        elsewhere = QtEventsWaiting();
        elsewhereResult = MsgWaitForMultipleObjectsExCompat(1, events, 12, 0, 0, GuiThreadMessageWaitPrimitives());
    });
    other.join();
    EXPECT_FALSE(elsewhere) << "the GUI thread's events are no message of another thread";
    EXPECT_EQ(elsewhereResult, WAIT_TIMEOUT);
    // With one handle, index 0 would mean the event; 1, the handle count, means a message.
    EXPECT_EQ(MsgWaitForMultipleObjectsExCompat(1, events, 1000, 0, 0, GuiThreadMessageWaitPrimitives()), 1u)
        << "the posted event is a message waiting";
    DrainQtEvents();
    EXPECT_FALSE(QtEventsWaiting()) << "the look handled nothing; the loop did";
}

} // namespace
} // namespace client
