// The engine program as its clients meet it: registered with -RegServer into the test's own
// registry, started by the object layer on activation, serving every client from one process,
// and ending when the last of its objects is released.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/test/RemoteTestSupport.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

namespace enja {
namespace {

// The exit status of the engine program run with `argument`.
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
        com::RegisterInterfaceDescriptions(MizuEJTranslationEngineLib::Library);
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
        EXPECT_EQ(CLSIDFromProgID(u"EngineEnJa.TranslationEngine", &clsid), S_OK);
        com::ComPtr<ITranslationEngine3> engine;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_ITranslationEngine3,
                                   engine.ReleaseAndGetVoidAddress()),
                  S_OK);
        return engine;
    }
};

TEST_F(EngineProgramTest, UnregisteringRemovesTheClassAndTheEntry)
{
    const std::u16string entry = u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\K MAX V4 E to J Translation Engine 7.0";
    EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, entry.c_str(), u"SourceLanguage"));
    EXPECT_TRUE(ReadRegistryString(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine\\CLSID", nullptr));
    EXPECT_EQ(RunEngineProgram("/UNREGSERVER"), 0);
    EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, entry.c_str(), u"SourceLanguage"));
    EXPECT_FALSE(ReadRegistryString(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine\\CLSID", nullptr));
    EXPECT_EQ(RunEngineProgram("/RegServer"), 0);
    EXPECT_TRUE(ReadRegistryString(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine\\CLSID", nullptr));
}

TEST_F(EngineProgramTest, OneProcessServesEveryClientAndEndsWithItsLastObject)
{
    com::ComPtr<ITranslationEngine3> first = Activate();
    com::ComPtr<ITranslationEngine3> second = Activate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::vector<pid_t> servers = ChildrenRunning();
    ASSERT_EQ(servers.size(), 1u);

    // The specification names the registry entry.
    com::ComPtr<IDispatch> specification;
    ASSERT_EQ(first->get_TranslationEngineSpecification(specification.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITranslationEngineSpecification> described;
    ASSERT_EQ(specification.As(&described), S_OK);
    com::Bstr fullName, progId;
    EXPECT_EQ(described->get_FullName(fullName.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(described->get_TranslationEngineProgID(progId.ReleaseAndGetAddressOf()), S_OK);
    const std::u16string entry = u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\" + fullName.String();
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, entry.c_str(), u"TranslationEngine"), progId.String());
    specification.Reset();
    described.Reset();

    // The program has no chain of the core yet: a run reports it, and Translate fails.
    auto error = server::testing::RecordingTranslationError::Create();
    ASSERT_EQ(first->put_ErrorInterface(error.Get()), S_OK);
    com::Bstr translated;
    EXPECT_EQ(first->Translate(com::Bstr(u"One. Two.").Get(), translated.ReleaseAndGetAddressOf()), E_FAIL);
    EXPECT_EQ(translated.Get(), nullptr);
    ASSERT_EQ(error->Reports().size(), 1u);
    EXPECT_EQ(error->Reports()[0].code, 35);

    auto progress = testing::CountingProgress::Create();
    com::ComPtr<IDispatch> background;
    ASSERT_EQ(second->StartTranslation(server::MemoryTranslationSource::Create(u"Text.").Get(),
                                       server::MemoryTranslationSink::Create().Get(), progress.Get(), nullptr,
                                       background.ReleaseAndGetAddressOf()),
              S_OK);
    progress->done.Wait();
    EXPECT_EQ(progress->doneCalls, 1);
    EXPECT_EQ(progress->lastDone, TRUE);

    // The background translation alone keeps the server. The engines go while its worker
    // may still be letting go of this client's objects: both sides call each other then.
    first.Reset();
    second.Reset();
    EXPECT_FALSE(ProcessGone(servers[0], 0));
    background.Reset();
    EXPECT_TRUE(ProcessGone(servers[0]));
}

TEST_F(EngineProgramTest, TheEngineCannotBeAggregated)
{
    com::ComPtr<IUnknown> outer = server::MemoryTranslationSink::Create();
    com::ComPtr<IUnknown> inner;
    EXPECT_EQ(CoCreateInstance(MizuEJTranslationEngineLib::CLSID_TranslationEngine, outer.Get(), CLSCTX_LOCAL_SERVER,
                               IID_IUnknown, inner.ReleaseAndGetVoidAddress()),
              CLASS_E_NOAGGREGATION);
    for (pid_t server : ChildrenRunning())
        EXPECT_TRUE(ProcessGone(server));
}

} // namespace
} // namespace enja
