// What the tests of servers in processes of their own share: the processes a process
// started, a wait for a process's end, and a client in a process of its own that holds an
// object of a local server until the test kills it.
#pragma once

#include "platform/base/Types.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// The state letter (R, S, Z, ...) and the parent of process `pid`; false when it does not exist.
inline bool ReadProcessStat(pid_t pid, char& state, int& parent)
{
    std::string stat;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/stat"), stat);
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2;
}

// Whether process `pid` has ended whole: a killed process's first thread shows as a zombie
// while its other threads may still be closing the files (and sockets) they share.
inline bool EndedWhole(pid_t pid)
{
    char state = 0;
    int parent = 0;
    if (!ReadProcessStat(pid, state, parent) || state == 'X')
        return true;
    if (state != 'Z')
        return false;
    std::error_code error;
    const std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    return error || std::distance(tasks, std::filesystem::directory_iterator()) <= 1;
}

// The processes that `parent` started and that still run.
inline std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stoi(name));
        char state = 0;
        int parentOf = 0;
        if (ReadProcessStat(pid, state, parentOf) && parentOf == parent && state != 'Z')
            children.push_back(pid);
    }
    return children;
}

// The children of this process that still run (servers it started).
inline std::vector<pid_t> ChildrenRunning() { return ChildrenOf(::getpid()); }

// Waits for the end of process `pid` (a child of ours or not): true once all its threads
// have ended, so its files and sockets are closed; false when it still runs after `waitMs`.
// Without a process descriptor (pidfd_open refused, as under valgrind) the process's state
// is read again every few milliseconds.
inline bool ProcessGone(LONG pid, int waitMs = 10000)
{
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (process < 0 && errno == ESRCH)
        return true;
    if (process >= 0) {
        pollfd ended{process, POLLIN, 0};
        const int ready = ::poll(&ended, 1, waitMs);
        ::close(process);
        return ready == 1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!EndedWhole(static_cast<pid_t>(pid))) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Kills process `pid` and waits until it has ended whole, so that the locks and sockets it
// held are let go before the test goes on or ends; false when it still runs after `waitMs`.
inline bool KillAndAwaitEnd(LONG pid, int waitMs = 10000)
{
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    return ProcessGone(pid, waitMs);
}

// Ends the children of this process that still run, and waits for their ends.
inline void EndChildrenLeftRunning()
{
    for (pid_t child : ChildrenRunning())
        KillAndAwaitEnd(child);
}

// Starts the class holding client (ClassHoldingClient.cpp, at `client`) on `className` (a
// ProgID or a CLSID in braces), kills it with SIGKILL once it holds its object, and waits at
// most `boundMs` for the end of the server that its activation started. Fails when the client
// holds nothing, started no server, or the server outlives the bound (it is killed then, as
// nothing else would end it).
inline ::testing::AssertionResult ServerEndsOnceItsKilledHolderDies(const std::string& client,
                                                                    const std::string& className, int boundMs,
                                                                    bool classObjectOnly = false)
{
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return ::testing::AssertionFailure() << "no pipe for the client";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    std::string name = className;
    std::string kind = "class-object";
    char* argv[] = {const_cast<char*>(client.c_str()), name.data(), classObjectOnly ? kind.data() : nullptr, nullptr};
    pid_t pid = -1;
    const int started = ::posix_spawn(&pid, client.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    char mark = 0;
    const bool marked = started == 0 && ::read(output[0], &mark, 1) == 1;
    ::close(output[0]);
    if (started != 0)
        return ::testing::AssertionFailure() << "the client did not start";
    const std::vector<pid_t> servers = ChildrenOf(pid);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    if (!marked || mark != '1')
        return ::testing::AssertionFailure() << "the client holds no object of " << className;
    if (servers.size() != 1)
        return ::testing::AssertionFailure() << "the client started " << servers.size() << " servers, not one";
    if (ProcessGone(servers[0], boundMs))
        return ::testing::AssertionSuccess();
    ::kill(servers[0], SIGKILL);
    ::waitpid(servers[0], nullptr, 0);
    return ::testing::AssertionFailure() << "the server still runs " << boundMs << " ms after its last client died";
}
