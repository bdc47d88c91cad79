// The dictionary browsing service's look-ups in this process over the real translation
// library: entries per second delivered by an "AllEntries" walk of a 10,000-entry user
// dictionary, and "ExactMatch" look-ups per second in it (the same through the engine program
// are CrossProcessBrowsingBench.cpp's). Program, registry and user folders
// are the benchmark's own, under a temporary folder that goes with it.
#include "common/services/TranslationPreferencesHelper.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/LibraryLocation.h"
#include "engine/jaen/dictservice/CollectingLookupCallback.h"
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"
#include "engine/jaen/prefs/TranslationPreferences.h"
#include "engine/jaen/test/LibraryProgramFolder.h"
#include "platform/com/Bstr.h"

#include "BenchUserDictionary.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kEntries = 10000;
constexpr std::u16string_view kDictionary = u"file:///BENCH.WQUJE";

using jaen::bench::Headword;

// A user dictionary of kEntries nouns, named by the preferences, in a program folder of the
// benchmark's own with the library, user folders and a registry (a base, so that the library
// outlives the objects below).
class BrowsingSetup : jaen::testing::LibraryProgramFolder {
public:
    BrowsingSetup()
    {
        auto made = jaen::TranslationPreferences::Create();
        preferences = static_cast<ITranslationPreferences2*>(made.Get());
        client::ITranslationPreferences2Helper(preferences.Get()).SetDictionaries({std::u16string(kDictionary)});
        Fill();
        manager = Lookup();
    }
    BrowsingSetup(const BrowsingSetup&) = delete;
    BrowsingSetup& operator=(const BrowsingSetup&) = delete;

    // Runs one look-up to its end; the number of entries delivered.
    std::size_t Run(std::u16string_view text, std::u16string_view mode)
    {
        auto collector = jaen::DictionaryBrowserLookupResultCallback::Create();
        if (FAILED(manager->Lookup(com::Bstr(text).Get(), com::Bstr(u"SourceText").Get(), com::Bstr(mode).Get(),
                                   com::Bstr(u"AnyPOS").Get(), collector.Get())))
            throw std::runtime_error("the look-up did not start");
        collector->Done().Wait();
        return collector->Entries().size();
    }

    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IDictionaryBrowsing_Lookup> manager;

private:
    void Fill()
    {
        jaen::bench::FillNounDictionary(preferences.Get(), u"BENCH", kDictionary, kEntries, {u"thing", {}});
    }

    com::ComPtr<IDictionaryBrowsing_Lookup> Lookup()
    {
        com::ComPtr<IDispatch> made;
        if (FAILED(jaen::CreateDictionaryBrowsingManager(preferences.Get(), made.ReleaseAndGetAddressOf())))
            throw std::runtime_error("no manager");
        com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
        made.As(&lookup);
        return lookup;
    }

};

BrowsingSetup& Setup()
{
    static BrowsingSetup setup;
    return setup;
}

void BM_AllEntriesWalk(benchmark::State& state)
{
    BrowsingSetup& setup = Setup();
    std::size_t delivered = 0;
    for (auto _ : state)
        delivered += setup.Run(u"", u"AllEntries");
    if (delivered != static_cast<std::size_t>(kEntries) * state.iterations())
        state.SkipWithError("the walk missed entries");
    state.SetItemsProcessed(static_cast<std::int64_t>(delivered));
}
BENCHMARK(BM_AllEntriesWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExactMatchLookups(benchmark::State& state)
{
    BrowsingSetup& setup = Setup();
    int index = 0;
    std::size_t delivered = 0;
    for (auto _ : state) {
        delivered += setup.Run(Headword(index), u"ExactMatch");
        index = (index + 7919) % kEntries;
    }
    if (delivered < static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("a look-up missed its entry");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactMatchLookups)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
