// The BilingualEditor program started as a real process in the test's own registry: its
// registration, two editors at once, and its start for an automation client.
#include "editor/TranslatorAssistantLib.h"
#include "editor/frame/TranslatorAssistantApp.h"

#include "client/engine/test/StagedSuite.h"
#include "platform/base/test/ProcessEnd.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Guid.h"
#include "platform/com/Marshal.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/NamedLock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace editor {
namespace {

using client::testing::WaitFor;

// Starts the editor as separate processes and judges them from outside, by the registry keys they
// write, the named lock they hold, their exit codes and the calls they answer over COM.
// ProgramTest gives each test its own registry, and AutomationTest adds the registration and COM
// set-up that creating an object needs. Because the processes run on their own time, the tests
// wait for a state up to a generous limit before they check it.
constexpr int kPatienceMs = 60000;
const std::u16string kClassKey = u"CLSID\\" + com::FormatGuid(TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication);
const std::u16string kClassText = u"Quillmark K MAX 2005 Deroveravoz Ezuzezeve Application Class";

// A missing key and a key without a default value both give no value, so comparing the result with
// an expected text fails in either case.
std::optional<std::u16string> DefaultValue(const std::u16string& path)
{
    registry::RegKey key;
    if (key.Open(HKEY_CLASSES_ROOT, path) != ERROR_SUCCESS)
        return std::nullopt;
    std::u16string text;
    if (key.QueryString(u"", text) != ERROR_SUCCESS)
        return std::nullopt;
    return text;
}

void CreateKey(const std::u16string& path)
{
    // ASSERT needs a function that returns void and leaves only this helper, so after a failure
    // the calling test still runs on.
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, path), ERROR_SUCCESS);
}

class ProgramTest : public ::testing::Test {
protected:
    TestRegistry registry;
};

TEST_F(ProgramTest, RegServerWritesTheClassKeysAfreshAndUnregServerRemovesThemButKeepsClsid)
{
    // Left from an earlier registration: removed with the keys they are in.
    CreateKey(u"BilingualEditor.Application\\Stale");
    CreateKey(u"BilingualEditor.Application.1\\Stale");
    CreateKey(kClassKey + u"\\Stale");
    // Belongs to no editor. CLSID is shared by all registered classes, so unregistering may remove
    // the editor's own key below it but not CLSID itself or its other keys.
    CreateKey(u"CLSID\\{00000000-0000-0000-0000-00000000ABCD}");
    // The two runs use different switch marks, "-" here and "/" for unregistering, so both forms
    // are tried.
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    const std::u16string clsid = com::FormatGuid(TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication);
    for (const char16_t* progId : {u"BilingualEditor.Application", u"BilingualEditor.Application.1"}) {
        SCOPED_TRACE(QString::fromStdU16String(progId).toStdString());
        EXPECT_EQ(DefaultValue(progId), kClassText);
        EXPECT_EQ(DefaultValue(std::u16string(progId) + u"\\CLSID"), clsid);
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, std::u16string(progId) + u"\\Stale"));
    }
    EXPECT_EQ(DefaultValue(kClassKey), kClassText);
    EXPECT_EQ(DefaultValue(kClassKey + u"\\ProgID"), u"BilingualEditor.Application.1");
    EXPECT_EQ(DefaultValue(kClassKey + u"\\VersionIndependentProgID"), u"BilingualEditor.Application");
    EXPECT_EQ(DefaultValue(kClassKey + u"\\LocalServer32"), Ascii(REGISTRY_TEST_PEER));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey + u"\\Stale"));

    ASSERT_EQ(RunPeer({"/UnregServer"}), 0);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"BilingualEditor.Application"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"BilingualEditor.Application.1"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"CLSID\\{00000000-0000-0000-0000-00000000ABCD}"));
}

TEST_F(ProgramTest, TwoEditorsRunAtOnceEachHoldingTheEditorsLock)
{
    // If the lock were already held, the wait below would succeed without the first editor having
    // done anything.
    EXPECT_FALSE(ui::NamedLock::IsHeld(kEditorLockName));
    Peer first({});
    ASSERT_TRUE(WaitFor([] { return ui::NamedLock::IsHeld(kEditorLockName); }, kPatienceMs))
        << "the first editor took no lock";
    Peer second({});
    // The first editor must have ended before the lock is looked at again, since until then a held
    // lock would say nothing about the second. The check after that waits, because the second
    // editor may still be starting.
    first.Kill(SIGTERM);
    ASSERT_TRUE(first.Wait().has_value());
    // Only the second can hold it now.
    EXPECT_TRUE(WaitFor([] { return ui::NamedLock::IsHeld(kEditorLockName); }, kPatienceMs))
        << "the second editor holds no lock";
    second.Kill(SIGTERM);
    ASSERT_TRUE(second.Wait().has_value());
    EXPECT_FALSE(ui::NamedLock::IsHeld(kEditorLockName));
}

