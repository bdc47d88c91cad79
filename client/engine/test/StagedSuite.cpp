/*
 * Prepares a private copy of the staged suite for each test and cleans up its server processes
 * afterwards. SetUp copies the registry, points the environment at the copy and only then enters
 * the apartment; TearDown goes the other way. The helpers find, end or wait for servers by the
 * registry folder they were started with, and ask the staged engine directly for a translation to
 * compare with.
 */
#include "client/engine/test/StagedSuite.h"

#include "client/engine/EngineConfigList.h"
#include "common/services/LineEnds.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "platform/com/Marshal.h"
#include "platform/com/Activation.h"
#include "platform/base/test/EmbeddingServers.h"
#include "platform/com/Bstr.h"
#include "platform/com/TypeLibrary.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include <sys/wait.h>

namespace client::testing {

std::filesystem::path StageFolder()
{
    return STAGE_FOLDER;
}

void StagedSuite::SetUp()
{
    const std::filesystem::path stage = StageFolder();
    ASSERT_TRUE(std::filesystem::exists(stage / "bin" / "EngineEnJa") && std::filesystem::is_directory(stage / "registry"))
        << "the suite is not staged in " << stage << ": run ./x stage";
    // Tests and servers write into this copy, so the stage itself stays as it was.
    std::filesystem::copy(stage / "registry", registryFolder.Path(), std::filesystem::copy_options::recursive);
    // Stays unset when the variable did not exist, which makes TearDown remove it rather than set
    // it to an empty value.
    if (const char* old = std::getenv("SUITE_REGISTRY_DIR"))
        savedRegistry = old;
    ::setenv("SUITE_REGISTRY_DIR", registryFolder.Path().c_str(), 1);
    // The locator's interfaces, and the engine's that the engine's own translation is asked through.
    com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
    com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
    // Requires S_OK exactly: S_FALSE would mean the thread had already been initialised by someone
    // else.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    apartment = std::make_unique<ui::GuiApartment>();
}

void StagedSuite::TearDown()
{
    // The apartment object exists only if CoInitializeEx succeeded, so it also decides whether
    // CoUninitialize is due after a SetUp that stopped early.
    if (apartment) {
        apartment.reset();
        CoUninitialize();
    }
    EndServersOf(registryFolder.Path());
    if (savedRegistry)
        ::setenv("SUITE_REGISTRY_DIR", savedRegistry->c_str(), 1);
    else
        ::unsetenv("SUITE_REGISTRY_DIR");
}

// Turns thrown failures into test failures and then returns an empty text, so the caller goes on
// running.
std::u16string StagedSuite::EnginesOwnTranslation(std::u16string_view text)
{
    try {
        return TranslateWithTheEngine(text);
    } catch (HRESULT hr) {
        ADD_FAILURE() << "the staged engine failed with HRESULT 0x" << std::hex << static_cast<unsigned>(hr);
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "the staged engine failed: " << failure.what();
    }
    return {};
}

// Gives an empty text, without throwing, when the specification, the engine or its interface is
// not available or when Translate answers with a failure.
std::u16string StagedSuite::TranslateWithTheEngine(std::u16string_view text)
{
    const client::TranslationEngineSpecificationRef specification =
        client::GetEngineSpecificationForLanguagePair("English to Japanese");
    if (specification.IsEmpty())
        return {};
    const com::ComPtr<IDispatch> engine = specification.GetRemoteTranslationEngine();
    com::ComPtr<ITranslationEngine3> typed;
    if (!engine || FAILED(engine.As(&typed)))
        return {};
    com::Bstr translation;
    if (FAILED(typed->Translate(com::Bstr(text).Get(), translation.ReleaseAndGetAddressOf())))
        return {};
    // The conversion takes an adjuster for text offsets; there are none to adjust here.
    client::TextOffsetAdjuster none;
    return client::ConvertLineEndsToLF(translation.View(), none);
}

::testing::AssertionResult KillServerStartedFor(const std::string& program, const std::filesystem::path& registryFolder)
{
    const std::optional<pid_t> server = ServerStartedFor(program, registryFolder);
    if (!server)
        return ::testing::AssertionFailure() << "no engine process was found";
    if (::kill(*server, SIGKILL) != 0)
        return ::testing::AssertionFailure() << "the engine process could not be killed";
    // Collects the killed process so that it does not remain as a zombie; waitpid can do this only
    // for a child of this process.
    int status = 0;
    ::waitpid(*server, &status, 0);
    return ::testing::AssertionSuccess();
}

void EndServersOf(const std::filesystem::path& registryFolder)
{
    // A server the test's programs started may still be starting (a program ended while it
    // asked for one), and would then write its registration into the folder once it is gone.
    constexpr int kEndingBoundMs = 30000;
    // Each round lists the servers anew and signals them again, so one that appears late is also
    // asked to end. Only a round that finds none counts as success.
    const bool ended = WaitFor(
        [&] {
            const std::vector<pid_t> servers = EmbeddingServersFor("", registryFolder.string());
            for (pid_t server : servers)
                ::kill(server, SIGTERM);
            return servers.empty();
        },
        kEndingBoundMs);
    if (!ended)
        for (pid_t server : EmbeddingServersFor("", registryFolder.string()))
            ::kill(server, SIGKILL);
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    // The condition is tested before the deadline, so it is evaluated at least once even with a
    // timeout of 0, and once more after the last events are handled.
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

std::optional<pid_t> ServerStartedFor(const std::string& program, const std::filesystem::path& registryFolder)
{
    const std::vector<pid_t> servers = EmbeddingServersFor(program, registryFolder.string());
    if (servers.empty())
        return std::nullopt;
    // With several matches the first one listed is taken.
    return servers.front();
}

bool HoldsJapanese(std::u16string_view text)
{
    // One character from U+3040 to U+9FFF is enough: 訳 (U+8A33) counts, while Latin letters and
    // the full stop 。 (U+3002) do not. An empty text gives false.
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x3040 && c <= 0x9FFF; });
}

} // namespace client::testing
