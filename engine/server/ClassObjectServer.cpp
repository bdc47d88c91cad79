#include "engine/server/ClassObjectServer.h"

#include "platform/com/Apartment.h"
#include "platform/com/LocalServer.h"

namespace server {

void ServeClassObject(REFCLSID clsid, IUnknown* factory)
{
    DWORD cookie = 0;
    const bool registered =
        factory != nullptr
        && SUCCEEDED(CoRegisterClassObject(clsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie));
    com::RunMainLoop();
    if (registered)
        CoRevokeClassObject(cookie);
}

} // namespace server
