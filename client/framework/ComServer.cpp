/*
 * Runs a program as a COM local server, from writing its registry entries to withdrawing its class
 * objects. InitComServer comes first and either carries out a registration switch or leaves COM
 * initialized for a normal run; RegisterServerObjects then offers the classes, and TermComServer
 * takes them back. In between, the lock count and the notice that no clients are left decide when
 * to quit. All steps share the ComModule, which holds the classes, their cookies and the state
 * flags.
 */
#include "client/framework/ComServer.h"

#include "client/framework/AppTemplateCommandLine.h"

#include "common/services/SystemEntryPoints.h"
#include "platform/base/SpecialFolders.h"
#include "platform/com/Activation.h"
#include "platform/com/ComPtr.h"
#include "platform/com/LocalServer.h"
#include "platform/com/TypeLibrary.h"
#include "platform/registry/Registrar.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace client {

namespace {

std::u16string CategoryKey(const CLSID& clsid, const char16_t* kind)
{
    return u"CLSID\\" + com::FormatGuid(clsid) + u"\\" + kind;
}

HRESULT FromStatus(LSTATUS status)
{
    return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(static_cast<DWORD>(status));
}

HRESULT WriteCategories(const CLSID& clsid, const char16_t* kind, const std::vector<GUID>& categories)
{
    // The first failure ends the loop, and keys created before it stay. An empty list succeeds
    // without touching the registry.
    for (const GUID& category : categories) {
        HKEY key = nullptr;
        const std::u16string path = CategoryKey(clsid, kind) + u"\\" + com::FormatGuid(category);
        const LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                               KEY_ALL_ACCESS, nullptr, &key, nullptr);
        if (status != ERROR_SUCCESS)
            return FromStatus(status);
        RegCloseKey(key);
    }
    return S_OK;
}

// Removes the categories and their kind's key when nothing else is left in it.
void RemoveCategories(const CLSID& clsid, const char16_t* kind, const std::vector<GUID>& categories)
{
    const std::u16string kindKey = CategoryKey(clsid, kind);
    for (const GUID& category : categories)
        RegDeleteKeyW(HKEY_CLASSES_ROOT, (kindKey + u"\\" + com::FormatGuid(category)).c_str());
    // RegDeleteKeyW refuses a key that still has subkeys, so categories written by others keep
    // this one alive. Results are ignored because a missing key is as good as a deleted one.
    RegDeleteKeyW(HKEY_CLASSES_ROOT, kindKey.c_str());
}

HRESULT RegisterClassEntry(const ComClassEntry& entry)
{
    // A class without an updateRegistry function counts as successful and still gets its
    // categories.
    HRESULT hr = entry.updateRegistry ? entry.updateRegistry(true) : S_OK;
    if (SUCCEEDED(hr))
        hr = WriteCategories(entry.clsid, u"Implemented Categories", entry.implementedCategories);
    if (SUCCEEDED(hr))
        hr = WriteCategories(entry.clsid, u"Required Categories", entry.requiredCategories);
    return hr;
}

HRESULT UnregisterClassEntry(const ComClassEntry& entry)
{
    // Category keys lie beneath the class's CLSID key, so they are removed before the class's own
    // entries.
    RemoveCategories(entry.clsid, u"Implemented Categories", entry.implementedCategories);
    RemoveCategories(entry.clsid, u"Required Categories", entry.requiredCategories);
    return entry.updateRegistry ? entry.updateRegistry(false) : S_OK;
}

std::u16string ProgramPathText()
{
    return base::ProgramPath().u16string();
}

// The program's own type library; null when it carries none.
com::ComPtr<ITypeLib> ProgramTypeLibrary()
{
    com::ComPtr<ITypeLib> library;
    if (FAILED(LoadTypeLib(ProgramPathText().c_str(), library.ReleaseAndGetAddressOf())))
        library.Reset();
    return library;
}

HRESULT RegisterProgramTypeLibrary()
{
    com::ComPtr<ITypeLib> library = ProgramTypeLibrary();
    // A program without a type library has nothing to register, which is a success.
    return library ? RegisterTypeLib(library.Get(), ProgramPathText().c_str(), nullptr) : S_OK;
}

void UnregisterProgramTypeLibrary()
{
    com::ComPtr<ITypeLib> library = ProgramTypeLibrary();
    TLIBATTR* attributes = nullptr;
    if (!library || FAILED(library->GetLibAttr(&attributes)))
        return;
    // A library that is not registered has nothing to remove.
    UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->lcid,
                      attributes->syskind);
    // The attributes belong to the library and must be handed back to it, so this comes after
    // their last use.
    library->ReleaseTLibAttr(attributes);
}

