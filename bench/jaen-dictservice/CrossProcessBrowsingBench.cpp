// The dictionary browsing service of the engine program EngineJaEn as a client in another
// process meets it, over a user dictionary of 10,000 nouns: entries per second that an
// "AllEntries" walk delivers to the client's callback, "ExactMatch" look-ups per second
// from the call to the end signal, and UpdateEntry calls per second, each replacing one
// entry by an edited copy of it. The dictionary is filled in this process before the engine
// program starts; program registry and user folders are the benchmark's own.
#include "bench/engine-server/EngineProgramBench.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "engine/framework/DataFolders.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/LibraryLocation.h"
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/jaen/prefs/TranslationPreferences.h"
#include "platform/base/Event.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include "BenchUserDictionary.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kEntries = 10000;
constexpr std::u16string_view kDictionary = u"file:///BENCH.WQUJE";

using jaen::bench::Headword;

// Counts the entries a look-up delivers, keeps the first, and signals the end.
class CountingCallback final : public com::ComObject<CountingCallback, IDictionaryBrowsingLookupResultCallback> {
public:
    HRESULT LookupResult(IDispatch* item) override
    {
        if (item == nullptr) {
            ended.Set();
            return S_OK;
        }
        if (delivered++ == 0)
            first = item;
        return S_OK;
    }
    std::atomic<std::size_t> delivered{0};
    com::ComPtr<IDispatch> first; // read after `ended`
    base::Event ended{base::Event::ResetMode::Manual};
};

// The user's folders of the benchmark's own, with the user dictionary of kEntries nouns made
// there by the library in this process, which is ended again before the engine starts.
class FilledHome {
public:
    FilledHome()
    {
        std::filesystem::create_directories(path_);
        ::setenv("HOME", path_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path_ / ".config").c_str(), 1);
        jaen::SetEngineProgramFolder(std::filesystem::path(JAEN_STAGED_ENGINE_PROGRAM).parent_path());
        const std::filesystem::path documents = path_ / "Documents";
        framework::SetUserDataFolderLookup([documents](const std::filesystem::path& sub) { return documents / sub; });
        Fill();
        jaen::ShutdownRerurivEngine();
        framework::SetUserDataFolderLookup({});
    }
    ~FilledHome() { std::filesystem::remove_all(path_); }
    FilledHome(const FilledHome&) = delete;
    FilledHome& operator=(const FilledHome&) = delete;

private:
    static void Fill()
    {
        auto made = jaen::TranslationPreferences::Create();
        const com::ComPtr<IDispatch> preferences(static_cast<ITranslationPreferences2*>(made.Get()));
        client::ITranslationPreferences2Helper(static_cast<ITranslationPreferences2*>(made.Get()))
            .SetDictionaries({std::u16string(kDictionary)});
        jaen::bench::FillNounDictionary(preferences.Get(), u"BENCH", kDictionary, kEntries, {u"thing", {}});
    }

    const std::filesystem::path path_ =
        std::filesystem::temp_directory_path() / ("jaen-browsing-program-bench-" + std::to_string(::getpid()));
};

// The engine program registered and started, and the browsing service of its preferences,
// which name the filled dictionary only.
class RemoteBrowsing {
public:
    RemoteBrowsing()
    {
        engine_ = program_.Activate();
        com::ComPtr<IDispatch> preferences;
        com::ComPtr<ITranslationPreferences2> set;
        com::ComPtr<IDictionaryBrowsingFinder> finder;
        com::ComPtr<IDispatch> made;
        if (engine_ == nullptr || FAILED(engine_->get_Preferences(preferences.ReleaseAndGetAddressOf())) ||
            FAILED(preferences.As(&set)) ||
            FAILED(set->put_Preference(com::Bstr(u"Dictionary_0").Get(), com::Bstr(kDictionary).Get())) ||
            FAILED(set->put_Preference(com::Bstr(u"Dictionary_1").Get(), com::Bstr(u"").Get())) ||
            FAILED(engine_.As(&finder)) ||
            FAILED(finder->GetDictionaryBrowsingInterface(preferences.Get(), made.ReleaseAndGetAddressOf())) ||
            FAILED(made.As(&lookup)) || FAILED(made.As(&editing)))
            throw std::runtime_error("no browsing service");
    }

