#include "client/framework/SharedSettingsEditor.h"

#include "client/framework/NemboAppletInterfaces.h"

#include "common/services/EngineClientErrors.h"
#include "platform/com/Activation.h"
#include "platform/com/ComPtr.h"
#include "platform/desktop/WindowActivation.h"

#include <cstdint>

namespace client {

namespace {

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

} // namespace

void OpenSharedSettingsEditor()
{
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(u"SharedSettingsEditor.Application", &clsid)))
        throw AppletCreationError_CannotBeFound();
    com::ComPtr<IUnknown> object;
    const HRESULT created = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                             IID_IUnknown, object.ReleaseAndGetVoidAddress());
    if (FAILED(created) || !object)
        throw AppletCreationError_CannotBeStarted();
    com::ComPtr<INemboAppletInterface> applet;
    object->QueryInterface(IID_INemboAppletInterface, applet.ReleaseAndGetVoidAddress());
    if (!applet)
        throw E_OUTOFMEMORY;
    ThrowIfFailed(applet->Command(0, nullptr, nullptr));
    LONG window = 0;
    ThrowIfFailed(applet->GetHwnd(&window));
    // The native id travels in the interface's 32-bit signed value.
    if (window != 0)
        desktop::RestoreAndActivateWindow(static_cast<std::uint32_t>(window));
}

} // namespace client
