// What the tests of an engine program across processes share: the program run with its
// arguments (exit status and what it wrote to standard error), a fixture that registers the
// tested engine's program in the test's own registry and activates its engine by ProgID, a
// client in a process of its own that is killed while the engine reads its source, and one
// preference of an engine's own set changed. The including test names the programs
// (ENGINE_CLIENT_PATH and those of the object layer's test support).
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/server/test/TestedEngine.h"
#include "platform/com/Bstr.h"
#include "platform/com/test/RemoteTestSupport.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace server::testing {

struct ProgramOutcome {
    int status = -1; // the exit status; -1 when the program did not start or end normally
    std::string errors;
};

// Runs `program` with `arguments` to its end.
inline ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    ProgramOutcome outcome;
    int errors[2];
    if (::pipe2(errors, O_CLOEXEC) != 0)
        return outcome;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    pid_t pid = -1;
    const int started = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(errors[1]);
    if (started == 0) {
        char buffer[256];
        for (ssize_t read; (read = ::read(errors[0], buffer, sizeof buffer)) > 0;)
            outcome.errors.append(buffer, static_cast<std::size_t>(read));
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status))
            outcome.status = WEXITSTATUS(status);
    }
    ::close(errors[0]);
    return outcome;
}

// Changes one preference of the engine's own set, which lives in the engine's process.
inline void SetPreference(ITranslationEngine3& engine, const char16_t* name, const char16_t* value)
{
    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(engine.get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITranslationPreferences2> set;
    ASSERT_EQ(preferences.As(&set), S_OK);
    ASSERT_EQ(set->put_Preference(com::Bstr(name).Get(), com::Bstr(value).Get()), S_OK);
}

// The tested engine's program registered with -RegServer in the test's registry before
// each test; a failed test ends the servers it left running.
class EngineProgramTest : public ComTest {
protected:
    // The program under test: the tested engine's, or another serving the same class.
    virtual std::string Program() const { return TestedEngine().program; }

    void SetUp() override
    {
        ComTest::SetUp();
        com::RegisterInterfaceDescriptions(TestedEngine().library);
        ASSERT_EQ(RunProgram(Program(), {"-RegServer"}).status, 0);
    }
    void TearDown() override
    {
        if (HasFailure())
            EndChildrenLeftRunning();
        ComTest::TearDown();
    }

    // Runs `release`, which lets go of what the test holds of the engine, and expects every
    // server the test started to end.
    static void ExpectServersToEndAfter(const std::function<void()>& release)
    {
        const std::vector<pid_t> servers = ChildrenRunning();
        release();
        for (pid_t server : servers)
            EXPECT_TRUE(ProcessGone(server));
    }

    com::ComPtr<ITranslationEngine3> Activate() const
    {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(TestedEngine().registration.progId.c_str(), &clsid), S_OK);
        com::ComPtr<ITranslationEngine3> engine;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_ITranslationEngine3,
                                   engine.ReleaseAndGetVoidAddress()),
                  S_OK);
        return engine;
    }

    // Starts the test client against the engine, kills it once the engine reads the client's
    // source, and expects the engine's server to let go of what the client held and end.
    void ExpectAKilledClientsServerToEnd() const
    {
        int output[2];
        ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        std::string progId = text::ToUtf8(TestedEngine().registration.progId);
        char* argv[] = {const_cast<char*>(ENGINE_CLIENT_PATH), progId.data(), nullptr};
        pid_t client = -1;
        const int started = ::posix_spawn(&client, ENGINE_CLIENT_PATH, &actions, nullptr, argv, environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        char mark = 0;
        const bool reading = started == 0 && ::read(output[0], &mark, 1) == 1;
        ::close(output[0]);
        ASSERT_TRUE(reading) << "the client's run never read its source";
        const std::vector<pid_t> servers = ChildrenOf(client);
        ::kill(client, SIGKILL);
        ::waitpid(client, nullptr, 0);
        ASSERT_EQ(servers.size(), 1u);
        const bool gone = ProcessGone(servers[0]);
        EXPECT_TRUE(gone);
        if (!gone)
            KillAndAwaitEnd(servers[0]); // no longer a child of ours: nothing else would end it
    }
};

} // namespace server::testing
