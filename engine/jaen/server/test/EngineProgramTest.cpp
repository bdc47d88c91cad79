// The engine program as its clients meet it: registered with -RegServer into the test's own
// registry, started by the object layer on activation, serving every client from one
// process, reporting a translation library missing from its folder, and ending when the
// last of its objects is released.
#include "engine/jaen/server/XQJETranslationEngineLib.h"
#include "engine/jaen/server/test/RunTestObjects.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/test/RemoteTestSupport.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

namespace jaen {
namespace {

int RunEngineProgram(const char* argument)
{
    char* argv[] = {const_cast<char*>(ENGINE_PROGRAM_PATH), const_cast<char*>(argument), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, ENGINE_PROGRAM_PATH, nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class EngineProgramTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        com::RegisterInterfaceDescriptions(XQJETranslationEngineLib::Library);
        ASSERT_EQ(RunEngineProgram("-RegServer"), 0);
    }
    void TearDown() override
    {
        if (HasFailure())
            EndChildrenLeftRunning();
        ComTest::TearDown();
    }

    static com::ComPtr<ITranslationEngine3> Activate()
    {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(u"EngineJaEn.TranslationEngine", &clsid), S_OK);
        com::ComPtr<ITranslationEngine3> engine;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_ITranslationEngine3,
                                   engine.ReleaseAndGetVoidAddress()),
                  S_OK);
        return engine;
    }
};

TEST_F(EngineProgramTest, OneProcessServesEveryClientAndEndsWithItsLastObject)
{
    com::ComPtr<ITranslationEngine3> first = Activate();
    com::ComPtr<ITranslationEngine3> second = Activate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::vector<pid_t> servers = ChildrenRunning();
    ASSERT_EQ(servers.size(), 1u);

    // An empty text needs no library; the built program has no library beside it, which a
    // text to translate reports as code 22.
    auto error = server::testing::RecordingTranslationError::Create();
    ASSERT_EQ(first->put_ErrorInterface(error.Get()), S_OK);
    com::Bstr translated;
    EXPECT_EQ(first->Translate(com::Bstr(u"").Get(), translated.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(translated.String(), u"");
    EXPECT_EQ(first->Translate(com::Bstr(u"猫です。").Get(), translated.ReleaseAndGetAddressOf()), E_FAIL);
    ASSERT_EQ(error->Reports().size(), 1u);
    EXPECT_EQ(error->Reports()[0].code, 22);

    auto progress = testing::DoneProgress::Create();
    com::ComPtr<IDispatch> background;
    ASSERT_EQ(second->StartTranslation(server::MemoryTranslationSource::Create(u"").Get(),
                                       server::MemoryTranslationSink::Create().Get(), progress.Get(), nullptr,
                                       background.ReleaseAndGetAddressOf()),
              S_OK);
    progress->done.Wait();
    EXPECT_EQ(progress->doneCalls, 1);

    // The background translation alone keeps the server.
    first.Reset();
    second.Reset();
    EXPECT_FALSE(ProcessGone(servers[0], 0));
    background.Reset();
    EXPECT_TRUE(ProcessGone(servers[0]));
}

} // namespace
} // namespace jaen