    // Runs one look-up to its end; its callback, or null when it failed.
    com::ComPtr<CountingCallback> Run(std::u16string_view text, std::u16string_view mode)
    {
        auto callback = CountingCallback::Create();
        if (FAILED(lookup->Lookup(com::Bstr(text).Get(), com::Bstr(u"SourceText").Get(), com::Bstr(mode).Get(),
                                  com::Bstr(u"AnyPOS").Get(), callback.Get())) ||
            !callback->ended.Wait(600000))
            return nullptr;
        return callback;
    }

private:
    FilledHome home_;
    bench::RegisteredEngineProgram program_{JAEN_STAGED_ENGINE_PROGRAM, XQJETranslationEngineLib::Library,
                                            XQJETranslationEngineLib::CLSID_TranslationEngine};
    com::ComPtr<ITranslationEngine3> engine_;

public:
    // Released before the engine and its program's registration.
    com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing;
};

RemoteBrowsing& Browsing()
{
    static RemoteBrowsing browsing;
    return browsing;
}

void BM_AllEntriesWalkAcrossProcesses(benchmark::State& state)
{
    RemoteBrowsing& browsing = Browsing();
    std::size_t delivered = 0;
    for (auto _ : state) {
        const com::ComPtr<CountingCallback> walked = browsing.Run(u"", u"AllEntries");
        delivered += walked == nullptr ? 0 : walked->delivered.load();
    }
    if (delivered != static_cast<std::size_t>(kEntries) * state.iterations())
        state.SkipWithError("the walk missed entries");
    state.SetItemsProcessed(static_cast<std::int64_t>(delivered));
    state.SetLabel("items are entries delivered");
}
BENCHMARK(BM_AllEntriesWalkAcrossProcesses)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExactMatchLookupsAcrossProcesses(benchmark::State& state)
{
    RemoteBrowsing& browsing = Browsing();
    int index = 0;
    std::size_t delivered = 0;
    for (auto _ : state) {
        const com::ComPtr<CountingCallback> found = browsing.Run(Headword(index), u"ExactMatch");
        delivered += found == nullptr ? 0 : found->delivered.load();
        index = (index + 7919) % kEntries;
    }
    if (delivered < static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("a look-up missed its entry");
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items are look-ups");
}
BENCHMARK(BM_ExactMatchLookupsAcrossProcesses)->Unit(benchmark::kMicrosecond)->UseRealTime();

// An edited copy (made in the engine) of the entry, with another translation.
com::ComPtr<IDispatch> EditedCopy(IDispatch* entry, int serial)
{
    com::ComPtr<IDictionaryLookupResultEntry_UDEntry> face;
    com::ComPtr<IDispatch> copy;
    com::ComPtr<IRerurivDictionaryLookupResultEntry> library;
    if (FAILED(entry->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry, face.ReleaseAndGetVoidAddress())) ||
        FAILED(face->Clone(copy.ReleaseAndGetAddressOf())) || FAILED(copy.As(&library)) ||
        FAILED(library->put_TranslationTranslation(0, com::Bstr(u"thing " + std::u16string(1, u'a' + serial % 26))
                                                               .Get())))
        return nullptr;
    return copy;
}

void BM_UpdateEntryAcrossProcesses(benchmark::State& state)
{
    RemoteBrowsing& browsing = Browsing();
    const com::ComPtr<CountingCallback> found = browsing.Run(Headword(42), u"ExactMatch");
    if (found == nullptr || found->first == nullptr) {
        state.SkipWithError("no entry to edit");
        return;
    }
    com::ComPtr<IDispatch> current = found->first;
    const com::Bstr dictionary(kDictionary);
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        com::ComPtr<IDispatch> edited = EditedCopy(current.Get(), ++serial);
        state.ResumeTiming();
        if (edited == nullptr || FAILED(browsing.editing->UpdateEntry(dictionary.Get(), current.Get(), edited.Get(),
                                                                      nullptr))) {
            state.SkipWithError("an update failed");
            return;
        }
        current = edited;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items are replacements of one entry");
}
BENCHMARK(BM_UpdateEntryAcrossProcesses)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
