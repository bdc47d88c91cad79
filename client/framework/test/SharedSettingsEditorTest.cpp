#include "client/framework/SharedSettingsEditor.h"

#include "AlertCapture.h"
#include "common/services/EngineClientErrors.h"
#include "client/framework/ExceptionReport.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "platform/com/Activation.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ComObject.h"
#include "platform/com/LocalServer.h"
#include "platform/desktop/WindowActivation.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using namespace client::testing;

// The ProgID and the class factory both have to use this id, as it is the only link between them.
constexpr CLSID kEditorClass = {0x53AE05A3, 0x1C8F, 0x46AC, {0xB5, 0x90, 0x36, 0xDC, 0x0F, 0xB3, 0x61, 0x6F}};

// Shared by reference between the test, the factory and the applets. A test sets the window and
// the command result before it opens the editor, and reads the commands afterwards.
struct AppletLog {
    std::vector<LONG> commands;
    LONG window = 4242;
    HRESULT commandResult = S_OK;
};

class EditorApplet final : public com::ComObject<EditorApplet, INemboAppletInterface> {
public:
    explicit EditorApplet(AppletLog& log) : log_(log) {}
    HRESULT Command(LONG command, BSTR, BSTR) override
    {
        // Noted before the result is returned, so a command that fails is recorded as well.
        log_.commands.push_back(command);
        return log_.commandResult;
    }
    HRESULT GetHwnd(LONG* hwnd) override
    {
        *hwnd = log_.window;
        return S_OK;
    }
    HRESULT Quit(LONG*) override { return E_NOTIMPL; }

private:
    AppletLog& log_;
};

// Each activation makes a new applet, but all of them write to the same log, so commands from
// repeated openings add up in one list.
class EditorFactory final : public com::ComObject<EditorFactory, IClassFactory> {
public:
    explicit EditorFactory(AppletLog& log) : log_(log) {}
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        return EditorApplet::Instantiate(outer, riid, object, log_);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    AppletLog& log_;
};

// The desktop's activation, recorded.
class RecordingActivator : public desktop::RecordingWindowActivationBackend {
public:
    // Setting a backend returns the one in use, which is kept so that the destructor can put it
    // back for later tests.
    RecordingActivator() : previous_(desktop::SetWindowActivationBackend(this)) {}
    ~RecordingActivator() override { desktop::SetWindowActivationBackend(previous_); }

private:
    desktop::WindowActivationBackend* previous_;
};

void RegisterProgId()
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"SharedSettingsEditor.Application\\CLSID", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::u16string clsid = com::FormatGuid(kEditorClass);
    // The size is in bytes and includes the terminating null, at two bytes for each character.
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(clsid.c_str()),
                   static_cast<DWORD>((clsid.size() + 1) * 2));
    RegCloseKey(key);
}

class SharedSettingsEditorTest : public ::testing::Test {
protected:
    // The SUCCEEDED test also accepts S_FALSE, the answer when COM is already initialised on this
    // thread.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
    void TearDown() override
    {
        // The class has to be revoked while COM is still initialised. A cookie of 0 means that the
        // test served no editor.
        if (cookie_ != 0)
            CoRevokeClassObject(cookie_);
        CoUninitialize();
    }
    void ServeEditor()
    {
        RegisterProgId();
        auto factory = EditorFactory::Create(log);
        // Multiple use lets one registration serve repeated activations, which a test needs when
        // it opens the editor twice.
        ASSERT_EQ(CoRegisterClassObject(kEditorClass, static_cast<IClassFactory*>(factory.Get()), CLSCTX_LOCAL_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie_),
                  S_OK);
    }

    TestRegistry registry;
    TestApplicationInfo info;
    AlertCapture capture;
    RecordingActivator activator;
    AppletLog log;
    DWORD cookie_ = 0;
};

TEST_F(SharedSettingsEditorTest, TheEditorIsToldToShowAndItsWindowComesForward)
{
    ServeEditor();
    OpenSharedSettingsEditor();
    EXPECT_EQ(log.commands, std::vector<LONG>{0});
    EXPECT_EQ(activator.requests, std::vector<std::uint64_t>{4242});

    // The applet still succeeds but reports no window, so the count of requests stays at the 1
    // left by the first opening.
    log.window = 0;
    OpenSharedSettingsEditor();
    EXPECT_EQ(activator.requests.size(), 1u) << "no window, nothing to bring forward";
}

TEST_F(SharedSettingsEditorTest, AFailingCommandIsThrown)
{
    ServeEditor();
    log.commandResult = E_ACCESSDENIED;
    try {
        OpenSharedSettingsEditor();
        FAIL() << "no exception";
    } catch (HRESULT hr) {
        // The failing HRESULT itself is thrown, not wrapped in an exception class. The window must
        // not be brought forward after that.
        EXPECT_EQ(hr, E_ACCESSDENIED);
    }
    EXPECT_TRUE(activator.requests.empty());
}

TEST_F(SharedSettingsEditorTest, WithoutTheEditorTheGuardShowsD1)
{
    try {
        OpenSharedSettingsEditor();
        FAIL() << "no exception";
    } catch (...) {
        // Called inside the handler, because std::current_exception has an exception to return
        // only there.
        ReportCaughtException(std::current_exception());
    }
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].text, GuardMessageText(GuardMessage::D1));
}

TEST_F(SharedSettingsEditorTest, ARegisteredClassWithoutAServerCannotBeStarted)
{
    // The ProgID resolves to a class id here, but no factory is registered under it, and this
    // failure has its own exception type.
    RegisterProgId();
    EXPECT_THROW(OpenSharedSettingsEditor(), AppletCreationError_CannotBeStarted);
}

} // namespace
} // namespace client
