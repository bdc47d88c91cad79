#include "platform/base/Thread.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>

using base::Event;
using base::Thread;

TEST(Thread, SuspendedThreadRunsOnlyOnceResumed)
{
    std::atomic<bool> ran{false};
    Thread thread([&] {
        ran = true;
        return DWORD{7};
    });
    EXPECT_FALSE(thread.Join(20)) << "a suspended thread ended without being resumed";
    EXPECT_FALSE(ran);
    EXPECT_EQ(thread.ExitCode(), STILL_ACTIVE);

    thread.Resume();
    ASSERT_TRUE(thread.Join(INFINITE));
    EXPECT_TRUE(ran);
    EXPECT_EQ(thread.ExitCode(), 7u);
}

TEST(Thread, DroppedThreadNeverRuns)
{
    std::atomic<bool> ran{false};
    {
        Thread dropped([&] {
            ran = true;
            return DWORD{0};
        });
        dropped.Drop();
        ASSERT_TRUE(dropped.Join(INFINITE));
        EXPECT_TRUE(dropped.HasEnded());
        dropped.Resume();
    }
    {
        Thread neverResumed([&] {
            ran = true;
            return DWORD{0};
        });
    }
    EXPECT_FALSE(ran);
}

TEST(Thread, HasEndedBeforeAndAfterTheBodyReturns)
{
    Event release(Event::ResetMode::Manual);
    Thread thread([&] {
        release.Wait();
        return DWORD{3};
    });
    thread.Resume();
    EXPECT_FALSE(thread.HasEnded());
    EXPECT_EQ(thread.ExitCode(), STILL_ACTIVE);
    release.Set();
    ASSERT_TRUE(thread.Join(INFINITE));
    EXPECT_TRUE(thread.HasEnded());
    EXPECT_EQ(thread.ExitCode(), 3u);
}

TEST(Thread, RunsOnTheRequestedStackSize)
{
    for (std::size_t requested : {std::size_t{65536}, std::size_t{1} << 20}) {
        std::size_t actual = 0;
        Thread thread([&] {
            pthread_attr_t attr;
            pthread_getattr_np(pthread_self(), &attr);
            pthread_attr_getstacksize(&attr, &actual);
            pthread_attr_destroy(&attr);
            return DWORD{0};
        }, requested);
        thread.Resume();
        ASSERT_TRUE(thread.Join());
        EXPECT_EQ(thread.StackSize(), Thread::EffectiveStackSize(requested));
        EXPECT_GE(actual, requested);
        EXPECT_EQ(actual, Thread::EffectiveStackSize(requested));
    }
}

TEST(Thread, EndedEventJoinsAWaitForSeveral)
{
    Event stop(Event::ResetMode::Manual);
    Thread thread([] { return DWORD{0}; });
    thread.Resume();
    EXPECT_EQ(Event::WaitForAny({&stop, &thread.EndedEvent()}, INFINITE), WAIT_OBJECT_0 + 1);
}

TEST(Thread, DetachedThreadGoesOnAlone)
{
    auto release = std::make_shared<Event>(Event::ResetMode::Manual);
    auto finished = std::make_shared<Event>(Event::ResetMode::Manual);
    {
        Thread thread([release, finished] {
            release->Wait();
            finished->Set();
            return DWORD{0};
        });
        thread.Resume();
        thread.Detach();
    }
    release->Set();
    EXPECT_TRUE(finished->Wait(INFINITE));
}
