#include "locator/ClassObjectServer.h"

#include "platform/com/Apartment.h"
#include "platform/com/LocalServer.h"

namespace locator {

void ServeClassObject(REFCLSID clsid, IUnknown* factory)
{
    DWORD cookie = 0;
    const bool registered =
        SUCCEEDED(CoRegisterClassObject(clsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie));
    com::RunMainLoop();
    if (registered)
        CoRevokeClassObject(cookie);
}

} // namespace locator
