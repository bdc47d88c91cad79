#include "typing/IMETransApp.h"

#include "typing/IMETransApplication.h"
#include "typing/IMETransPrefFile.h"
#include "typing/TypistTexts.h"

#include "quick/MyCommandLineInfo.h"

#include "common/prefs/UILanguage.h"
#include "platform/base/SpecialFolders.h"
#include "platform/com/ServerRegistration.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/NamedLock.h"
#include "platform/ui/SingleInstance.h"

namespace typing {
namespace {

HRESULT UpdateTypistRegistry(bool registering)
{
    const com::ClassRegistration registration{TypistLib::CLSID_TypistApplication,
                                              u"TypingTranslator.Application.1",
                                              u"TypingTranslator.Application",
                                              u"Quillmark K MAX 2005 Typist Class",
                                              u"LocalServer32",
                                              base::ProgramPath(),
                                              u"",
                                              LIBID_TypistLib};
    return registering ? com::RegisterClass(registration) : com::UnregisterClass(registration);
}

std::vector<client::ComClassEntry> ClassTable()
{
    return {client::ComClassEntry{TypistLib::CLSID_TypistApplication, UpdateTypistRegistry, CreateTypistClassObject,
                                  {}, {}, 0}};
}

} // namespace

std::optional<std::u16string> IMETransInfo::GetProductDisplayName()
{
    return ProgramTitle(client::UILanguageIndex);
}

IMETransApp::IMETransApp() : module_(ClassTable(), "")
{
    // The program speaks English, Japanese and Spanish and names its Spanish "Spanish".
    client::UILanguage::SetNaming(client::UILanguageNaming::eWithSpanish);
    IMETransApplication::SetServer(&module_, this);
}

IMETransApp::~IMETransApp()
{
    IMETransApplication::DeleteWindow();
    IMETransApplication::SetServer(nullptr, nullptr);
}

std::optional<client::RunningInstance> IMETransApp::FindRunningInstanceWindow()
{
    std::optional<client::RunningInstance> running = FindTaggedInstance();
    const quick::MyCommandLineInfo commandLine;
    if (commandLine.RunEmbedded() || commandLine.RunAutomated())
        return std::nullopt;
    return running;
}

std::int32_t IMETransApp::GetMainWindowTag()
{
    return HashString("TypingTranslator", 0x7fffffff);
}

bool IMETransApp::ActivateRunningInstance(const client::RunningInstance& instance)
{
    IMETransPrefFile().Set(kWindowPinned, true);
    return AppBase::ActivateRunningInstance(instance);
}

bool IMETransApp::StartApplication()
{
    try {
        lock_ = std::make_unique<ui::NamedLock>("TypingTranslator");
        quick::MyCommandLineInfo commandLine;
        if (!ProcessCommandLine(module_, commandLine))
            return false;
        if (commandLine.RunEmbedded() || commandLine.RunAutomated()) {
            client::EndWithoutClients(module_);
            return true;
        }
        // The program's own object; its first reference is the start's, given back at once
        // so that the pop-up's own reference keeps the program alive.
        const com::ComPtr<IMETransApplication> application = IMETransApplication::Create(true);
        application->RecreateFrameWindow();
        if (typing::MainWindow* window = IMETransApplication::Window())
            SetMainWindow(window->Frame());
        if (!commandLine.m_bStartup) {
            IMETransPrefFile().Set(kWindowPinned, true);
            if (typing::MainWindow* window = IMETransApplication::Window())
                window->ApplyPinFromPreferences();
            application->Select();
        }
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace typing
