/*
 * Gives a test its own registry folder and runs helper processes against it. TestRegistry sets
 * SUITE_REGISTRY_DIR in this process, and Peer hands the environment on when it spawns, so a
 * TestRegistry must exist before the peers that are to share its hives. A Peer's output comes back
 * through a pipe that ReadLine() cuts into lines, while Wait() collects the exit code once and
 * remembers it. Barrier holds several peers at their standard input until Release() closes the
 * pipe.
 */
#include "TestRegistry.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

TestRegistry::TestRegistry()
{
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "registry-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    ::setenv("SUITE_REGISTRY_DIR", folder_.c_str(), 1);
}

TestRegistry::~TestRegistry()
{
    ::unsetenv("SUITE_REGISTRY_DIR");
    // The overload with an error code does not throw for a file system error, which would end the
    // process in a destructor; a folder that cannot be removed is left behind.
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

bool KeyExists(HKEY root, const std::u16string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The pipe's own descriptors close on exec; the copies made by dup2 do not, so the peer keeps just
// its standard streams. The parent closes its writing end after the spawn, since otherwise
// ReadLine() would never see the end of the output.
Peer::Peer(const std::vector<std::string>& arguments, int input)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    std::vector<std::string> all{REGISTRY_TEST_PEER};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // argv points into the strings of `all`, so `all` must not change or go away before the spawn.
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns the error number itself. The result is checked after the file actions
    // and the writing end have been released.
    const int rc = ::posix_spawn(&pid_, REGISTRY_TEST_PEER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    output_ = pipeFds[0];
    if (rc != 0)
        throw std::runtime_error("the test peer could not start");
}

Peer::~Peer()
{
    // A peer that was already collected is not signalled, as its process id may belong to another
    // process by then. Otherwise it is killed and waited for, so that no zombie stays.
    if (!exitCode_) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    ::close(output_);
}

std::optional<std::string> Peer::ReadLine(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Buffered text is searched before the clock is looked at, so a line already received is
        // returned even with a timeout of 0. After a read of "ab\ncd" the call returns "ab" and
        // "cd" waits in pending_ for the rest of its line.
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd fd{output_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the deadline check above decides
        // whether to stop.
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[512];
        const ssize_t got = ::read(output_, buffer, sizeof buffer);
        // End of output also gives nothing; an unfinished last line stays in pending_.
        if (got <= 0)
            return std::nullopt;
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

// Sends the signal and returns at once; the exit still has to be collected with Wait().
void Peer::Kill(int signal) { ::kill(pid_, signal); }

std::optional<int> Peer::Wait(int timeoutMs)
{
    // The system hands out an exit status once, so later calls answer from the stored one.
    if (exitCode_)
        return exitCode_;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // A peer ended by SIGKILL, signal 9, gives 128 + 9 = 137.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode_;
        }
        // On a timeout the peer runs on, and a later call can wait for it again.
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

Barrier::Barrier()
{
    // Both ends close on exec: a process started with ReadEnd() gets a copy of its own as
    // standard input, and none holds the writing end, so Release() reaches every one.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    read_ = fds[0];
    write_ = fds[1];
}

Barrier::~Barrier()
{
    // Peers still waiting at the barrier are let go even when the test left early.
    Release();
    ::close(read_);
}

void Barrier::Release()
{
    // The -1 set below makes a second call do nothing, which the destructor relies on after an
    // explicit release.
    if (write_ >= 0)
        ::close(write_);
    write_ = -1;
}

int RunPeer(const std::vector<std::string>& arguments)
{
    Peer peer(arguments);
    // -1 stands for a peer that did not end in time, which no real exit code can equal; the Peer's
    // destructor then kills it.
    return peer.Wait().value_or(-1);
}

std::string SzBytes(std::u16string_view text)
{
    // Two bytes for each UTF-16 unit, in the machine's order and with inner zeros kept: u"ab"
    // gives 4 bytes and the zero makes 6.
    std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    bytes.append(2, '\0');
    return bytes;
}

// Widens each char to one unit, which is right only for values below 0x80.
std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }
