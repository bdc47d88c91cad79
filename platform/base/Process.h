// Starting another program with an argument vector (never through a shell), and
// following it until it ends.
#pragma once

#include "platform/base/Types.h"

#include <spawn.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace base {

class Process {
public:
    // Starts `program` with `arguments` (not counting the program name). A program
    // named without a "/" is looked up on PATH. Throws FileError when it cannot start.
    static Process Start(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    // The same with the program's standard output written to the descriptor `output` and its
    // standard input read from /dev/null, for reading what a converter prints.
    static Process StartWithOutputTo(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                     int output);

    // An object that is destroyed before its process has been waited for hands the
    // process to a background reaper, so no finished child lingers.
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) = delete;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Id() const { return pid_; }
    bool HasEnded();

    // Waits for the process to end; its exit code (128 + signal when killed by a signal),
    // or nothing when it is still running after `timeoutMs`. Without a process descriptor
    // (pidfd_open refused by an older kernel, a seccomp filter or a lack of descriptors) the
    // process is asked after every few milliseconds instead.
    std::optional<int> Wait(DWORD timeoutMs = INFINITE);

    // Ends the process at once (SIGKILL) and waits for it; a process that has ended is left.
    void Kill();

private:
    Process(pid_t pid, int pidfd) : pid_(pid), pidfd_(pidfd) {}
    static Process Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const posix_spawn_file_actions_t* actions);
    bool Reap(int options);
    void WaitForDescriptor(DWORD timeoutMs);
    void WaitByPolling(DWORD timeoutMs);

    pid_t pid_ = -1;
    int pidfd_ = -1;
    std::optional<int> exitCode_;
};

} // namespace base
