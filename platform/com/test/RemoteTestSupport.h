// What the object layer's tests across processes share: a fixture that registers the test
// servers' classes in the test's own registry, starts them and ends those that a failed
// test left running, and the test client in a process of its own.
#pragma once

#include "platform/com/Marshal.h"
#include "platform/com/ServerRegistration.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/ServerProcesses.h"
#include "platform/com/test/TestService.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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
