/*
 * Pins down how base::Event behaves: manual and automatic reset, time-outs, waits for any or all
 * of several events, and links that may outlive their event. Wait(0) serves as a probe but takes
 * an automatic event's signal, while IsSet looks without taking it. Where threads are involved,
 * what must happen is awaited without a limit, so a lost signal shows as a hang.
 */
#include "platform/base/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using base::Event;

TEST(Event, ManualResetStaysSetUntilReset)
{
    Event event(Event::ResetMode::Manual);
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0)) << "a manual-reset event is not consumed by a wait";
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, AutoResetReleasesOneWaitThenResets)
{
    Event event(Event::ResetMode::Auto, true);
    EXPECT_TRUE(event.IsSet());
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, WaitTimesOutWhenNobodySignals)
{
    Event event(Event::ResetMode::Manual);
    EXPECT_FALSE(event.Wait(15));
    EXPECT_EQ(Event::WaitForAny({&event}, 15), WAIT_TIMEOUT);
}

TEST(Event, WaiterWakesWhenAnotherThreadSets)
{
    Event event(Event::ResetMode::Auto);
    Event started(Event::ResetMode::Manual);
    bool woke = false;
    std::thread waiter([&] {
        started.Set();
        woke = event.Wait(INFINITE);
    });
    // Shows only that the waiter is running, not that it already sleeps in Wait. Either order must
    // work, since the signal stays set until a wait takes it.
    started.Wait();
    event.Set();
    waiter.join();
    EXPECT_TRUE(woke);
    EXPECT_FALSE(event.IsSet()) << "the waiter consumed the auto-reset signal";
}

TEST(Event, WaitForAnyReportsTheFirstSignalledEvent)
{
    // With several events set, the lowest index is reported: {false, true, true} gives
    // WAIT_OBJECT_0 + 1.
    struct Case {
        std::vector<bool> set;
        DWORD expected;
    };
    const Case cases[] = {
        {{false, false, false}, WAIT_TIMEOUT},
        {{false, true, false}, WAIT_OBJECT_0 + 1},
        {{false, true, true}, WAIT_OBJECT_0 + 1},
        {{true, false, true}, WAIT_OBJECT_0},
        {{false, false, true}, WAIT_OBJECT_0 + 2},
    };
    for (const Case& c : cases) {
        // Made anew for each case, because a successful wait resets the automatic event it
        // reports.
        Event a(Event::ResetMode::Auto, c.set[0]), b(Event::ResetMode::Auto, c.set[1]), d(Event::ResetMode::Auto, c.set[2]);
        EXPECT_EQ(Event::WaitForAny({&a, &b, &d}, 0), c.expected);
    }
}

TEST(Event, WaitForAnyWakesOnASetFromAnotherThread)
{
    Event first(Event::ResetMode::Manual), second(Event::ResetMode::Manual);
    // The Set may come before or during the wait; both must report index 1.
    std::thread setter([&] { second.Set(); });
    EXPECT_EQ(Event::WaitForAny({&first, &second}, INFINITE), WAIT_OBJECT_0 + 1);
    setter.join();
}

TEST(Event, WaitForAllConsumesAutoEventsOnlyWhenAllAreSet)
{
    Event autoEvent(Event::ResetMode::Auto, true);
    Event manual(Event::ResetMode::Manual);
    // The manual event is still unset, so the wait runs out its 10 ms and must not take the
    // automatic signal on the way.
    EXPECT_EQ(Event::WaitForAll({&autoEvent, &manual}, 10), WAIT_TIMEOUT);
    EXPECT_TRUE(autoEvent.IsSet()) << "a wait for all that timed out took nothing";

    manual.Set();
    // Success takes the automatic signal and leaves the manual event set.
    EXPECT_EQ(Event::WaitForAll({&autoEvent, &manual}, 0), WAIT_OBJECT_0);
    EXPECT_FALSE(autoEvent.IsSet());
    EXPECT_TRUE(manual.IsSet());
}

TEST(Event, WaitForAllWakesWhenTheLastEventIsSet)
{
    Event a(Event::ResetMode::Manual, true), b(Event::ResetMode::Manual);
    std::thread setter([&] { b.Set(); });
    EXPECT_EQ(Event::WaitForAll({&a, &b}, INFINITE), WAIT_OBJECT_0);
    setter.join();
}

TEST(Event, OneAutoSignalReleasesExactlyOneOfTwoWaiters)
{
    Event event(Event::ResetMode::Auto);
    Event done(Event::ResetMode::Auto);
    // A plain int is enough: the second waiter wakes only after the second Set, which follows the
    // first waiter's done signal, and the final read follows both joins.
    int released = 0;
    auto wait = [&] {
        if (event.Wait(INFINITE)) {
            ++released;
            done.Set();
        }
    };
    std::thread one(wait), two(wait);
    event.Set();
    ASSERT_TRUE(done.Wait(INFINITE));
    // The wait before this one took the first done signal, so another within 20 ms could only come
    // from the second waiter.
    EXPECT_FALSE(done.Wait(20)) << "a second waiter was released by the same signal";
    event.Set();
    one.join();
    two.join();
    EXPECT_EQ(released, 2);
}

TEST(Event, ALinkSignalsTheEventWhileItLivesAndNothingAfter)
{
    auto event = std::make_unique<Event>(Event::ResetMode::Manual);
    const Event::Link link = event->MakeLink();
    // The temporary event is destroyed at the end of this statement, so this link is expired from
    // the start.
    const Event::Link other = Event(Event::ResetMode::Manual).MakeLink();
    EXPECT_TRUE(link.SameEventAs(event->MakeLink()));
    EXPECT_FALSE(link.SameEventAs(other));
    EXPECT_FALSE(link.Expired());
    EXPECT_TRUE(link.Set());
    EXPECT_TRUE(event->Wait(0));
    event.reset();
    EXPECT_TRUE(link.Expired());
    EXPECT_FALSE(link.Set()) << "a link to a destroyed event signals nothing";
    EXPECT_TRUE(other.Expired());
    EXPECT_FALSE(link.SameEventAs(other)) << "links to two destroyed events still tell them apart";
}
