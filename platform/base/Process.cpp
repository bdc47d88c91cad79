/*
 * Spawns child processes with posix_spawn and collects their exit status with waitpid. Both start
 * functions go through Spawn, which pairs the pid with a process descriptor when the kernel gives
 * one. HasEnded, Wait and Kill all learn the status through Reap, which stores it in exitCode_
 * because a child can be waited for successfully only once.
 */
#include "platform/base/Process.h"

#include "platform/base/FileError.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>

extern char** environ;

namespace base {

namespace {

// How often a process without a descriptor is asked whether it has ended.
constexpr std::chrono::milliseconds kPollInterval{5};

} // namespace

Process Process::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    return Spawn(program, arguments, nullptr);
}

Process Process::StartWithOutputTo(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                   int output)
{
    // These actions are carried out in the child, so the parent's own standard input and output
    // stay as they are.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    try {
        Process process = Spawn(program, arguments, &actions);
        ::posix_spawn_file_actions_destroy(&actions);
        return process;
    } catch (...) {
        ::posix_spawn_file_actions_destroy(&actions);
        throw;
    }
}

Process Process::Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const posix_spawn_file_actions_t* actions)
{
    std::vector<std::string> argv0{program.string()};
    std::vector<char*> argv;
    argv.push_back(argv0[0].data());
    // argv points into these strings, so the vector must not change after the loop and must live
    // until the spawn returns.
    std::vector<std::string> copies(arguments);
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    // "tool" is looked up on PATH, while "./tool" is taken as a path.
    const bool searchPath = program.string().find('/') == std::string::npos;
    const int error = searchPath ? ::posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ)
                                 : ::posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ);
    if (error != 0) {
        // posix_spawn returns its error code, so it is put into errno for FromErrno.
        errno = error;
        throw FileError::FromErrno(program, "cannot start");
    }
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    return Process(pid, pidfd);
}

Process::~Process()
{
    if (pidfd_ >= 0)
        ::close(pidfd_);
    // The reaper thread copies the pid because this object is gone before the wait ends.
    if (pid_ > 0 && !exitCode_)
        std::thread([pid = pid_] { ::waitpid(pid, nullptr, 0); }).detach();
}

Process::Process(Process&& other) noexcept : pid_(other.pid_), pidfd_(other.pidfd_), exitCode_(other.exitCode_)
{
    // With both at -1 the moved-from object's destructor neither closes the descriptor nor reaps
    // the child.
    other.pid_ = -1;
    other.pidfd_ = -1;
}

bool Process::Reap(int options)
{
    // Once reaped, the pid may be given to another process, so it is not waited for again.
    if (exitCode_)
        return true;
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(pid_, &status, options);
    } while (result < 0 && errno == EINTR);
    // 0 means still running under WNOHANG and -1 an error; exitCode_ stays empty for both.
    if (result != pid_)
        return false;
    // An exit with 3 gives 3; an end by SIGKILL (9) gives 128 + 9 = 137.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

bool Process::HasEnded() { return Reap(WNOHANG); }

std::optional<int> Process::Wait(DWORD timeoutMs)
{
    if (timeoutMs == INFINITE) {
        Reap(0);
        return exitCode_;
    }
    if (Reap(WNOHANG))
        return exitCode_;
    if (pidfd_ >= 0)
        WaitForDescriptor(timeoutMs);
    else
        WaitByPolling(timeoutMs);
    // The wait above may have timed out; this reap decides whether there is a code to return.
    Reap(WNOHANG);
    return exitCode_;
}

void Process::Kill()
{
    // HasEnded reaps a finished child first, so the signal is not sent to a pid already given up.
    if (pid_ <= 0 || HasEnded())
        return;
    ::kill(pid_, SIGKILL);
    Reap(0);
}

void Process::WaitForDescriptor(DWORD timeoutMs)
{
    pollfd ready{pidfd_, POLLIN, 0};
    int result;
    do {
        // poll takes a signed int, and a negative timeout would mean no limit, hence the cap at
        // INT_MAX.
        result = ::poll(&ready, 1, static_cast<int>(std::min<DWORD>(timeoutMs, INT_MAX)));
    } while (result < 0 && errno == EINTR);
}

void Process::WaitByPolling(DWORD timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Reap(WNOHANG)) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return;
        // A 12 ms timeout sleeps about 5, 5 and then 2 ms, so the last sleep aims at the deadline.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, kPollInterval));
    }
}

} // namespace base