HRESULT Unregister(ComModule& module)
{
    registry::Registrar registrar;
    HRESULT result = registrar.StringUnregister(module.RegistrationScript());
    for (const ComClassEntry& entry : module.Classes()) {
        const HRESULT hr = UnregisterClassEntry(entry);
        // Removal goes on after a failure, but the first failure is what is returned: a script
        // that succeeds, a class with E_FAIL and another with S_OK give E_FAIL.
        if (SUCCEEDED(result))
            result = hr;
    }
    UnregisterProgramTypeLibrary();
    return result;
}

HRESULT Register(ComModule& module)
{
    registry::Registrar registrar;
    HRESULT hr = registrar.StringRegister(module.RegistrationScript());
    // Unlike Unregister, this stops at the first failure, and the type library is registered only
    // when all classes succeeded.
    for (auto entry = module.Classes().begin(); SUCCEEDED(hr) && entry != module.Classes().end(); ++entry)
        hr = RegisterClassEntry(*entry);
    if (SUCCEEDED(hr))
        hr = RegisterProgramTypeLibrary();
    return hr;
}

void QuitApplication()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    // The call is queued to the application's thread, so quitting starts from the event loop and
    // not inside the COM release that dropped the last lock.
    QMetaObject::invokeMethod(
        app,
        [] {
            if (ui::Application* application = ui::Application::Instance())
                application->Quit(0);
        },
        Qt::QueuedConnection);
}

} // namespace

ComModule::ComModule(std::vector<ComClassEntry> classes, std::string registrationScript)
    : quit(QuitApplication), classes_(std::move(classes)), registrationScript_(std::move(registrationScript))
{
}

LONG ComModule::Lock()
{
    return ++lockCount_;
}

LONG ComModule::Unlock()
{
    // The decision uses the value this decrement returned, so of two threads unlocking at once
    // only the one reaching 0 goes on. From a count of 2 the first call returns 1 and the second
    // suspends the class objects, then quits. Suspending first keeps new activations from reaching
    // a program about to end.
    const LONG left = --lockCount_;
    if (left == 0 && SUCCEEDED(CoSuspendClassObjectsIfAvailable()) && quit)
        quit();
    return left;
}

void ComModule::EndIfUnlocked()
{
    if (lockCount_.load() != 0 || FAILED(CoSuspendClassObjectsIfAvailable()))
        return;
    // A client may have taken a lock between the first check and the suspension. The second check
    // catches it and opens the class objects again instead of quitting under that client.
    if (lockCount_.load() != 0)
        CoResumeClassObjects();
    else if (quit)
        quit();
}

bool InitComServer(ComModule& module, const AppTemplateCommandLine& commandLine)
{
    module.comThread = std::this_thread::get_id();
    // Both registration branches balance this call themselves. On a true return COM stays
    // initialized, and TermComServer undoes it.
    CoInitialize(nullptr);
    // Unregistering is tested first, so it wins when both switches are given. False means the
    // switch was the whole job, with its outcome in registrationResult_.
    if (commandLine.HasFlag("UnregServer")) {
        module.registrationResult_ = Unregister(module);
        CoUninitialize();
        return false;
    }
    if (commandLine.HasFlag("RegServer")) {
        module.registrationResult_ = Register(module);
        CoUninitialize();
        return false;
    }
    return true;
}

void RegisterServerObjects(ComModule& module)
{
    for (ComClassEntry& entry : module.Classes()) {
        com::ComPtr<IUnknown> classObject;
        // The first class that cannot be created or registered ends the loop; those before it stay
        // available. Multiple use lets one registration serve any number of clients.
        if (!entry.createClassObject || FAILED(entry.createClassObject(classObject.ReleaseAndGetAddressOf())) ||
            FAILED(CoRegisterClassObject(entry.clsid, classObject.Get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                         &entry.cookie)))
            break;
    }
    // This is set even after an early stop, so that TermComServer still revokes what was
    // registered and balances CoInitialize.
    module.registered = true;
}

void EndWithoutClients(ComModule& module)
{
    // The callback holds a reference to the module, which must therefore outlive the watch. The
    // check is queued to the application's thread, where a lock taken in the meantime still
    // prevents the end.
    com::WatchForNoClients([&module] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [&module] { module.EndIfUnlocked(); }, Qt::QueuedConnection);
    });
}

void RevokeServerObjects(ComModule& module)
{
    for (ComClassEntry& entry : module.Classes()) {
        if (entry.cookie == 0)
            continue;
        if (FAILED(CoRevokeClassObject(entry.cookie)))
            break;
        // A cookie of 0 marks a class as not registered, so a repeated call skips it.
        entry.cookie = 0;
    }
}

void TermComServer(ComModule& module)
{
    // The two flags make the teardown run at most once and only after registration; a second
    // CoUninitialize would upset COM's count for the thread.
    if (!module.registered || module.terminated)
        return;
    try {
        // The watch is cleared before the class objects go, so that revoking them does not start
        // another attempt to quit.
        com::WatchForNoClients({});
        RevokeServerObjects(module);
        CoUninitialize();
    } catch (...) {
        // Nothing escapes the end of the server.
    }
    module.terminated = true;
}

} // namespace client
