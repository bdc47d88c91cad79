// A small program on the application base for the framework's tests, which start it as a
// real process. It serves one applet class and tells its standard output what it does:
//   "started <pid>"   the main window is up (not when started for embedding)
//   "embedded <pid>"  started by the object layer to serve its class
//   "idle"            its first idle pass ran
//   "alert <id>"      an alert would show (answered No) while it registers its document type
// Flags of its own: -minimized shows the main window minimised. With the environment
// variable FRAMEWORK_TEST_REGISTRATION_FAILURE set, registering the class fails; with
// FRAMEWORK_TEST_DOCUMENT_TYPE set, start-up first registers the document type ".fwtd" in
// the mode the command line decides.
#include "client/framework/Alerts.h"
#include "client/framework/AppBase.h"
#include "client/framework/AppTemplateCommandLine.h"
#include "client/framework/ApplicationInfo.h"
#include "client/framework/ComServer.h"

#include "client/framework/test/program/FrameworkTestLib.h"
#include "platform/base/SpecialFolders.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ComObject.h"
#include "platform/com/Marshal.h"
#include "platform/com/ServerRegistration.h"
#include "platform/com/TypeLibrary.h"
#include "platform/ui/GuiApplication.h"

#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

COM_EXPORT_TYPE_LIBRARY(FrameworkTestLib::Library)

namespace {

using namespace client;

constexpr const char* kRegistrationScript = R"(HKCU
{
    NoRemove Software
    {
        NoRemove Quillmark_Corp
        {
            NoRemove KMaxV4
            {
                ForceRemove FrameworkTest
                {
                    val Server = s '%Module%'
                }
            }
        }
    }
}
)";

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

ComModule* serverModule = nullptr;

class TestApplet final : public com::ComObject<TestApplet, INemboAppletInterface> {
public:
    TestApplet() { serverModule->Lock(); }
    ~TestApplet() override { serverModule->Unlock(); }

    HRESULT Command(LONG, BSTR, BSTR) override { return S_OK; }
    HRESULT GetHwnd(LONG* hwnd) override
    {
        *hwnd = static_cast<LONG>(::getpid());
        return S_OK;
    }
    HRESULT Quit(LONG*) override { return E_NOTIMPL; }
};

class TestAppletFactory final : public com::ComObject<TestAppletFactory, IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        return TestApplet::Instantiate(outer, riid, object);
    }
    HRESULT LockServer(BOOL lock) override
    {
        if (lock != FALSE)
            serverModule->Lock();
        else
            serverModule->Unlock();
        return S_OK;
    }
};

HRESULT UpdateAppletRegistry(bool registering)
{
    com::ClassRegistration registration{FrameworkTestLib::CLSID_FrameworkTestApplet,
                                        u"FrameworkTest.Applet.1",
                                        u"FrameworkTest.Applet",
                                        u"Framework Test Applet",
                                        u"LocalServer32",
                                        base::ProgramPath(),
                                        u"",
                                        LIBID_FrameworkTestLib};
    if (!registering)
        return com::UnregisterClass(registration);
    if (std::getenv("FRAMEWORK_TEST_REGISTRATION_FAILURE") != nullptr)
        return E_ACCESSDENIED;
    return com::RegisterClass(registration);
}

std::vector<ComClassEntry> ClassTable()
{
    ComClassEntry applet{FrameworkTestLib::CLSID_FrameworkTestApplet, UpdateAppletRegistry,
                         [](IUnknown** classObject) {
                             *classObject = static_cast<IClassFactory*>(TestAppletFactory::Create().Detach());
                             return S_OK;
                         },
                         {},
                         {},
                         0};
    return {applet};
}

class TestProgramInfo : public ApplicationInfo {
public:
    const char* GetInternalName() override { return "Quillmark Framework Test Program"; }
};

class TestProgramApp : public AppBase {
public:
    TestProgramApp() : module_(ClassTable(), kRegistrationScript) { serverModule = &module_; }

    ComModule& Module() { return module_; }

    bool StartApplication() override
    {
        if (std::getenv("FRAMEWORK_TEST_DOCUMENT_TYPE") != nullptr)
            RegisterDocumentType();
        AppTemplateCommandLine commandLine;
        if (!ProcessCommandLine(module_, commandLine))
            return false;
        if (commandLine.RunEmbedded()) {
            Say("embedded " + std::to_string(::getpid()));
            return true;
        }
        window_ = std::make_unique<QWidget>();
        window_->setWindowTitle("Framework Test Program");
        SetMainWindow(window_.get());
        if (commandLine.HasFlag("minimized"))
            window_->showMinimized();
        else
            window_->show();
        Say("started " + std::to_string(::getpid()));
        return true;
    }

    std::optional<RunningInstance> FindRunningInstanceWindow() override { return FindTaggedInstance(); }

    bool OnIdle(long count) override
    {
        if (!idleSeen_) {
            idleSeen_ = true;
            Say("idle");
        }
        return AppBase::OnIdle(count);
    }

private:
    // Tells each alert instead of showing it, and answers No.
    class TellingPresenter : public AlertPresenter {
    public:
        int Present(const AlertContent& content, QWidget*) override
        {
            Say("alert " + std::to_string(content.templateId));
            return 2;
        }
    };

    void RegisterDocumentType()
    {
        TellingPresenter telling;
        AlertPresenter* previous = SetAlertPresenter(&telling);
        RegisterShellFileType("FrameworkTest.Document", u"Framework Test Document", ".fwtd", 1, eModeFromCommandLine);
        SetAlertPresenter(previous);
    }

    ComModule module_;
    std::unique_ptr<QWidget> window_;
    bool idleSeen_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    ui::GuiApplication application(argc, argv);
    com::RegisterInterfaceDescriptions(FrameworkTestLib::Library);
    TestProgramInfo info;
    TestProgramApp app;
    const int exitCode = app.Execute();
    TermComServer(app.Module());
    return exitCode;
}
