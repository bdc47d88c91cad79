/*
 * Keeps a class object registered for as long as the calling thread's main loop runs.
 */
#include "engine/server/ClassObjectServer.h"

#include "engine/server/ServerLock.h"
#include "platform/com/Apartment.h"
#include "platform/com/LocalServer.h"

namespace server {

void ServeClassObject(REFCLSID clsid, IUnknown* factory, bool startedForClient)
{
    DWORD cookie = 0;
    const bool registered =
        factory != nullptr
        && SUCCEEDED(CoRegisterClassObject(clsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie));
    if (startedForClient)
        com::WatchForNoClients(EndServerIfUnlocked);
    com::RunMainLoop();
    // The cookie means something only after a successful registration, so a null factory or failed
    // call skips this.
    if (registered)
        CoRevokeClassObject(cookie);
}

} // namespace server
