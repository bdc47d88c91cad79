#include "platform/base/Process.h"
#include "platform/base/test/UnderValgrind.h"

#include "platform/base/FileError.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Takes every free descriptor below a lowered limit for its lifetime, so pidfd_open fails
// as it does where a kernel or a seccomp filter refuses it. They are closed on exec, so a
// program started meanwhile has descriptors of its own.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp()
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 256);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int taken; (taken = ::fcntl(0, F_DUPFD_CLOEXEC, 0)) >= 0;)
            taken_.push_back(taken);
    }
    ~DescriptorsUsedUp()
    {
        for (int taken : taken_)
            ::close(taken);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;

private:
    rlimit saved_{};
    std::vector<int> taken_;
};

// The process descriptors (pidfds) this process holds.
int ProcessDescriptorsOpen()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string() == "anon_inode:[pidfd]")
            ++count;
    }
    return count;
}

// The state letter of thread `tid` of this process: R running, S sleeping, ...
char ThreadState(pid_t tid)
{
    std::string stat;
    std::getline(std::ifstream("/proc/self/task/" + std::to_string(tid) + "/stat"), stat);
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

} // namespace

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

TEST(Process, OutputGoesToTheDescriptorAndInputIsEmpty)
{
    TempFolder folder;
    const std::filesystem::path printed = folder / "printed";
    const int output = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(output, 0);
    // The program reads its input to the end (nothing) and prints its argument.
    auto process = base::Process::StartWithOutputTo("sh", {"-c", R"(cat; printf '%s' "$1")", "sh", "one -two"}, output);
    ::close(output);
    EXPECT_EQ(process.Wait(60000), 0);
    std::string text;
    std::getline(std::ifstream(printed), text);
    EXPECT_EQ(text, "one -two");
}

TEST(Process, KillEndsARunningProcessAndLeavesAnEndedOne)
{
    auto running = base::Process::Start("sleep", {"30"});
    running.Kill();
    EXPECT_TRUE(running.HasEnded());
    EXPECT_EQ(running.Wait(0), 128 + SIGKILL);

    auto ended = base::Process::Start("/bin/sh", {"-c", "exit 4"});
    ASSERT_EQ(ended.Wait(), 4);
    ended.Kill();
    EXPECT_EQ(ended.Wait(0), 4);
}

TEST(Process, MissingProgramCannotStart)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << "valgrind starts a child without the vfork through which a failed exec is reported";
    EXPECT_THROW(base::Process::Start("/no/such/program", {}), base::FileError);
    EXPECT_THROW(base::Process::Start("no-such-program-anywhere", {}), base::FileError);
    EXPECT_THROW(base::Process::StartWithOutputTo("/no/such/program", {}, 1), base::FileError);
}

TEST(Process, WaitWithoutAProcessDescriptorWaitsForTheEnd)
{
    // The program ends once something opens and closes the pipe it reads.
    TempFolder folder;
    const std::filesystem::path release = folder / "release";
    ASSERT_EQ(::mkfifo(release.c_str(), 0600), 0);
    const int descriptorsBefore = ProcessDescriptorsOpen();
    std::optional<base::Process> process;
    {
        DescriptorsUsedUp usedUp;
        process.emplace(base::Process::Start("/bin/sh", {"-c", R"(read line < "$1"; exit 5)", "sh", release.string()}));
    }
    ASSERT_EQ(ProcessDescriptorsOpen(), descriptorsBefore) << "the process was started without a descriptor";

    // The program is let go only once this thread sleeps inside Wait (or has gone past it),
    // so only a Wait that waits for the end sees it.
    const pid_t waiter = ::gettid();
    std::atomic<bool> waiting{false};
    std::thread releaser([&] {
        while (!waiting || ThreadState(waiter) != 'S')
            std::this_thread::yield();
        std::ofstream{release};
    });
    waiting = true;
    const std::optional<int> code = process->Wait(60000);
    releaser.join();
    EXPECT_EQ(code, 5);
}
