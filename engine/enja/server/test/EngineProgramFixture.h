// The engine program started the way clients meet it: registered with -RegServer into the
// test's own registry and activated by its ProgID through the object layer, which starts
// the program. Shared by the tests across processes.
#pragma once

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/server/test/EngineTestObjects.h"
#include "platform/com/test/RemoteTestSupport.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

namespace enja::testing {

// The exit status of an engine program run with `argument`.
inline int RunEngineProgram(const char* argument, const char* program = ENGINE_PROGRAM_PATH)
{
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

class EngineProgramTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        com::RegisterInterfaceDescriptions(MizuEJTranslationEngineLib::Library);
        ASSERT_EQ(RunEngineProgram("-RegServer", Program()), 0);
    }
    virtual const char* Program() const { return ENGINE_PROGRAM_PATH; }
    void TearDown() override
    {
        if (HasFailure())
            EndChildrenLeftRunning();
        ComTest::TearDown();
    }

    static com::ComPtr<ITranslationEngine3> Activate()
    {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(u"EngineEnJa.TranslationEngine", &clsid), S_OK);
        com::ComPtr<ITranslationEngine3> engine;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_ITranslationEngine3,
                                   engine.ReleaseAndGetVoidAddress()),
                  S_OK);
        return engine;
    }
};

} // namespace enja::testing
