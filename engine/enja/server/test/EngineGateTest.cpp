/*
 * Exercises a gate that admits several shared holders or one exclusive holder, using a second
 * thread for the side that has to wait. The tests fix the order of events with events, joins and
 * wake calls, not with sleeps.
 */
#include "engine/enja/server/EngineGate.h"

#include "platform/base/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace enja {
namespace {

TEST(EngineGate, SharedHoldersRunTogetherAndAnExclusiveOneWaitsForThem)
{
    std::atomic<int> leaves{0};
    EngineGate gate([&] { ++leaves; });
    ASSERT_TRUE(gate.Enter(EngineGate::Mode::Shared));
    ASSERT_TRUE(gate.Enter(EngineGate::Mode::Shared));
    EXPECT_EQ(gate.SharedHolders(), 2);
    base::Event entered(base::Event::ResetMode::Manual);
    std::thread exclusive([&] {
        EngineGateHolder holder(gate, EngineGate::Mode::Exclusive);
        EXPECT_EQ(gate.SharedHolders(), 0);
        entered.Set();
    });
    gate.Leave(EngineGate::Mode::Shared);
    // One shared holder is left, so the exclusive thread must not be inside. The check holds
    // whether or not that thread has been scheduled yet.
    EXPECT_FALSE(entered.IsSet() && gate.SharedHolders() != 0);
    gate.Leave(EngineGate::Mode::Shared);
    exclusive.join();
    EXPECT_TRUE(entered.IsSet());
    EXPECT_EQ(leaves, 1); // the exclusive holder's leave only
}

TEST(EngineGate, AWaitEndsWithoutEnteringOnceItsStopAnswersTrue)
{
    EngineGate gate;
    ASSERT_TRUE(gate.Enter(EngineGate::Mode::Exclusive));
    std::atomic<bool> stop{false};
    bool entered = true;
    std::thread waiter([&] { entered = gate.Enter(EngineGate::Mode::Shared, [&] { return stop.load(); }); });
    stop = true;
    // The flag is set before the wake, so a woken waiter that asks its stop again finds it true. A
    // thread that starts late finds it true at once.
    gate.WakeWaiters();
    waiter.join();
    EXPECT_FALSE(entered);
    EXPECT_EQ(gate.SharedHolders(), 0);
    gate.Leave(EngineGate::Mode::Exclusive);
    EXPECT_TRUE(gate.Enter(EngineGate::Mode::Shared));
    gate.Leave(EngineGate::Mode::Shared);
}

// The observer hears of each Enter that has to wait, and of no other.
TEST(EngineGate, TheWaitObserverHearsOfEachEnterThatWaits)
{
    EngineGate gate;
    std::atomic<int> waits{0};
    base::Event waiting(base::Event::ResetMode::Manual);
    gate.SetWaitObserver([&] {
        ++waits;
        waiting.Set();
    });
    ASSERT_TRUE(gate.Enter(EngineGate::Mode::Shared));
    ASSERT_TRUE(gate.Enter(EngineGate::Mode::Shared));
    EXPECT_EQ(waits, 0);
    std::thread exclusive([&] { EngineGateHolder holder(gate, EngineGate::Mode::Exclusive); });
    // Without this wait both shared holders could leave before the thread reaches the gate. It
    // would then enter at once and the count would stay at 0.
    waiting.Wait();
    EXPECT_EQ(gate.SharedHolders(), 2);
    gate.Leave(EngineGate::Mode::Shared);
    gate.Leave(EngineGate::Mode::Shared);
    exclusive.join();
    EXPECT_EQ(waits, 1);
    // With the observer removed, the count must stay at 1.
    gate.SetWaitObserver({});
    ASSERT_TRUE(gate.Enter(EngineGate::Mode::Exclusive));
    gate.Leave(EngineGate::Mode::Exclusive);
    EXPECT_EQ(waits, 1);
}

} // namespace
} // namespace enja
