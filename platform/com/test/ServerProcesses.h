// What the tests of servers in processes of their own share: the end of the servers a
// failed test left running, and a client in a process of its own that holds an object of a
// local server until the test kills it.
#pragma once

#include "platform/com/test/ProcessWaits.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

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
