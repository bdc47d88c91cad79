/*
 * Checks that server locks are counted correctly across threads and that releasing the last one
 * ends the main loop.
 */
#include "engine/server/ServerLock.h"

#include "platform/com/Apartment.h"
#include "platform/com/LocalServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace server {
namespace {

TEST(ServerLock, HoldersCountFromAnyThreadAndTheLastUnlockEndsTheMainLoop)
{
    ASSERT_EQ(ServerLockCount(), 0);
    std::optional<ServerLockHolder> first;
    first.emplace();
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([] {
                for (int i = 0; i < 1000; ++i) {
                    ServerLockHolder held;
                    const ServerLockHolder copy = held;
                    // At least three: the outer holder, this thread's own and its copy; other
                    // threads can only add more.
                    EXPECT_GE(ServerLockCount(), 3);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    EXPECT_EQ(ServerLockCount(), 1);
    // The outer holder is still there, so this unlock goes from 2 to 1 and is not the last.
    LockServer();
    UnlockServer();
    EXPECT_EQ(ServerLockCount(), 1);
    first.reset();
    EXPECT_EQ(ServerLockCount(), 0);
    // The quit posted by the last unlock lets the loop return at once.
    com::RunMainLoop();
    EXPECT_EQ(CoResumeClassObjects(), S_OK);
}

} // namespace
} // namespace server
