// Following the end of a process that is not a child of the test (a server the object layer
// started), without polling.
#pragma once

#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

// Waits for process `pid` to end: true when it did, false after `timeoutMs`, nothing when the
// system cannot follow it (pidfd_open is missing, as under valgrind).
inline std::optional<bool> WaitForProcessEnd(pid_t pid, int timeoutMs)
{
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (descriptor < 0)
        return errno == ESRCH ? std::optional<bool>(true) : std::nullopt;
    pollfd ended{descriptor, POLLIN, 0};
    const bool gone = ::poll(&ended, 1, timeoutMs) == 1;
    ::close(descriptor);
    return gone;
}
