/*
 * A name counts as held while at least one NamedLock on it exists, in this process or another; the
 * tests follow this through nested scopes, path-like names and a holder process that is killed.
 */
#include "platform/ui/NamedLock.h"

#include "PrivateRuntime.h"

#include <gtest/gtest.h>

namespace {

class NamedLockTest : public ::testing::Test {
private:
    PrivateRuntime runtime_;
};

TEST_F(NamedLockTest, TheSecondHolderLearnsTheNameExistedAndTheLastOneReleasesIt)
{
    EXPECT_FALSE(ui::NamedLock::IsHeld("BilingualEditor"));
    {
        ui::NamedLock first("BilingualEditor");
        EXPECT_FALSE(first.AlreadyExisted());
        EXPECT_TRUE(ui::NamedLock::IsHeld("BilingualEditor"));
        EXPECT_FALSE(ui::NamedLock::IsHeld("LexiconBrowser"));
        {
            ui::NamedLock second("BilingualEditor");
            EXPECT_TRUE(second.AlreadyExisted());
        }
        // The second lock's end must not free the name while the first still holds it.
        EXPECT_TRUE(ui::NamedLock::IsHeld("BilingualEditor"));
    }
    EXPECT_FALSE(ui::NamedLock::IsHeld("BilingualEditor"));
}

TEST_F(NamedLockTest, NamesThatLookLikePathsStayNames)
{
    ui::NamedLock dots("..");
    // Resolved as a path this would equal "../..", so the last check fails if names are ever
    // normalized.
    ui::NamedLock slashes("../../x/..");
    EXPECT_FALSE(slashes.AlreadyExisted());
    EXPECT_TRUE(ui::NamedLock::IsHeld(".."));
    EXPECT_FALSE(ui::NamedLock::IsHeld("../.."));
}

TEST_F(NamedLockTest, AHolderThatDiesLeavesNothingHeld)
{
    const pid_t holder = StartHolder([] {
        // Static, so the lock outlives the lambda and is held until the process dies.
        static ui::NamedLock lock("LaunchPanel");
        return true;
    });
    ASSERT_GT(holder, 0);

    EXPECT_TRUE(ui::NamedLock::IsHeld("LaunchPanel"));
    KillHolder(holder);
    EXPECT_FALSE(ui::NamedLock::IsHeld("LaunchPanel"));
    ui::NamedLock after("LaunchPanel");
    EXPECT_FALSE(after.AlreadyExisted());
}

} // namespace
