// The local server of the storage tests across processes: started with "-Embedding", it
// registers the class object of PersistProbe (or, built as the loader, of
// PersistProbeLoader) and serves until its last object is released.
#include "platform/com/Apartment.h"
#include "platform/com/ClassObject.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/LocalTestServer.h"
#include "platform/storage/test/PersistProbe.h"

namespace {

com::Module serverModule;

#ifdef PROBE_LOADER
const CLSID& kServed = PersistProbeLib::CLSID_PersistProbeLoader;
#else
const CLSID& kServed = PersistProbeLib::CLSID_PersistProbe;
#endif

class ProbeFactory final : public com::ComObject<ProbeFactory, IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        auto probe = PersistProbe::Create(serverModule, kServed, [] {
            CoSuspendClassObjects();
            com::PostQuitMainLoop();
        });
        return probe->QueryInterface(riid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

} // namespace

int main()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    com::RegisterInterfaceDescriptions(PersistProbeLib::Library);
    return ServeUntilQuit({{kServed, ProbeFactory::Create()}});
}
