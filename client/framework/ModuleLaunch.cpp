/*
 * Starts a component and hands it the text to look up. LaunchModule sends the dictionary browser
 * to the translation helper and tries the other components as an applet, as a viewer and from the
 * command line, stopping at the first that answers true. The two object routes create the class by
 * its ProgID, send one command and bring the reported window forward. DescribeLaunchInterfaces has
 * to run before objects are created, since proxies for another process's objects need the
 * descriptions.
 */
#include "client/framework/ModuleInfoHelper.h"

#include "common/services/StringConversion.h"
#include "client/framework/DictionaryViewerInterfaces.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "platform/base/Process.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/desktop/WindowActivation.h"

#include <QString>

#include <unistd.h>

#include <filesystem>

namespace client {
namespace {

constexpr const char* kProductName = "Quillmark K MAX 2005";

com::Bstr Wide(const std::string& text)
{
    return com::Bstr(NarrowToWideString(text));
}

void BringForward(LONG window)
{
    // Zero means the component reported no window.
    if (window != 0)
        desktop::RestoreAndActivateWindow(static_cast<std::uint32_t>(window));
}

// The interfaces the launcher asks of other processes' objects, described once so that
// their proxies can be made.
void DescribeLaunchInterfaces()
{
    // The static local runs the registration once per process, however many launches follow.
    [[maybe_unused]] static const bool described = [] {
        for (const com::InterfaceDescription* description :
             {&INemboAppletInterface::Description, &INemboAppletInterface2::Description,
              &INemboAppletInterface3::Description, &IDictionaryViewerApplet::Description,
              &IDictionaryViewerWindow::Description, &IXlateHelper8::Description})
            com::RegisterInterfaceDescription(*description);
        return true;
    }();
}

bool ClassOf(const std::string& progId, CLSID& clsid)
{
    return SUCCEEDED(CLSIDFromProgID(NarrowToWideString(progId).c_str(), &clsid));
}

} // namespace

bool CModuleInfoHelper::LaunchModule(const CModuleInfo& module, const std::u16string& text, IDispatch* dispatch,
                                     const std::string& enginePair, const std::string& translationStyle)
{
    // The browser has no second route: if the helper cannot be made, the launch answers false.
    if (module.progId == "LexiconBrowser.Application")
        return LookUpInDictionaryBrowser(text, enginePair, translationStyle);
    return LaunchAsApplet(module, text, dispatch, enginePair, translationStyle) || LaunchAsViewer(module, text) ||
           LaunchFromCommandLine(module, text);
}

bool CModuleInfoHelper::LookUpInDictionaryBrowser(const std::u16string& text, const std::string& enginePair,
                                                  const std::string& translationStyle)
{
    DescribeLaunchInterfaces();
    // The helper is kept for later lookups. When creation fails the pointer stays empty, so the
    // next lookup tries again.
    if (!translationHelper_) {
        CLSID clsid;
        if (!ClassOf("TranslateHelper.XlateHelper", clsid) ||
            FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IXlateHelper8,
                                    translationHelper_.ReleaseAndGetVoidAddress())))
            return false;
    }
    LONG supported = 0;
    // The temporary strings live until the end of this statement, so the raw pointers from Get()
    // hold for the whole call. They must not be stored for later use.
    translationHelper_->LookupStringWithEngineAndPrefs(
        Wide(enginePair).Get(), Wide(translationStyle).Get(), com::Bstr(text).Get(), 0,
        Wide(titleText_.empty() ? kProductName : titleText_).Get(),
        Wide(registryNameText_.empty() ? kProductName : registryNameText_).Get(), &supported);
    return true;
}

bool LaunchAsApplet(const CModuleInfo& module, const std::u16string& text, IDispatch* dispatch,
                    const std::string& enginePair, const std::string& translationStyle)
{
    DescribeLaunchInterfaces();
    CLSID clsid;
    com::ComPtr<IDispatch> object;
    if (!ClassOf(module.progId, clsid) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, object.ReleaseAndGetVoidAddress())))
        return false;
    com::ComPtr<INemboAppletInterface3> applet3;
    com::ComPtr<INemboAppletInterface2> applet2;
    com::ComPtr<INemboAppletInterface> applet;
    // The results are not checked, because a refused interface leaves its pointer null and the
    // choice below tests the pointers.
    object->QueryInterface(IID_INemboAppletInterface3, applet3.ReleaseAndGetVoidAddress());
    object->QueryInterface(IID_INemboAppletInterface2, applet2.ReleaseAndGetVoidAddress());
    object->QueryInterface(IID_INemboAppletInterface, applet.ReleaseAndGetVoidAddress());
    // A command stored for the module is sent in place of the text. The text goes out only when
    // the module has none.
    const com::Bstr command(module.command.empty() ? text : NarrowToWideString(module.command));
    // The starting value stands when no branch applies, so an object with none of the interfaces
    // counts as not launched.
    HRESULT hr = E_FAIL;
    // Exactly one call is made. With a dispatch object and the third interface it is CommandPtr;
    // without a dispatch object the second interface is used even if the third exists, then the
    // first. A failed call is not repeated through an older interface.
    if (dispatch != nullptr && applet3)
        hr = applet3->CommandPtr(module.option, command.Get(), dispatch);
    else if (applet2)
        hr = applet2->CommandEx(module.option, command.Get(), Wide(enginePair).Get(), Wide(translationStyle).Get());
    else if (applet)
        hr = applet->Command(module.option, command.Get(), Wide(enginePair).Get());
    if (FAILED(hr))
        return false;
    LONG window = 0;
    // The window comes only from the first interface. Without it the command has still been
    // carried out, so the result stays true.
    if (applet && SUCCEEDED(applet->GetHwnd(&window)))
        BringForward(window);
    return true;
}

bool LaunchAsViewer(const CModuleInfo& module, const std::u16string& text)
{
    DescribeLaunchInterfaces();
    CLSID clsid;
    com::ComPtr<IDictionaryViewerApplet> viewer;
    if (!ClassOf(module.progId, clsid) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDictionaryViewerApplet,
                                viewer.ReleaseAndGetVoidAddress())))
        return false;
    if (FAILED(viewer->Command(module.option, com::Bstr(text).Get())))
        return false;
    com::ComPtr<IDictionaryViewerWindow> window;
    // A viewer without the window interface has already taken the command and counts as launched.
    if (FAILED(viewer->QueryInterface(IID_IDictionaryViewerWindow, window.ReleaseAndGetVoidAddress())))
        return true;
    LONG handle = 0;
    if (FAILED(window->GetWindow(&handle)))
        return false;
    BringForward(handle);
    return true;
}

bool LaunchFromCommandLine(const CModuleInfo& module, const std::u16string& text)
{
    const ServerFile server = FindServerFile(module.progId);
    std::error_code error;
    std::filesystem::path path(server.path);
    // A library cannot be run as a program, and the file must be a regular one that this process
    // may execute.
    if (server.path.empty() || server.library || !std::filesystem::is_regular_file(path, error) ||
        ::access(path.c_str(), X_OK) != 0)
        return false;
    // A bare file name names that file, never a program found on PATH.
    if (!path.has_parent_path())
        path = std::filesystem::path(".") / path;
    try {
        base::Process::Start(path, {"/reuse", "/kw", QString::fromStdU16String(text).toStdString()});
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace client
