// What the object layer's tests across processes share: a fixture that registers the test
// servers' classes in the test's own registry, starts them and ends those that a failed
// test left running, and a wait for a process's end.
#pragma once

#include "platform/com/Marshal.h"
#include "platform/com/ServerRegistration.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/TestService.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The children of this process that still run (servers it started).
inline std::vector<pid_t> ChildrenRunning()
{
    std::vector<pid_t> children;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string stat;
        std::getline(std::ifstream(it->path() / "stat"), stat);
        const std::size_t close = stat.rfind(')');
        char state = 0;
        int parent = 0;
        if (close != std::string::npos && std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == ::getpid() && state != 'Z')
            children.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return children;
}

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

// Waits for the end of process `pid` (a child of ours or not): true once all its threads
// have ended, so its files and sockets are closed; false when it still runs after `waitMs`.
inline bool ProcessGone(LONG pid, int waitMs = 10000)
{
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (process < 0)
        return errno == ESRCH;
    pollfd ended{process, POLLIN, 0};
    const int ready = ::poll(&ended, 1, waitMs);
    ::close(process);
    return ready == 1;
}
