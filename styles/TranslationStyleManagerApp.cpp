/*
 * Starts the style manager as a single-instance program that is also a COM local server. The
 * constructor hands the module and the app to the application class. StartApplication takes the
 * lock, reads the command line and then either leaves the work to COM clients or opens the
 * program's own window. The destructor deletes the window and takes the hand-over back.
 */
#include "styles/TranslationStyleManagerApp.h"

#include "client/framework/AppTemplateCommandLine.h"
#include "client/framework/UILanguageChoice.h"
#include "common/prefs/UILanguage.h"
#include "platform/base/SpecialFolders.h"
#include "platform/com/ServerRegistration.h"
#include "styles/TranslationStyleManagerApplication.h"

#include <QGuiApplication>

namespace styles {

namespace {

constexpr int kWakeUpPeriodMs = 3000;
constexpr const char* kLockName = "StyleProfileManager";

HRESULT UpdateRegistry(bool registering)
{
    // One description serves both directions, so unregistering names the same class and program as
    // registering.
    const com::ClassRegistration registration{TranslationStyleManagerLib::CLSID_TranslationStyleManagerApplication,
                                              u"StyleProfileManager.Application.1",
                                              u"StyleProfileManager.Application",
                                              u"Quillmark K MAX 2005 TranslationStyleManager Application Class",
                                              u"LocalServer32",
                                              base::ProgramPath(),
                                              u"",
                                              std::nullopt};
    return registering ? com::RegisterClass(registration) : com::UnregisterClass(registration);
}

std::vector<client::ComClassEntry> ClassTable()
{
    return {client::ComClassEntry{TranslationStyleManagerLib::CLSID_TranslationStyleManagerApplication, UpdateRegistry,
                                  CreateTranslationStyleManagerClassObject, {}, {}, 0}};
}

} // namespace

std::optional<std::u16string> TranslationStyleManagerInfo::GetProductDisplayName()
{
    return client::UILanguageIndex == 0 ? u"Quillmark K MAX 2005 Translation Style Manager"
                                        : u"Quillmark K MAX 2005 翻訳スタイルマネージャ";
}

TranslationStyleManagerApp::TranslationStyleManagerApp() : module_(ClassTable(), "")
{
    client::SetUILanguageOffer(client::UILanguageOffer::eEnglishOrJapanese);
    // The program ends when its objects are gone, not when its last window closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    TranslationStyleManagerApplication::SetServer(&module_, this);
}

TranslationStyleManagerApp::~TranslationStyleManagerApp()
{
    // The window is deleted while the server pointers are still set; they are cleared only after
    // it is gone.
    delete TranslationStyleManagerApplication::Window();
    TranslationStyleManagerApplication::SetServer(nullptr, nullptr);
}

std::optional<client::RunningInstance> TranslationStyleManagerApp::FindRunningInstanceWindow()
{
    return FindTaggedInstance();
}

bool TranslationStyleManagerApp::StartApplication()
{
    try {
        lock_ = std::make_unique<ui::NamedLock>(kLockName);
        // A second process stops here, before its command line is looked at. The lock is a member
        // so that it outlives this method.
        if (lock_->AlreadyExisted())
            return false;
        client::AppTemplateCommandLine commandLine;
        if (!ProcessCommandLine(module_, commandLine))
            return false;
        // Started for COM, the program makes no object of its own here and does not enable the
        // wake-up timer.
        if (commandLine.RunEmbedded() || commandLine.RunAutomated()) {
            client::EndWithoutClients(module_);
            return true;
        }
        // The program's own object: its first reference is the start's, given back once the
        // window has been shown.
        TranslationStyleManagerApplication* application = TranslationStyleManagerApplication::Create().Detach();
        // Set before the command, which may already show the window. Detach keeps the first
        // reference from being released with the temporary pointer, so this release is what gives
        // it back.
        application->ReleaseOnFirstShow();
        application->Command(0, nullptr, nullptr);
        EnableWakeUpTimer(true, kWakeUpPeriodMs);
        return true;
    } catch (...) {
        // An exception from any step above counts as a failed start.
        return false;
    }
}

} // namespace styles
