// Processes as the tests of servers see them: the state of a process, the processes a
// process started, and a wait for a process's end. Free of the test framework, so that the
// test registry (TemporaryRegistry.h), which benchmarks use too, can wait with them.
#pragma once

#include "platform/base/Types.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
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

// The processes other than this one whose environment gives `variable` the value `value`:
// the programs started while it had that value, and theirs.
inline std::vector<pid_t> ProcessesWithVariable(const char* variable, const std::string& value)
{
    const std::string entry = std::string(variable) + "=" + value;
    std::vector<pid_t> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stoi(name));
        std::ifstream environment(it->path() / "environ", std::ios::binary);
        for (std::string line; pid != ::getpid() && std::getline(environment, line, '\0');) {
            if (line == entry) {
                found.push_back(pid);
                break;
            }
        }
    }
    return found;
}
