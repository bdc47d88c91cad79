// A browsing client in a process of its own, for the engine program's tests: it activates
// the engine named by the ProgID on its command line and takes a browsing manager over the
// engine object's own preferences. "lookup WORD" looks the word up with a callback that
// writes "r" to standard output at the first item and then never answers, for the tests
// of a client that dies during a look-up. "watch NAME" first makes NAME the preferences'
// first dictionary, then adds a change watcher that writes a line for each change it
// hears of (the dictionary's name, then "+" or "-" for the old and the new entry) and writes
// "w" once it is added. Either way the client then waits until it is killed.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/Marshal.h"
#include "platform/text/Conversion.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Write(std::string_view text)
{
    if (::write(1, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::_Exit(3);
}

class NeverAnsweringCallback final
    : public com::ComObject<NeverAnsweringCallback, IDictionaryBrowsingLookupResultCallback> {
public:
    HRESULT LookupResult(IDispatch* nextItem) override
    {
        Write(nextItem != nullptr ? "r" : "e");
        while (true)
            ::pause();
    }
};

class WritingWatcher final : public com::ComObject<WritingWatcher, IDictionaryChangeWatcher> {
public:
    HRESULT DictionaryChangeEvent(BSTR name, IDispatch* oldEntry, IDispatch* newEntry) override
    {
        Write(text::ToUtf8(com::Bstr(name).String()) + " " + (oldEntry != nullptr ? "+" : "-") +
              (newEntry != nullptr ? "+" : "-") + "\n");
        return S_OK;
    }
};

bool LookUp(IDispatch* manager, const std::u16string& word)
{
    com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
    return SUCCEEDED(manager->QueryInterface(IID_IDictionaryBrowsing_Lookup, lookup.ReleaseAndGetVoidAddress())) &&
           SUCCEEDED(lookup->Lookup(com::Bstr(word).Get(), com::Bstr(u"SourceText").Get(),
                                    com::Bstr(u"ExactMatch").Get(), com::Bstr(u"AnyPOS").Get(),
                                    NeverAnsweringCallback::Create().Get()));
}

bool Watch(IDispatch* manager)
{
    com::ComPtr<IDictionaryBrowsing_DictionaryWatcher> watching;
    const com::ComPtr<WritingWatcher> watcher = WritingWatcher::Create();
    if (FAILED(manager->QueryInterface(IID_IDictionaryBrowsing_DictionaryWatcher,
                                       watching.ReleaseAndGetVoidAddress())) ||
        FAILED(watching->AddDictionaryWatcher(static_cast<IDictionaryChangeWatcher*>(watcher.Get()))))
        return false;
    Write("w");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const std::string mode = argv[2];
    const std::u16string argument = text::ToUtf16(argv[3]);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    com::RegisterInterfaceDescriptions(MizuEJTranslationEngineLib::Library);
    com::RegisterInterfaceDescription(IDictionaryChangeWatcher::Description);
    CLSID clsid{};
    com::ComPtr<ITranslationEngine3> engine;
    if (FAILED(CLSIDFromProgID(text::ToUtf16(argv[1]).c_str(), &clsid))
        || FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_ITranslationEngine3,
                                   engine.ReleaseAndGetVoidAddress())))
        return 2;
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<ITranslationPreferences2> set;
    if (FAILED(engine->get_Preferences(preferences.ReleaseAndGetAddressOf())) ||
        FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, set.ReleaseAndGetVoidAddress())))
        return 2;
    if (mode == "watch" && FAILED(set->put_Preference(com::Bstr(u"Dictionary_0").Get(), com::Bstr(argument).Get())))
        return 2;
    com::ComPtr<IDictionaryBrowsingFinder> finder;
    com::ComPtr<IDispatch> manager;
    if (FAILED(engine->QueryInterface(IID_IDictionaryBrowsingFinder, finder.ReleaseAndGetVoidAddress()))
        || FAILED(finder->GetDictionaryBrowsingInterface(preferences.Get(), manager.ReleaseAndGetAddressOf())))
        return 2;
    if (!(mode == "lookup" ? LookUp(manager.Get(), argument) : mode == "watch" && Watch(manager.Get())))
        return 2;
    while (true)
        ::pause();
}
