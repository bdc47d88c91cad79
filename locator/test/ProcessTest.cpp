#include "locator/LocatorClassFactory.h"
#include "locator/test/LocatorTestSupport.h"

#include "common/services/TranslationEngineSpecificationRef.h"
#include "platform/base/Process.h"
#include "platform/com/Bstr.h"
#include "platform/com/LocalServer.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <thread>

namespace locator::test {
namespace {

const std::u16string kClsid = u"{356345BF-2C88-404A-AF41-4C274D3CBE88}";
const std::u16string kLibraryKey = u"TypeLib\\{E1CE1A0B-AF2A-4D1D-BDFD-13726A221680}";
const std::u16string kDescription = u"Quillmark K MAX 2005 Translation Engine Locator Class";

std::optional<int> RunLocator(const std::vector<std::string>& arguments)
{
    base::Process locator = base::Process::Start(ENGINE_LOCATOR_PATH, arguments);
    return locator.Wait(60000);
}

bool KeyExists(const std::u16string& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

std::optional<std::u16string> Default(const std::u16string& key)
{
    char16_t text[1024];
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::u16string(text);
}

com::ComPtr<ITranslationEngineLocator3> CreateLocator()
{
    com::ComPtr<ITranslationEngineLocator3> locator;
    EXPECT_EQ(CoCreateInstance(TranslationEngineLocatorLib::CLSID_TranslationEngineLocator, nullptr,
                               CLSCTX_LOCAL_SERVER, IID_ITranslationEngineLocator3, locator.ReleaseAndGetVoidAddress()),
              S_OK);
    return locator;
}

// The one locator process this test started; 0 when there is not exactly one.
LONG TheLocatorProcess()
{
    const std::vector<pid_t> children = ChildrenRunning();
    return children.size() == 1 ? children.front() : 0;
}

com::ComPtr<IDispatch> ByName(ITranslationEngineLocator3* locator, const std::u16string& name)
{
    com::ComPtr<IDispatch> specification;
    EXPECT_EQ(locator->GetTranslationEngineByName(com::Bstr(name).Get(), specification.ReleaseAndGetAddressOf()), S_OK);
    return specification;
}

class ProcessTest : public LocatorTest {
protected:
    void SetUp() override
    {
        LocatorTest::SetUp();
        ASSERT_EQ(RunLocator({"-RegServer"}), 0);
    }
};

TEST_F(ProcessTest, RegistrationWritesTheClassKeysAndTheTypeLibrary)
{
    for (const std::u16string progId : {u"EngineLocator.Locator.1", u"EngineLocator.Locator"}) {
        EXPECT_EQ(Default(progId), kDescription);
        EXPECT_EQ(Default(progId + u"\\CLSID"), kClsid);
    }
    const std::u16string classKey = u"CLSID\\" + kClsid;
    EXPECT_EQ(Default(classKey), kDescription);
    EXPECT_EQ(Default(classKey + u"\\ProgID"), u"EngineLocator.Locator.1");
    EXPECT_EQ(Default(classKey + u"\\VersionIndependentProgID"), u"EngineLocator.Locator");
    EXPECT_EQ(Default(classKey + u"\\LocalServer32"), std::filesystem::path(ENGINE_LOCATOR_PATH).u16string());
    EXPECT_FALSE(KeyExists(classKey + u"\\Implemented Categories")) << "no safe-for-scripting categories";
    EXPECT_TRUE(KeyExists(kLibraryKey + u"\\1.0"));

    ASSERT_EQ(RunLocator({"-UnregServer"}), 0);
    for (const std::u16string key : {u"EngineLocator.Locator.1", u"EngineLocator.Locator", classKey.c_str()})
        EXPECT_FALSE(KeyExists(key));
    EXPECT_FALSE(KeyExists(kLibraryKey));
    EXPECT_TRUE(KeyExists(u"CLSID"));
}

TEST_F(ProcessTest, TheSwitchMustEndTheCommandLine)
{
    ASSERT_EQ(RunLocator({"-UNREGSERVER"}), 0);
    EXPECT_FALSE(KeyExists(u"EngineLocator.Locator"));
    ASSERT_EQ(RunLocator({"/RegServer"}), 0);
    EXPECT_TRUE(KeyExists(u"EngineLocator.Locator"));
    ASSERT_EQ(RunLocator({"-unregserver"}), 0);
    EXPECT_FALSE(KeyExists(u"EngineLocator.Locator"));

    // Followed by a word, the switch starts an ordinary server, which registers only its type
    // library (a registration writes the class keys before it).
    RegDeleteTreeW(HKEY_CLASSES_ROOT, u"TypeLib");
    // The watch is made on a handle of the test's own, declared after the event: closing the
    // handle at the end of the test, however it ends, drops the request before the event goes.
    base::Event changed(base::Event::ResetMode::Auto);
    registry::RegKey classes;
    ASSERT_EQ(classes.Open(HKEY_CLASSES_ROOT, u"", KEY_NOTIFY), ERROR_SUCCESS);
    ASSERT_EQ(classes.NotifyChange(true, REG_NOTIFY_CHANGE_NAME, changed), ERROR_SUCCESS);
    base::Process server = base::Process::Start(ENGINE_LOCATOR_PATH, {"-RegServer", "now"});
    while (!KeyExists(kLibraryKey + u"\\1.0")) {
        ASSERT_TRUE(changed.Wait(20000));
        ASSERT_EQ(classes.NotifyChange(true, REG_NOTIFY_CHANGE_NAME, changed), ERROR_SUCCESS);
    }
    EXPECT_FALSE(KeyExists(u"EngineLocator.Locator"));
    EXPECT_FALSE(server.HasEnded()) << "a server started by hand runs until it is ended";
    ::kill(server.Id(), SIGKILL);
    EXPECT_EQ(server.Wait(), 128 + SIGKILL);
}

TEST_F(ProcessTest, TwoClientsGetTwoLocatorsFromOneProcess)
{
    com::ComPtr<ITranslationEngineLocator3> locators[2];
    std::thread other([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        locators[1] = CreateLocator();
        CoUninitialize();
    });
    locators[0] = CreateLocator();
    other.join();
    ASSERT_TRUE(locators[0] && locators[1]);
    com::ComPtr<IUnknown> identities[2];
    locators[0].As(&identities[0]);
    locators[1].As(&identities[1]);
    EXPECT_NE(identities[0].Get(), identities[1].Get());
    const LONG pid = TheLocatorProcess();
    ASSERT_NE(pid, 0);
    for (int i = 0; i < 2; ++i) {
        locators[i].Reset();
        identities[i].Reset();
    }
    EXPECT_TRUE(ProcessGone(pid)) << "the last release ends the server";
}

TEST_F(ProcessTest, AHeldSpecificationKeepsTheServerRunning)
{
    WriteEngine(u"Engine A 1.0", u"English", u"Japanese");
    com::ComPtr<ITranslationEngineLocator3> locator = CreateLocator();
    ASSERT_TRUE(locator);
    com::ComPtr<IDispatch> specification = ByName(locator.Get(), u"Engine A 1.0");
    const LONG pid = TheLocatorProcess();
    ASSERT_NE(pid, 0);
    locator.Reset();
    EXPECT_EQ(FullNameOf(specification.Get()), u"Engine A 1.0");
    // A new activation reaches the same process: it has not suspended its class object.
    locator = CreateLocator();
    EXPECT_EQ(TheLocatorProcess(), pid);
    locator.Reset();
    specification.Reset();
    EXPECT_TRUE(ProcessGone(pid));
}

TEST_F(ProcessTest, TheLocatorEndsOnceTheLastClientHoldingItIsKilled)
{
    EXPECT_TRUE(ServerEndsOnceItsKilledHolderDies(CLASS_HOLDING_CLIENT_PATH, text::ToUtf8(kClsid),
                                                  com::kServerEndAfterLastClientMs));
}

TEST_F(ProcessTest, TheLocatorEndsOnceTheLastClientHoldingItsClassObjectIsKilled)
{
    EXPECT_TRUE(ServerEndsOnceItsKilledHolderDies(CLASS_HOLDING_CLIENT_PATH, text::ToUtf8(kClsid),
                                                  com::kServerEndAfterLastClientMs, true));
}

TEST_F(ProcessTest, AggregationIsRefusedUnlessIUnknownIsAskedFor)
{
    auto outer = LocatorClassFactory::Create();
    com::ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(TranslationEngineLocatorLib::CLSID_TranslationEngineLocator, outer.Get(),
                               CLSCTX_LOCAL_SERVER, IID_IUnknown, object.ReleaseAndGetVoidAddress()),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(outer->CreateInstance(outer.Get(), IID_IDispatch, object.ReleaseAndGetVoidAddress()),
              CLASS_E_NOAGGREGATION);
    EXPECT_FALSE(object);
    EXPECT_EQ(outer->CreateInstance(outer.Get(), IID_IUnknown, object.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_TRUE(object);
    object.Reset();
    EXPECT_EQ(outer->CreateInstance(nullptr, IID_ITranslationEngineLocator3, object.ReleaseAndGetVoidAddress()), S_OK);
    object.Reset();
    EXPECT_EQ(outer->CreateInstance(nullptr, IID_IClassFactory, object.ReleaseAndGetVoidAddress()), E_NOINTERFACE);
}

TEST_F(ProcessTest, EnginesKeepAnsweringAfterTheLocatorIsKilled)
{
    WriteEngine(u"Engine A 1.0", u"English", u"Japanese");
    SetBehaviour(fake::kDetailedVersionInfo, u"1.0b2, fake build");
    com::ComPtr<ITranslationEngineLocator3> locator = CreateLocator();
    ASSERT_TRUE(locator);
    const client::TranslationEngineSpecificationRef specification(ByName(locator.Get(), u"Engine A 1.0").Get());
    com::Bstr details;
    EXPECT_EQ(specification.Specification()->get_DetailedVersionInfo(details.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(details.String(), u"1.0b2, fake build");

    com::ComPtr<IDispatch> engines[2] = {specification.GetRemoteTranslationEngine(),
                                         specification.GetRemoteTranslationEngine()};
    const LONG locatorPid = TheLocatorProcess();
    ASSERT_NE(locatorPid, 0);
    ::kill(locatorPid, SIGKILL);
    ASSERT_TRUE(ProcessGone(locatorPid));
    LONG enginePids[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        com::ComPtr<IFakeEngineControl> control;
        ASSERT_EQ(engines[i].As(&control), S_OK);
        EXPECT_EQ(control->get_ProcessId(&enginePids[i]), S_OK);
    }
    EXPECT_EQ(enginePids[0], enginePids[1]);
    EXPECT_NE(enginePids[0], locatorPid);
    com::Bstr name;
    EXPECT_EQ(specification.Specification()->get_FullName(name.ReleaseAndGetAddressOf()), RPC_E_DISCONNECTED)
        << "only the description lived in the locator";
    for (com::ComPtr<IDispatch>& engine : engines)
        engine.Reset();
    EXPECT_TRUE(ProcessGone(enginePids[0]));
}

// LocatorTestClient as a process of its own, holding a locator and a description.
class DyingClient {
public:
    explicit DyingClient(const std::string& engineName)
    {
        int input[2], output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipes for the client");
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        ::posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        char* argv[] = {const_cast<char*>(LOCATOR_TEST_CLIENT_PATH), const_cast<char*>(engineName.c_str()), nullptr};
        const int error = ::posix_spawn(&pid_, LOCATOR_TEST_CLIENT_PATH, &actions, nullptr, argv, environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        input_ = input[1];
        output_ = output[0];
        if (error != 0)
            pid_ = -1;
    }
    ~DyingClient()
    {
        ::close(input_);
        ::close(output_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    DyingClient(const DyingClient&) = delete;
    DyingClient& operator=(const DyingClient&) = delete;

    // '1' once the client holds both objects.
    char Ready()
    {
        char ready = 0;
        return ::read(output_, &ready, 1) == 1 ? ready : 0;
    }
    void Kill() { ::kill(pid_, SIGKILL); }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

TEST_F(ProcessTest, TheObjectsOfAClientThatDiesAreReleased)
{
    WriteEngine(u"Engine A 1.0", u"English", u"Japanese");
    com::ComPtr<ITranslationEngineLocator3> locator = CreateLocator();
    ASSERT_TRUE(locator);
    const LONG pid = TheLocatorProcess();
    ASSERT_NE(pid, 0);
    {
        DyingClient client("Engine A 1.0");
        ASSERT_EQ(client.Ready(), '1');
        client.Kill();
    }
    EXPECT_EQ(FullNameOf(ByName(locator.Get(), u"Engine A 1.0").Get()), u"Engine A 1.0");
    locator.Reset();
    EXPECT_TRUE(ProcessGone(pid)) << "nothing of the dead client keeps the server running";
}

} // namespace
} // namespace locator::test
