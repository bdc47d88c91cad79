// The dictionary browsing service's exchange in this process over the real translation
// library: entries per second written by an export of a 10,000-entry user dictionary, and
// entries per second stored by the import of that export into an empty user dictionary
// (each entry validated and checked against the dictionary). Program, registry and user
// folders are the benchmark's own, under a temporary folder that goes with it.
#include "common/services/TranslationPreferencesHelper.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/LibraryLocation.h"
#include "engine/jaen/dictservice/CollectingLookupCallback.h"
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"
#include "engine/jaen/prefs/TranslationPreferences.h"
#include "engine/jaen/test/LibraryProgramFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include "BenchUserDictionary.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 10000;
constexpr std::u16string_view kDictionary = u"file:///BENCH.WQUJE";

using jaen::bench::Headword;

std::u16string Digits(int number)
{
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
}

// A user dictionary of kEntries nouns named by the preferences, its entry objects and its
// exchange text, in a program folder of the benchmark's own with the library, user folders
// and a registry (a base, so that the library outlives the objects below).
class ExchangeSetup : jaen::testing::LibraryProgramFolder {
public:
    ExchangeSetup()
    {
        auto made = jaen::TranslationPreferences::Create();
        preferences = static_cast<ITranslationPreferences2*>(made.Get());
        client::ITranslationPreferences2Helper(preferences.Get()).SetDictionaries({std::u16string(kDictionary)});
        Fill();
        com::ComPtr<IDispatch> manager;
        if (FAILED(jaen::CreateDictionaryBrowsingManager(preferences.Get(), manager.ReleaseAndGetAddressOf())) ||
            FAILED(manager.As(&exchange)))
            throw std::runtime_error("no manager");
        ReadEntries(manager);
        text = Export();
    }
    ExchangeSetup(const ExchangeSetup&) = delete;
    ExchangeSetup& operator=(const ExchangeSetup&) = delete;

    com::Bstr Export()
    {
        com::Bstr exported;
        if (FAILED(exchange->Export(*entries.Get(), nullptr, exported.ReleaseAndGetAddressOf())))
            throw std::runtime_error("the export failed");
        return exported;
    }

    // A new empty user dictionary's name.
    std::u16string NewDictionary()
    {
        const std::u16string name = u"TARGET" + Digits(++made_);
        jaen::EngineSession session(preferences.Get(), 0, false);
        session.Wrapper().CreateUserDictionary(name);
        return u"file:///" + name + u".WQUJE";
    }

    std::int32_t Count(const std::u16string& dictionary)
    {
        jaen::EngineSession session(preferences.Get(), 0, false);
        return session.GetNumberOfEntries(dictionary);
    }

    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IDictionaryBrowsing_ExportImport> exchange;
    com::Variant entries; // the dictionary's entry objects
    com::Bstr text;       // their exchange text

private:
    void Fill()
    {
        jaen::bench::FillNounDictionary(preferences.Get(), u"BENCH", kDictionary, kEntries, {u"thing", {{u"英品詞", u"noun"}}});
    }

    void ReadEntries(const com::ComPtr<IDispatch>& manager)
    {
        com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
        manager.As(&lookup);
        auto collector = jaen::DictionaryBrowserLookupResultCallback::Create();
        if (FAILED(lookup->Lookup(com::Bstr(u"").Get(), com::Bstr(u"SourceText").Get(), com::Bstr(u"AllEntries").Get(),
                                  com::Bstr(u"AnyPOS").Get(), collector.Get())))
            throw std::runtime_error("the walk did not start");
        collector->Done().Wait();
        std::vector<IDispatch*> objects;
        for (const auto& entry : collector->Entries())
            objects.push_back(entry.Get());
        if (objects.size() != static_cast<std::size_t>(kEntries) ||
            FAILED(com::MakeVariantArray(objects, entries.Get())))
            throw std::runtime_error("the walk missed entries");
    }

    int made_ = 0;
};

ExchangeSetup& Setup()
{
    static ExchangeSetup setup;
    return setup;
}

void BM_Export(benchmark::State& state)
{
    ExchangeSetup& setup = Setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.Export());
    state.SetItemsProcessed(static_cast<std::int64_t>(kEntries) * state.iterations());
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportIntoEmptyDictionary(benchmark::State& state)
{
    ExchangeSetup& setup = Setup();
    for (auto _ : state) {
        state.PauseTiming();
        const std::u16string target = setup.NewDictionary();
        state.ResumeTiming();
        if (FAILED(setup.exchange->Import(com::Bstr(target).Get(), setup.text.Get(), nullptr, nullptr)))
            state.SkipWithError("the import failed");
        state.PauseTiming();
        if (setup.Count(target) != kEntries)
            state.SkipWithError("the import lost entries");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(kEntries) * state.iterations());
}
BENCHMARK(BM_ImportIntoEmptyDictionary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
