#include "platform/base/Process.h"

#include "platform/base/FileError.h"

#include <gtest/gtest.h>

#include <signal.h>

TEST(Process, ArgumentsReachTheProgramUnchanged)
{
    // Each argument arrives as one word, with no shell to split or expand it.
    auto process = base::Process::Start(
        "sh", {"-c", R"(test "$#" = 2 && test "$1" = "a b;c" && test "$2" = '$HOME*')", "sh", "a b;c", "$HOME*"});
    EXPECT_EQ(process.Wait(), 0);
}

TEST(Process, ExitCodeIsReported)
{
    auto process = base::Process::Start("/bin/sh", {"-c", "exit 3"});
    EXPECT_EQ(process.Wait(INFINITE), 3);
    EXPECT_TRUE(process.HasEnded());
}

TEST(Process, WaitWithATimeOutReturnsNothingWhileRunning)
{
    auto process = base::Process::Start("sleep", {"30"});
    EXPECT_FALSE(process.Wait(10).has_value());
    EXPECT_FALSE(process.HasEnded());
    ::kill(process.Id(), SIGKILL);
    EXPECT_EQ(process.Wait(INFINITE), 128 + SIGKILL);
}

TEST(Process, MissingProgramCannotStart)
{
    EXPECT_THROW(base::Process::Start("/no/such/program", {}), base::FileError);
    EXPECT_THROW(base::Process::Start("no-such-program-anywhere", {}), base::FileError);
}