TEST_F(ProgramTest, StartedForAutomationWithoutAClientItEnds)
{
    // One switch of each form. An editor that has not ended within the limit yields no exit code,
    // and that does not compare equal to 0.
    for (const char* flag : {"-Embedding", "/Automation"}) {
        SCOPED_TRACE(flag);
        Peer editor({flag});
        EXPECT_EQ(editor.Wait(kPatienceMs), 0);
    }
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u".tad")) << "no shell registration for automation";
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"WQDeroveravozEzuzezeve.Document"));
}

// The registration comes first because COM finds the program to start through the class's
// LocalServer32 key. COM is initialized before any test body runs and closed in TearDown, so the
// interface pointers have to be locals of the test body, which are released before that.
class AutomationTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunPeer({"-RegServer"}), 0);
        com::RegisterInterfaceDescriptions(TranslatorAssistantLib::Library);
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    }
    void TearDown() override { CoUninitialize(); }

    static HRESULT Create(com::ComPtr<IMTWorkbenchApplication>& application)
    {
        // Asking for a local server only makes COM use a separate process, so calls go through
        // marshalling and the process can be watched until it ends.
        return CoCreateInstance(TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication, nullptr,
                                CLSCTX_LOCAL_SERVER, IID_IMTWorkbenchApplication,
                                application.ReleaseAndGetVoidAddress());
    }
};

TEST_F(AutomationTest, BeforeAnyRequestTheTextIsEmptyAndTheEditorEndsWithTheLastObject)
{
    // Kept outside the block, since the process is waited for after the block has released the
    // only object. It has to be looked up inside, while the object still keeps the editor running.
    std::optional<pid_t> server;
    {
        com::ComPtr<IMTWorkbenchApplication> application;
        ASSERT_EQ(Create(application), S_OK);
        com::Bstr text(u"stale");
        ASSERT_EQ(application->GetTranslatedText(text.ReleaseAndGetAddressOf()), S_OK);
        // COM callers may treat a null BSTR as an empty string, so String() alone could not show
        // the difference.
        ASSERT_NE(text.Get(), nullptr) << "an empty text, not a null one";
        EXPECT_EQ(text.String(), u"");
        EXPECT_EQ(application->GetTranslatedText(nullptr), E_POINTER);
        server = client::testing::ServerStartedFor(std::filesystem::path(REGISTRY_TEST_PEER).filename().string(),
                                                   registry.Folder());
    }
    ASSERT_TRUE(server) << "the object layer started no editor";
    // Three results: true when the process ended, false when it was still running at the limit,
    // and none when the system cannot follow a process that is not a child, in which case the test
    // is skipped.
    const std::optional<bool> ended = WaitForProcessEnd(*server, kPatienceMs);
    if (!ended)
        GTEST_SKIP() << "the end of the program cannot be followed without pidfd_open";
    EXPECT_TRUE(*ended) << "an editor started for an object ends with it when no translation was asked for";
}

TEST_F(AutomationTest, AnotherObjectMadeMeanwhileReachesTheSameEditor)
{
    com::ComPtr<IMTWorkbenchApplication> first;
    ASSERT_EQ(Create(first), S_OK);
    const std::string program = std::filesystem::path(REGISTRY_TEST_PEER).filename().string();
    const std::optional<pid_t> server = client::testing::ServerStartedFor(program, registry.Folder());
    ASSERT_TRUE(server);
    com::ComPtr<IMTWorkbenchApplication> second;
    ASSERT_EQ(Create(second), S_OK);
    // The same process id as before shows that the second object did not start another editor.
    EXPECT_EQ(client::testing::ServerStartedFor(program, registry.Folder()), server);
    com::Bstr text;
    EXPECT_EQ(second->GetTranslatedText(text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.String(), u"");
    // Both references have to go before the wait, as either one alone would keep the editor
    // running until the limit.
    first.Reset();
    second.Reset();
    const std::optional<bool> ended = WaitForProcessEnd(*server, kPatienceMs);
    if (!ended)
        GTEST_SKIP() << "the end of the program cannot be followed without pidfd_open";
    EXPECT_TRUE(*ended) << "the editor ends with the last of its objects";
}

} // namespace
} // namespace editor
