// The engine program as its clients meet it: registered with -RegServer into the test's own
// registry, started by the object layer on activation, serving every client from one
// process, reporting a translation library missing from its folder, and ending when the
// last of its objects is released, when a run is released while its source still holds it,
// and when its client is killed mid-run. Also its command line as a person types it.
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/jaen/server/test/RunTestObjects.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "engine/server/test/RegistryReading.h"
#include "platform/base/Process.h"
#include "platform/com/RuntimeFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>

#include <fstream>
#include <thread>

namespace jaen {
namespace {

using server::testing::EngineProgramTest;
using server::testing::RunProgram;

const std::u16string kEngineEntry =
    u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\K MAX V4 J to E Translation Engine 6.5";

bool Registered()
{
    return server::testing::RegistryValue(HKEY_LOCAL_MACHINE, kEngineEntry, u"TranslationEngine").has_value();
}

// Waits until a process offers the engine's class object to others; false when none does
// within `waitMs`. The object layer names the offering process in a file of its runtime
// folder, renamed into place, which the wait watches for.
bool ClassOffered(int waitMs = 10000)
{
    std::filesystem::path classes;
    if (FAILED(com::RuntimeSubfolder("classes", classes)))
        return false;
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0)
        return false;
    const std::u16string name = com::FormatGuid(XQJETranslationEngineLib::CLSID_TranslationEngine);
    const std::filesystem::path file = classes / std::string(name.begin(), name.end());
    bool offered = ::inotify_add_watch(watch, classes.c_str(), IN_MOVED_TO | IN_CREATE) >= 0;
    while (offered && !std::filesystem::exists(file)) {
        pollfd changed{watch, POLLIN, 0};
        offered = ::poll(&changed, 1, waitMs) == 1;
        char events[4096];
        while (::read(watch, events, sizeof events) > 0)
            continue;
    }
    ::close(watch);
    return offered;
}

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

TEST_F(EngineProgramTest, ARunReleasedWhileItsSourceHoldsItStopsAndTheServerEnds)
{
    // Text without Japanese needs no library. The source never ends its text: only the
    // release can end the run.
    com::ComPtr<ITranslationEngine3> engine = Activate();
    ASSERT_NE(engine, nullptr);
    const std::vector<pid_t> servers = ChildrenRunning();
    ASSERT_EQ(servers.size(), 1u);
    auto source = testing::HeldSource::Create(std::vector<std::u16string>{u"One cat. "}, true);
    auto progress = testing::DoneProgress::Create();
    com::ComPtr<IDispatch> run;
    ASSERT_EQ(engine->StartTranslation(source.Get(), server::MemoryTranslationSink::Create().Get(), progress.Get(),
                                       nullptr, run.ReleaseAndGetAddressOf()),
              S_OK);
    engine.Reset();
    source->waiting.Wait(); // the run waits in its second read

    // The last release stops the run and waits for its worker, which is in this process's
    // source: it is released from a thread of its own while the source still holds it.
    std::thread releasing([&run] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        run.Reset();
        CoUninitialize();
    });
    EXPECT_FALSE(ProcessGone(servers[0], 0));
    source->proceed.Set();
    releasing.join();
    EXPECT_TRUE(ProcessGone(servers[0]));
    EXPECT_EQ(progress->doneCalls, 1);
    EXPECT_EQ(progress->lastValue, 1);
}

TEST_F(EngineProgramTest, AClientKilledMidRunLeavesTheServerToEnd)
{
    ExpectAKilledClientsServerToEnd();
}

TEST_F(EngineProgramTest, TheRegistrationSwitchesInAnySpelling)
{
    const struct {
        const char* argument;
        bool registered;
    } cases[] = {
        {"/UnregServer", false}, {"-regserver", true}, {"-UNREGSERVER", false}, {"/REGSERVER", true},
        {"/unRegServer", false}, {"-RegServer", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        const server::testing::ProgramOutcome outcome = RunProgram(Program(), {c.argument});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.errors, "");
        EXPECT_EQ(Registered(), c.registered);
    }
}

TEST_F(EngineProgramTest, AFailedRegistrationExitsWithOneAndItsResult)
{
    // A registry that cannot be opened: its folder is a file.
    const std::filesystem::path blocked =
        std::filesystem::temp_directory_path() / ("jaen-blocked-" + std::to_string(::getpid()));
    std::ofstream(blocked) << "not a folder";
    const std::string registry = std::getenv(registry::kRegistryFolderVariable);
    ::setenv(registry::kRegistryFolderVariable, blocked.c_str(), 1);
    const server::testing::ProgramOutcome outcome = RunProgram(Program(), {"-RegServer"});
    ::setenv(registry::kRegistryFolderVariable, registry.c_str(), 1);
    std::filesystem::remove(blocked);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors, ::testing::ContainsRegex("registration failed: 0x8[0-9a-f]{7}\n$"));
}

TEST_F(EngineProgramTest, AnyOtherCommandLineServesClientsUntilTheLastObjectGoes)
{
    const std::vector<std::vector<std::string>> cases = {
        {}, {"-Embedding"}, {"-Frobnicate"}, {"RegServer"}, {"-RegServer", "now"}, {"/UnregServer/"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(arguments.empty() ? "(none)" : arguments.front());
        base::Process program = base::Process::Start(Program(), arguments);
        ASSERT_TRUE(ClassOffered());
        com::ComPtr<ITranslationEngine3> engine = Activate();
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(ChildrenRunning(), std::vector<pid_t>{program.Id()});
        engine.Reset();
        EXPECT_EQ(program.Wait(10000), 0);
        EXPECT_TRUE(Registered());
    }
}

} // namespace
} // namespace jaen
