// What the object layer's tests across processes share: a fixture that registers the test
// servers' classes in the test's own registry, starts them and ends those that a failed
// test left running, the test client in a process of its own, and a wait for a process's end.
#pragma once

#include "platform/com/Marshal.h"
#include "platform/com/ServerRegistration.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/TestService.h"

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

// Ends the children of this process that still run, by their pids.
inline void EndChildrenLeftRunning()
{
    for (pid_t child : ChildrenRunning())
        ::kill(child, SIGKILL);
}

class RemoteTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        com::RegisterInterfaceDescriptions(RemoteTestLib::Library);
        com::RegisterInterfaceDescription(ITestSink::Description);
        Register(RemoteTestLib::CLSID_TestService, TEST_SERVER_PATH);
        Register(RemoteTestLib::CLSID_TestPeerService, TEST_PEER_PATH);
        ::unsetenv("COM_TEST_SERVER_MODE");
    }
    void TearDown() override
    {
        ::unsetenv("COM_TEST_SERVER_MODE");
        if (HasFailure())
            EndChildrenLeftRunning();
        ComTest::TearDown();
    }
    void Register(REFCLSID clsid, const std::string& path)
    {
        com::ClassRegistration registration{clsid, {}, {}, u"test", u"LocalServer32",
                                            u"\"" + std::filesystem::path(path).u16string() + u"\"", {}, {}};
        ASSERT_EQ(com::RegisterClass(registration), S_OK);
    }
    com::ComPtr<ITestService> Start(REFCLSID clsid = RemoteTestLib::CLSID_TestService)
    {
        com::ComPtr<ITestService> service;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_ITestService,
                                   service.ReleaseAndGetVoidAddress()),
                  S_OK);
        return service;
    }
    static LONG Pid(ITestService* service)
    {
        LONG pid = 0;
        EXPECT_EQ(service->ProcessId(&pid), S_OK);
        return pid;
    }
};

// The test client (ComTestClient.cpp) started as a program of its own, its standard input
// and output on pipes of this test: it activates the test service, reports the server's pid
// and keeps the service until it is killed or destroyed (which waits for its end).
class TestClient {
public:
    TestClient()
    {
        int input[2], output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipes for the test client");
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        ::posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        char* argv[] = {const_cast<char*>(TEST_CLIENT_PATH), nullptr};
        const int error = ::posix_spawn(&pid_, TEST_CLIENT_PATH, &actions, nullptr, argv, environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        if (error != 0) {
            ::close(input[1]);
            ::close(output[0]);
            throw std::runtime_error("the test client cannot start");
        }
        input_ = input[1];
        output_ = output[0];
    }
    ~TestClient()
    {
        ::close(input_); // the client releases the service and ends
        ::close(output_);
        ::waitpid(pid_, nullptr, 0);
    }
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    // The pid of the server that the client's activation reached; 0 when it failed.
    LONG ServerPid()
    {
        LONG pid = 0;
        return ::read(output_, &pid, sizeof pid) == static_cast<ssize_t>(sizeof pid) ? pid : 0;
    }
    void Kill() { ::kill(pid_, SIGKILL); }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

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
