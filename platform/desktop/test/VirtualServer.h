// An Xvfb server of its own for a test, on the display it chose, ended with the object.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

extern char** environ;

namespace desktop::test {

// How long a test waits for the server or for an event before it gives up.
inline constexpr int kPatienceMs = 10000;

class VirtualServer {
public:
    VirtualServer()
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        // Without -noreset the server starts afresh whenever its last client leaves, and a
        // client that connects meanwhile is turned away.
        char* arguments[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>("1"),
                             const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), const_cast<char*>("-noreset"),
                             nullptr};
        const bool started = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, arguments, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        if (started)
            display_ = ReadDisplay(pipeEnds[0]);
        ::close(pipeEnds[0]);
    }
    ~VirtualServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // ":N", or nothing when the server did not start.
    const std::optional<std::string>& Display() const { return display_; }

private:
    static std::optional<std::string> ReadDisplay(int descriptor)
    {
        std::string number;
        pollfd ready{descriptor, POLLIN, 0};
        char byte = 0;
        while (::poll(&ready, 1, kPatienceMs) == 1 && ::read(descriptor, &byte, 1) == 1 && byte != '\n')
            number += byte;
        return number.empty() ? std::nullopt : std::optional<std::string>(":" + number);
    }

    pid_t pid_ = -1;
    std::optional<std::string> display_;
};

} // namespace desktop::test
