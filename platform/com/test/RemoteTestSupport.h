// What the object layer's tests across processes share: a fixture that registers the test
// servers' classes in the test's own registry, starts them and ends those that a failed
// test left running, and a bounded wait for a process's end.
#pragma once

#include "platform/com/Marshal.h"
#include "platform/com/ServerRegistration.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/TestService.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// Ends the children of this process that still run (servers it started), by their pids.
inline void EndChildrenLeftRunning()
{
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
            ::kill(std::stoi(name), SIGKILL);
    }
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

inline bool ProcessGone(LONG pid, int waitMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::kill(pid, 0) != 0)
            return true;
        // A child of ours is reaped by the layer's process helper; a zombie counts as gone
        // once its other threads have ended too (until then its files may still be open).
        const std::filesystem::path process = "/proc/" + std::to_string(pid);
        std::string stat;
        std::getline(std::ifstream(process / "stat"), stat);
        const std::size_t close = stat.rfind(')');
        std::error_code error;
        const auto threads = std::distance(std::filesystem::directory_iterator(process / "task", error),
                                           std::filesystem::directory_iterator());
        if (close != std::string::npos && stat.compare(close, 3, ") Z") == 0 && !error && threads == 1)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
