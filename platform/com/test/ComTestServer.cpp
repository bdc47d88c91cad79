// The local server of the object layer's tests: started with "-Embedding", it registers
// the TestService class object (or, built as the peer, TestPeerService) and serves until
// its last object is released, or until no client has been connected to it for the layer's
// grace while it has no object; then it suspends its class objects and quits its loop.
// COM_TEST_SERVER_APARTMENT=sta serves from a single-threaded apartment;
// COM_TEST_SERVER_MODE=exit exits without registering, =hang never registers and runs
// until it is killed, =suspend-after-first suspends its class objects once it has made its
// first object, as a server does whose count is about to reach zero.
// COM_TEST_TICKET_GRACE_MS sets how long a ticket handed to a forwarder that has gone waits
// for its claim.
#include "platform/com/Apartment.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ExportTable.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/LocalTestServer.h"
#include "platform/com/test/TestService.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

com::Module serverModule;
bool suspendAfterFirst = false;

class ServiceFactory final : public com::ComObject<ServiceFactory, IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        auto service = TestService::Create(serverModule, [] {
            // The program's own count decides: nothing is held any more.
            CoSuspendClassObjects();
            com::PostQuitMainLoop();
        });
        const HRESULT hr = service->QueryInterface(riid, object);
        if (suspendAfterFirst)
            CoSuspendClassObjects();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

} // namespace


int main()
{
    const char* mode = std::getenv("COM_TEST_SERVER_MODE");
    if (mode != nullptr && std::strcmp(mode, "exit") == 0)
        return 3;
    if (mode != nullptr && std::strcmp(mode, "hang") == 0)
        NeverServe();
    suspendAfterFirst = mode != nullptr && std::strcmp(mode, "suspend-after-first") == 0;
    if (const char* grace = std::getenv("COM_TEST_TICKET_GRACE_MS"))
        com::detail::SetForwardedTicketGrace(std::chrono::milliseconds(std::atol(grace)));
    const char* apartment = std::getenv("COM_TEST_SERVER_APARTMENT");
    const bool sta = apartment != nullptr && std::strcmp(apartment, "sta") == 0;
    CoInitializeEx(nullptr, sta ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED);
    com::RegisterInterfaceDescriptions(RemoteTestLib::Library);
    com::RegisterInterfaceDescription(ITestSink::Description);
#ifdef COM_TEST_PEER
    const CLSID served = RemoteTestLib::CLSID_TestPeerService;
#else
    const CLSID served = RemoteTestLib::CLSID_TestService;
#endif
    return ServeUntilQuit({{served, ServiceFactory::Create()}}, &serverModule);
}
