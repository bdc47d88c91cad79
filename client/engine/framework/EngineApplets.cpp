/*
 * Finds an engine's companion program by its ProgID, starts it and tells it what to open.
 * FindAppletClass and StartApplet turn a missing class or a failed start into errors that carry
 * the applet's name. The user-dictionary editor and the archive browser first look for a running
 * object of the same class and file, and start a new program only when there is none. A new one
 * gets its file before it is shown.
 */
#include "client/engine/framework/EngineApplets.h"

#include "client/engine/CompanionInterfaces.h"
#include "client/engine/DictionaryBrowserInterfaces.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/ThrowIfFailed.h"
#include "client/engine/TranslationEngineObjectSuite.h"
#include "common/services/URLPrefixes.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "client/framework/RunningObjects.h"

#include "platform/com/Bstr.h"
#include "platform/desktop/WindowActivation.h"

namespace client {

namespace {

// These names serve only the error objects; the programs are found by ProgID.
constexpr const char* kDictionaryBrowserName = "Dictionary Browser";
constexpr const char* kUserDictionaryEditorName = "User Dictionary Editor";
constexpr const char* kTMABrowserName = "TMA Browser";

CLSID FindAppletClass(const std::string& progId, const char* appletName)
{
    CLSID clsid{};
    if (!FindClassForProgID(progId, clsid))
        throw AppletCreationError_CannotBeFound(appletName);
    return clsid;
}

com::ComPtr<IUnknown> StartApplet(REFCLSID clsid, const char* appletName)
{
    com::ComPtr<IUnknown> applet = CreateCompanionObject(clsid);
    if (!applet)
        throw AppletCreationError_CannotBeStarted(appletName);
    return applet;
}

// The query's own HRESULT is dropped: whatever the reason for a refusal, `missing` is thrown.
// `object` must not be null.
template <class Interface>
com::ComPtr<Interface> Require(IUnknown* object, REFIID iid, HRESULT missing)
{
    com::ComPtr<Interface> held;
    object->QueryInterface(iid, held.ReleaseAndGetVoidAddress());
    if (!held)
        throw missing;
    return held;
}

// Brings a running browser's window to the front.
void RaiseRunningBrowser(IUnknown* browser)
{
    const auto applet = Require<INemboAppletInterface>(browser, IID_INemboAppletInterface, E_OUTOFMEMORY);
    LONG window = 0;
    ThrowIfFailed(applet->GetHwnd(&window));
    // A handle of 0 means there is no window to raise; that is not treated as an error.
    if (window != 0)
        desktop::RestoreAndActivateWindow(static_cast<std::uint64_t>(static_cast<unsigned long>(window)));
}

} // namespace

com::ComPtr<IUnknown> OpenDictionaryBrowserApplet(const std::string& progId)
{
    return StartApplet(FindAppletClass(progId, kDictionaryBrowserName), kDictionaryBrowserName);
}

com::ComPtr<IUnknown> OpenUserDictionaryEditor(const std::string& progId, const std::u16string& dictionaryPath)
{
    const CLSID clsid = FindAppletClass(progId, kUserDictionaryEditorName);
    // The running editor is looked up by the plain path and returned without any further call to
    // it.
    if (const com::ComPtr<IDispatch> running = FindRunningObjectDispatchForFile(clsid, dictionaryPath))
        return running;
    com::ComPtr<IUnknown> editor = StartApplet(clsid, kUserDictionaryEditorName);
    const auto editing = Require<IUserDictionaryEditor>(editor.Get(), IID_IUserDictionaryEditor, E_NOINTERFACE);
    const com::Bstr path(dictionaryPath);
    ThrowIfFailed(editing->put_DictionaryPath(path.Get()));
    ThrowIfFailed(editing->show(1));
    return editor;
}

com::ComPtr<IDispatch> TranslationEngineObjectSuite::OpenTMABrowser(const std::u16string& archivePath)
{
    const CLSID clsid = FindAppletClass(specification.GetTMAEditorProgID(), kTMABrowserName);
    // The running browser is looked up by this URL, and a new one is told the same URL, not the
    // plain path.
    const std::u16string url = ToFileURL(archivePath);
    if (com::ComPtr<IDispatch> running = FindRunningObjectDispatchForFile(clsid, url)) {
        RaiseRunningBrowser(running.Get());
        return running;
    }
    const com::ComPtr<IUnknown> browser = StartApplet(clsid, kTMABrowserName);
    const auto browsing = Require<ITMABrowsing>(browser.Get(), IID_ITMABrowsing, E_NOINTERFACE);
    const com::Bstr address(url);
    ThrowIfFailed(browsing->OpenArchive(address.Get()));
    ThrowIfFailed(browsing->ShowWindow(1));
    com::ComPtr<IDispatch> dispatch;
    // The result is not checked: a browser that offers no IDispatch gives a null answer, although
    // its archive is open and shown.
    browser->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress());
    return dispatch;
}

} // namespace client
