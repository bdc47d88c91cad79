#include "client/engine/SystemEntryPoints.h"

#include "platform/com/Activation.h"
#include "platform/com/LocalServer.h"

namespace client {

HRESULT CoSuspendClassObjectsIfAvailable()
{
    return CoSuspendClassObjects();
}

HRESULT CoInitializeExIfAvailable(void*, DWORD flags)
{
    return CoInitializeEx(nullptr, flags);
}

} // namespace client
