/*
 * Registers the program's automation class and runs its start and end. The constructor gives
 * GlanceApplication the COM module, which has to be in place before StartApplication creates the
 * application object. StartApplication reads the command line and then either leaves the process
 * to automation clients or creates the program's own object and decides whether its window
 * appears. The destructor undoes this, with the module withdrawn last.
 */
#include "quick/GlanceApp.h"

#include "quick/DictionaryBrowserConnection.h"
#include "quick/GlanceApplication.h"
#include "quick/GlancePrefFile.h"
#include "quick/MyCommandLineInfo.h"

#include "common/prefs/UILanguage.h"
#include "platform/base/SpecialFolders.h"
#include "platform/com/ServerRegistration.h"
#include "platform/desktop/GlobalHotKey.h"
#include "platform/ui/FrameWindow.h"

namespace quick {
namespace {

constexpr int kWakeUpPeriodMs = 3000;

// One description serves both directions, so unregistering names exactly what registering wrote.
HRESULT UpdateGlanceRegistry(bool registering)
{
    const com::ClassRegistration registration{GlanceLib::CLSID_GlanceApplication,
                                              u"InstantTranslator.Application.1",
                                              u"InstantTranslator.Application",
                                              u"Quillmark K MAX 2005 Glance Application Class",
                                              u"LocalServer32",
                                              base::ProgramPath(),
                                              u"",
                                              LIBID_GlanceLib};
    return registering ? com::RegisterClass(registration) : com::UnregisterClass(registration);
}

std::vector<client::ComClassEntry> ClassTable()
{
    return {client::ComClassEntry{GlanceLib::CLSID_GlanceApplication, UpdateGlanceRegistry, CreateGlanceClassObject,
                                  {}, {}, 0}};
}

} // namespace

// This is ATL registrar syntax: NoRemove keeps keys shared with others when the program is
// unregistered, and ForceRemove clears a key before writing it, so no old values stay behind. The
// prefix d marks a number and s a string.
const char* const kGlanceRegistrationScript = R"(HKLM
{
	NoRemove Software
	{
		NoRemove Quillmark_Corp
		{
			NoRemove KMaxV4
			{
				NoRemove IEAddinComponent
				{
					'{F1D53743-2FCC-42e4-B645-045BD1C24EEE}' = s '選択文翻訳'
					{
						val Order = d 30
						val DefaultShowText = d 1
						ForceRemove InstantTranslator.Application = s 'グランス'
						{
							val ImageIndex = d 128
							val Sniffer = d 1
							val Splitter = d 1
							val Order = d 30
						}
					}
				}
			}
		}
	}
}
)";

std::optional<std::u16string> GlanceInfo::GetProductDisplayName()
{
    return ProductDisplayName();
}

GlanceApp::GlanceApp() : module_(ClassTable(), kGlanceRegistrationScript)
{
    // This program names the Spanish interface "Spanish" (menu fonts, dictionary names).
    client::UILanguage::SetNaming(client::UILanguageNaming::eWithSpanish);
    // The pointers are borrowed, so the destructor has to take them back before module_ goes.
    GlanceApplication::SetServer(&module_, this);
}

GlanceApp::~GlanceApp()
{
    // The window and the browser connection go while the server is still set. The pointers are
    // cleared last, but still ahead of module_, which as a member is destroyed only after this
    // body.
    GlanceApplication::DeleteWindow();
    DictionaryBrowserConnection::Delete();
    GlanceApplication::SetServer(nullptr, nullptr);
}

std::optional<client::RunningInstance> GlanceApp::FindRunningInstanceWindow()
{
    std::optional<client::RunningInstance> running = FindTaggedInstance();
    const MyCommandLineInfo commandLine;
    // A start for automation reports no running instance even when the search found one.
    if (commandLine.RunEmbedded() || commandLine.RunAutomated())
        return std::nullopt;
    return running;
}

std::int32_t GlanceApp::GetMainWindowTag()
{
    // The limit is the largest value the signed 32-bit result can hold.
    return HashString("InstantTranslator", 0x7fffffff);
}

bool GlanceApp::StartApplication()
{
    try {
        MyCommandLineInfo commandLine;
        if (!ProcessCommandLine(module_, commandLine))
            return false;
        // An automation start ends here successfully, without the program's own object, hot key
        // check or wake-up timer.
        if (commandLine.RunEmbedded() || commandLine.RunAutomated()) {
            client::EndWithoutClients(module_);
            return true;
        }
        // The program's own object: its first reference is the start's, given back once the
        // window has been shown.
        GlanceApplication* application = GlanceApplication::Create(true).Detach();
        // Asked for before Select below can show the window, because the first show is what gives
        // the reference back. In a hidden start the reference is kept until then.
        application->ReleaseOnFirstShow();
        application->put_ParentWindow(0);
        if (quick::MainWindow* window = GlanceApplication::Window())
            SetMainWindow(window->Frame());
        // The "/Startup" start stays hidden behind a hot key that this desktop offers or the
        // notification-area icon (on only where the desktop shows one): the program keeps
        // running.
        const quick::MainWindow* window = GlanceApplication::Window();
        // The setting alone is not enough: without a working hot key on this desktop, a hidden
        // window could not be called up by it.
        const bool hotKey = GlancePrefFile().Get(kUseHotKey) && desktop::GlobalHotKeysAvailable();
        const bool icon = window != nullptr && window->HasTaskBarIcon();
        // A "/Startup" start with the hot key usable and no icon is hidden; with neither it is
        // shown, so the user is not left without a way in. Without "/Startup" the window is shown
        // in any case.
        const bool hidden = commandLine.m_bStartup && (hotKey || icon);
        if (GlancePrefFile().Get(kResidentCommand) != 0)
            application->SetResident(true, false, true);
        if (!hidden)
            application->Select();
        EnableWakeUpTimer(true, kWakeUpPeriodMs);
        return true;
    } catch (...) {
        // Any exception on the way becomes a plain failed start for the caller.
        return false;
    }
}

} // namespace quick
