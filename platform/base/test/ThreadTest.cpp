#include "platform/base/Thread.h"
#include "platform/base/test/UnderValgrind.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <memory>
#include <vector>

using base::Event;
using base::Thread;

namespace {

// Every behaviour of a thread holds whether it runs on a system thread of its own or on one
// that an earlier thread left parked.
class ThreadOfEitherKind : public ::testing::TestWithParam<Thread::Reuse> {};

INSTANTIATE_TEST_SUITE_P(Reuse, ThreadOfEitherKind, ::testing::Values(Thread::Reuse::Fresh, Thread::Reuse::Parked));

} // namespace

TEST_P(ThreadOfEitherKind, SuspendedThreadRunsOnlyOnceResumed)
{
    std::atomic<bool> ran{false};
    Thread thread([&] {
        ran = true;
        return DWORD{7};
    }, 0, GetParam());
    EXPECT_FALSE(thread.Join(20)) << "a suspended thread ended without being resumed";
    EXPECT_FALSE(ran);
    EXPECT_EQ(thread.ExitCode(), STILL_ACTIVE);

    thread.Resume();
    ASSERT_TRUE(thread.Join(INFINITE));
    EXPECT_TRUE(ran);
    EXPECT_EQ(thread.ExitCode(), 7u);
}

TEST_P(ThreadOfEitherKind, DroppedThreadNeverRuns)
{
    std::atomic<bool> ran{false};
    {
        Thread dropped([&] {
            ran = true;
            return DWORD{0};
        }, 0, GetParam());
        dropped.Drop();
        ASSERT_TRUE(dropped.Join(INFINITE));
        EXPECT_TRUE(dropped.HasEnded());
        dropped.Resume();
    }
    {
        Thread neverResumed([&] {
            ran = true;
            return DWORD{0};
        }, 0, GetParam());
    }
    EXPECT_FALSE(ran);
}

TEST_P(ThreadOfEitherKind, HasEndedBeforeAndAfterTheBodyReturns)
{
    Event release(Event::ResetMode::Manual);
    Thread thread([&] {
        release.Wait();
        return DWORD{3};
    }, 0, GetParam());
    thread.Resume();
    EXPECT_FALSE(thread.HasEnded());
    EXPECT_EQ(thread.ExitCode(), STILL_ACTIVE);
    release.Set();
    ASSERT_TRUE(thread.Join(INFINITE));
    EXPECT_TRUE(thread.HasEnded());
    EXPECT_EQ(thread.ExitCode(), 3u);
}

TEST_P(ThreadOfEitherKind, RunsOnTheRequestedStackSize)
{
    for (std::size_t requested : {std::size_t{65536}, std::size_t{1} << 20}) {
        std::size_t actual = 0;
        Thread thread([&] {
            pthread_attr_t attr;
            pthread_getattr_np(pthread_self(), &attr);
            pthread_attr_getstacksize(&attr, &actual);
            pthread_attr_destroy(&attr);
            return DWORD{0};
        }, requested, GetParam());
        thread.Resume();
        ASSERT_TRUE(thread.Join());
        EXPECT_EQ(thread.StackSize(), Thread::EffectiveStackSize(requested));
        // valgrind gives every thread a stack of its own size.
        if (RunningUnderValgrind())
            continue;
        EXPECT_GE(actual, requested);
        EXPECT_EQ(actual, Thread::EffectiveStackSize(requested));
    }
}

TEST_P(ThreadOfEitherKind, EndedEventJoinsAWaitForSeveral)
{
    Event stop(Event::ResetMode::Manual);
    Thread thread([] { return DWORD{0}; }, 0, GetParam());
    thread.Resume();
    EXPECT_EQ(Event::WaitForAny({&stop, &thread.EndedEvent()}, INFINITE), WAIT_OBJECT_0 + 1);
}

TEST_P(ThreadOfEitherKind, DetachedThreadGoesOnAlone)
{
    auto release = std::make_shared<Event>(Event::ResetMode::Manual);
    auto finished = std::make_shared<Event>(Event::ResetMode::Manual);
    {
        Thread thread([release, finished] {
            release->Wait();
            finished->Set();
            return DWORD{0};
        }, 0, GetParam());
        thread.Resume();
        thread.Detach();
    }
    release->Set();
    EXPECT_TRUE(finished->Wait(INFINITE));
}

// The system thread under a thread, for telling whether two threads ran on the same one.
pthread_t SystemThreadOf(Thread::Reuse reuse, std::size_t stackSize, DWORD code = 0)
{
    pthread_t ran{};
    Thread thread([&] {
        ran = pthread_self();
        return code;
    }, stackSize, reuse);
    thread.Resume();
    EXPECT_TRUE(thread.Join());
    EXPECT_EQ(thread.ExitCode(), code);
    return ran;
}

TEST(ParkedThread, TheNextThreadOfItsStackSizeRunsOnTheSameSystemThread)
{
    constexpr std::size_t kStack = 256 * 1024;
    const pthread_t first = SystemThreadOf(Thread::Reuse::Parked, kStack, 5);
    EXPECT_TRUE(pthread_equal(SystemThreadOf(Thread::Reuse::Parked, kStack, 6), first));
    EXPECT_FALSE(pthread_equal(SystemThreadOf(Thread::Reuse::Parked, 2 * kStack), first))
        << "a parked thread carries only threads of its own stack size";
    EXPECT_FALSE(pthread_equal(SystemThreadOf(Thread::Reuse::Fresh, kStack), first))
        << "a fresh thread never takes a parked one";
}

TEST(ParkedThread, AThreadDroppedUnrunLeavesItsSystemThreadToTheNext)
{
    constexpr std::size_t kStack = 320 * 1024;
    const pthread_t first = SystemThreadOf(Thread::Reuse::Parked, kStack);
    std::atomic<bool> ran{false};
    {
        Thread dropped([&] {
            ran = true;
            return DWORD{0};
        }, kStack, Thread::Reuse::Parked);
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(pthread_equal(SystemThreadOf(Thread::Reuse::Parked, kStack), first));
}

TEST(ParkedThread, ThreadsRunningAtOnceEachHaveASystemThreadOfTheirOwn)
{
    constexpr std::size_t kStack = 384 * 1024;
    Event release(Event::ResetMode::Manual);
    pthread_t ran[2]{};
    std::vector<std::unique_ptr<Thread>> threads;
    for (pthread_t& each : ran) {
        threads.push_back(std::make_unique<Thread>([&] {
            each = pthread_self();
            release.Wait();
            return DWORD{0};
        }, kStack, Thread::Reuse::Parked));
        threads.back()->Resume();
    }
    release.Set();
    for (const auto& thread : threads)
        ASSERT_TRUE(thread->Join());
    EXPECT_FALSE(pthread_equal(ran[0], ran[1]));
}
