// A client of an engine program in a process of its own, for the tests of a client that
// dies: it activates the engine named by the ProgID on its command line, starts a background
// translation whose source, once the engine reads it, writes a mark to standard output and
// then never answers, and waits until it is killed.
#include "common/interfaces/TranslationInterfaces.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "platform/com/Activation.h"
#include "platform/com/ComObject.h"
#include "platform/com/Marshal.h"
#include "platform/text/Conversion.h"

#include <unistd.h>

#include <cstdlib>

namespace {

class BlockingSource final : public com::ComObject<BlockingSource, ITranslationSource> {
public:
    HRESULT ReadCharacters(BSTR* data) override
    {
        *data = nullptr;
        if (::write(1, "r", 1) != 1)
            std::_Exit(3);
        while (true)
            ::pause();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (const com::InterfaceDescription* description :
         {&ITranslationEngine3::Description, &IBackgroundTranslation2::Description, &ITranslationSource::Description,
          &ITranslationSink::Description})
        com::RegisterInterfaceDescription(*description);
    CLSID clsid{};
    com::ComPtr<ITranslationEngine3> engine;
    if (FAILED(CLSIDFromProgID(text::ToUtf16(argv[1]).c_str(), &clsid))
        || FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_ITranslationEngine3,
                                   engine.ReleaseAndGetVoidAddress())))
        return 2;
    com::ComPtr<IDispatch> run;
    if (FAILED(engine->StartTranslation(BlockingSource::Create().Get(), server::MemoryTranslationSink::Create().Get(),
                                        nullptr, nullptr, run.ReleaseAndGetAddressOf())))
        return 2;
    while (true)
        ::pause();
}
