#include "platform/base/test/SaveLoopProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

constexpr int kReportTimeoutMs = 20000;

} // namespace

SaveLoopProcess::SaveLoopProcess(const std::string& program, const std::filesystem::path& path, int first)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::string arguments[] = {program, path.string(), std::to_string(first)};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), nullptr};
    const int rc = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    output_ = pipeFds[0];
    if (rc != 0)
        throw std::runtime_error("the save loop could not start: " + program);
}

SaveLoopProcess::~SaveLoopProcess()
{
    if (pid_ > 0)
        Kill(0);
    ::close(output_);
}

std::optional<int> SaveLoopProcess::NextReport()
{
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            const int n = std::stoi(pending_.substr(0, end));
            pending_.erase(0, end + 1);
            return n;
        }
        pollfd fd{output_, POLLIN, 0};
        char buffer[256];
        const ssize_t got = ::poll(&fd, 1, kReportTimeoutMs) == 1 ? ::read(output_, buffer, sizeof buffer) : 0;
        if (got <= 0)
            return std::nullopt;
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

int SaveLoopProcess::Kill(int reported)
{
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    while (const std::optional<int> report = NextReport())
        reported = *report;
    return reported;
}

int KillSaveLoopRepeatedly(const std::string& program, const std::filesystem::path& path, int kills,
                           const std::function<int(const std::filesystem::path&)>& lastSaveIn)
{
    std::mt19937 random(20241217);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 3);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 15000);
    int next = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        SaveLoopProcess loop(program, path, next);
        int reported = next - 1;
        for (int reports = reportsBeforeKill(random); reports > 0; --reports) {
            const std::optional<int> report = loop.NextReport();
            EXPECT_TRUE(report) << "the save loop ended";
            if (!report)
                return next;
            reported = *report;
        }
        // The pause only moves where in its next save the loop is killed; the checks hold
        // wherever that is.
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        reported = loop.Kill(reported);
        // The save under way may have committed without being reported.
        const int saved = lastSaveIn(path);
        EXPECT_TRUE(saved == reported || saved == reported + 1) << "save " << saved << " after " << reported;
        next = saved + 1;
    }
    return next;
}

std::size_t EntriesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}
