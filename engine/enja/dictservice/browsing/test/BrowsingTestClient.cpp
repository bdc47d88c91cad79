// A browsing client in a process of its own, for the tests of a client that dies during a
// look-up: it activates the engine named by the ProgID on its command line, takes a
// browsing manager over the engine's own preferences and looks up the word on its command
// line; its callback writes a mark to standard output at the first item and then never
// answers, and the client waits until it is killed.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/Marshal.h"
#include "platform/text/Conversion.h"

#include <unistd.h>

#include <cstdlib>

namespace {

class NeverAnsweringCallback final
    : public com::ComObject<NeverAnsweringCallback, IDictionaryBrowsingLookupResultCallback> {
public:
    HRESULT LookupResult(IDispatch* nextItem) override
    {
        if (::write(1, nextItem != nullptr ? "r" : "e", 1) != 1)
            std::_Exit(3);
        while (true)
            ::pause();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    com::RegisterInterfaceDescriptions(MizuEJTranslationEngineLib::Library);
    CLSID clsid{};
    com::ComPtr<ITranslationEngine3> engine;
    if (FAILED(CLSIDFromProgID(text::ToUtf16(argv[1]).c_str(), &clsid))
        || FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_ITranslationEngine3,
                                   engine.ReleaseAndGetVoidAddress())))
        return 2;
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IDictionaryBrowsingFinder> finder;
    com::ComPtr<IDispatch> made;
    com::ComPtr<IDictionaryBrowsing_Lookup> manager;
    if (FAILED(engine->get_Preferences(preferences.ReleaseAndGetAddressOf()))
        || FAILED(engine->QueryInterface(IID_IDictionaryBrowsingFinder, finder.ReleaseAndGetVoidAddress()))
        || FAILED(finder->GetDictionaryBrowsingInterface(preferences.Get(), made.ReleaseAndGetAddressOf()))
        || FAILED(made->QueryInterface(IID_IDictionaryBrowsing_Lookup, manager.ReleaseAndGetVoidAddress())))
        return 2;
    if (FAILED(manager->Lookup(com::Bstr(text::ToUtf16(argv[2])).Get(), com::Bstr(u"SourceText").Get(),
                               com::Bstr(u"ExactMatch").Get(), com::Bstr(u"AnyPOS").Get(),
                               NeverAnsweringCallback::Create().Get())))
        return 2;
    while (true)
        ::pause();
}
