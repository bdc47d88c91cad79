/*
 * Redirects the registry and runtime folders through the environment, which child processes
 * inherit, so a forked holder works in the same private folder as the test. The holder reports one
 * byte through a pipe before it pauses, so StartHolder returns only once the outcome is known.
 */
#include "PrivateRuntime.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

PrivateRuntime::PrivateRuntime()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        savedRuntime_ = runtime;
    }
    ::setenv("SUITE_REGISTRY_DIR", Folder().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", Folder().c_str(), 1);
}

PrivateRuntime::~PrivateRuntime()
{
    ::unsetenv("SUITE_REGISTRY_DIR");
    if (savedRuntime_) {
        ::setenv("XDG_RUNTIME_DIR", savedRuntime_->c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

pid_t StartHolder(const std::function<bool()>& hold)
{
    int ready[2];
    if (::pipe(ready) != 0) {
        return -1;
    }
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(ready[0]);
        const char byte = hold() ? 'y' : 'n';
        if (::write(ready[1], &byte, 1) != 1) {
            std::_Exit(1);
        }
        ::pause();
        std::_Exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    // A child that dies before writing closes the last write end, so read gives 0 and it counts as
    // not held.
    const bool held = holder > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
    if (holder > 0 && !held) {
        KillHolder(holder);
    }
    return held ? holder : -1;
}

void KillHolder(pid_t holder)
{
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
}
