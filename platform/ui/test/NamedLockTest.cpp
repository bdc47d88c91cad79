#include "platform/ui/NamedLock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test gets a registry folder of its own, and with it its own runtime folder.
class NamedLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ui-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        ::setenv("SUITE_REGISTRY_DIR", folder_.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("SUITE_REGISTRY_DIR");
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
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
        EXPECT_TRUE(ui::NamedLock::IsHeld("BilingualEditor"));
    }
    EXPECT_FALSE(ui::NamedLock::IsHeld("BilingualEditor"));
}

TEST_F(NamedLockTest, NamesThatLookLikePathsStayNames)
{
    ui::NamedLock dots("..");
    ui::NamedLock slashes("../../x/..");
    EXPECT_FALSE(slashes.AlreadyExisted());
    EXPECT_TRUE(ui::NamedLock::IsHeld(".."));
    EXPECT_FALSE(ui::NamedLock::IsHeld("../.."));
}

TEST_F(NamedLockTest, AHolderThatDiesLeavesNothingHeld)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(ready[0]);
        ui::NamedLock lock("LaunchPanel");
        const char byte = 'h';
        if (::write(ready[1], &byte, 1) != 1) {
            std::_Exit(1);
        }
        ::pause();
        std::_Exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    EXPECT_TRUE(ui::NamedLock::IsHeld("LaunchPanel"));
    ::kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_FALSE(ui::NamedLock::IsHeld("LaunchPanel"));
    ui::NamedLock after("LaunchPanel");
    EXPECT_FALSE(after.AlreadyExisted());
}

} // namespace
