// The translation lock's wait observer, through which the engine's tests learn that a
// request waits for a chain that holds the lock.
#include "engine/enja/core/TranslationLock.h"

#include "platform/base/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace enja {
namespace {

class TranslationLockTest : public ::testing::Test {
protected:
    void TearDown() override { TranslationLock().SetWaitObserver({}); }
};

// A thread that finds the lock held by another is heard of before it waits; the holder
// taking it again, or a thread finding it free, is not.
TEST_F(TranslationLockTest, TheObserverHearsOfThreadsThatWait)
{
    std::atomic<int> waits{0};
    base::Event waiting(base::Event::ResetMode::Manual);
    TranslationLock().SetWaitObserver([&] {
        ++waits;
        waiting.Set();
    });
    std::atomic<bool> entered{false};
    std::thread other;
    {
        const std::lock_guard outer(TranslationLock());
        {
            const std::lock_guard again(TranslationLock());
        }
        EXPECT_EQ(waits, 0);
        other = std::thread([&] {
            const std::lock_guard hold(TranslationLock());
            entered = true;
        });
        waiting.Wait();
        EXPECT_FALSE(entered);
    }
    other.join();
    EXPECT_TRUE(entered);
    EXPECT_EQ(waits, 1);
    std::thread([] { const std::lock_guard hold(TranslationLock()); }).join();
    EXPECT_EQ(waits, 1);
}

} // namespace
} // namespace enja
