/*
 * Starts the program either as a COM server for clients or as the user's own window. The
 * constructor lends its module to RetraceApplication, whose objects lock it while they live, and
 * the destructor takes it back. StartApplication lets the command line be processed first, then
 * leaves object creation to clients or makes the user's object itself.
 */
#include "roundtrip/RetraceApp.h"

#include "roundtrip/RetraceApplication.h"
#include "roundtrip/RetraceInfo.h"
#include "roundtrip/RetracePrefFile.h"

#include "quick/DictionaryBrowserConnection.h"
#include "quick/MyCommandLineInfo.h"

#include "common/prefs/UILanguage.h"
#include "platform/com/Guid.h"
#include "platform/desktop/GlobalHotKey.h"
#include "platform/registry/Registrar.h"
#include "platform/ui/FrameWindow.h"

namespace roundtrip {
namespace {

constexpr int kWakeUpPeriodMs = 3000;

std::vector<client::ComClassEntry> ClassTable()
{
    return {client::ComClassEntry{RetraceLib::CLSID_RetraceApplication, UpdateRetraceRegistry,
                                  CreateRetraceClassObject, {}, {}, 0}};
}

} // namespace

// NoRemove keeps the shared CLSID key on unregistration; ForceRemove clears this class's own key
// before writing it again.
const char* const kRetraceRegistrationScript = R"(HKCR
{
	%ProgID%.1 = s '%Product% Retrace Class'
	{
		CLSID = s '%ClsID%'
	}
	%ProgID% = s '%Product% Retrace Class'
	{
		CLSID = s '%ClsID%'
	}
	NoRemove CLSID
	{
		ForceRemove %ClsID% = s '%Product% Retrace Class'
		{
			ProgID = s '%ProgID%.1'
			VersionIndependentProgID = s '%ProgID%'
			LocalServer32 = s '%Module%'
		}
	}
}
)";

// Both directions use the same replacements, so removal names the keys that registration wrote,
// such as RoundTripTranslator.Application.1 for %ProgID%.1.
HRESULT UpdateRetraceRegistry(bool registering)
{
    registry::Registrar registrar;
    registrar.AddReplacement(u"ProgID", u"RoundTripTranslator.Application");
    registrar.AddReplacement(u"ClsID", com::FormatGuid(RetraceLib::CLSID_RetraceApplication));
    registrar.AddReplacement(u"Product", u"Quillmark K MAX 2005");
    return registering ? registrar.StringRegister(kRetraceRegistrationScript)
                       : registrar.StringUnregister(kRetraceRegistrationScript);
}

RetraceApp::RetraceApp() : module_(ClassTable(), "")
{
    client::UILanguage::SetNaming(client::UILanguageNaming::eWithSpanish);
    quick::SetProgramIdentity(RetraceIdentity());
    RetraceApplication::SetServer(&module_, this);
}

RetraceApp::~RetraceApp()
{
    quick::DictionaryBrowserConnection::Delete();
    // RetraceApplication holds bare pointers to the module and this object; once they are null, an
    // object destroyed later skips Unlock.
    RetraceApplication::SetServer(nullptr, nullptr);
}

std::optional<client::RunningInstance> RetraceApp::FindRunningInstanceWindow()
{
    std::optional<client::RunningInstance> running = FindTaggedInstance();
    const quick::MyCommandLineInfo commandLine;
    if (commandLine.RunEmbedded() || commandLine.RunAutomated())
        return std::nullopt;
    return running;
}

bool RetraceApp::StartApplication()
{
    try {
        quick::MyCommandLineInfo commandLine;
        if (!ProcessCommandLine(module_, commandLine))
            return false;
        if (commandLine.RunEmbedded() || commandLine.RunAutomated()) {
            client::EndWithoutClients(module_);
            return true;
        }
        // The user's object: its one reference is the start's, given back once its window was
        // shown and hidden again.
        RetraceApplication* application = RetraceApplication::Create(true).Detach();
        // Must precede the first showing, which adds the window's own reference and later drops
        // the start's: the count goes 1, 2, 1, and hiding then ends the object unless something
        // else holds it.
        application->ReleaseOnFirstShow();
        // Makes the top-level frame, so it has to run before Frame() is read.
        application->put_ParentWindow(0);
        roundtrip::MainWindow& window = application->Window();
        SetMainWindow(window.Frame());
        // "/Startup" stays hidden behind a hot key this desktop offers or the notification-area
        // icon (shown only where the desktop has one).
        const bool hotKey = RetracePrefFile().Get(quick::kUseHotKey) && desktop::GlobalHotKeysAvailable();
        // With neither a usable hot key nor an icon, "/Startup" still shows the window, as nothing
        // else here would bring it back.
        const bool hidden = commandLine.m_bStartup && (hotKey || window.HasTaskBarIcon());
        // Residence holds one more reference, so hiding the window does not end the object; the
        // two false arguments leave the run-at-startup entry unread and unwritten.
        if (RetracePrefFile().Get(quick::kResidentCommand) != 0)
            application->SetResident(true, false, false);
        if (!hidden)
            application->Select();
        EnableWakeUpTimer(true, kWakeUpPeriodMs);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace roundtrip
