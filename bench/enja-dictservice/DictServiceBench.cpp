// The browsing service in process over a user dictionary of 100,000 nouns "wordNNNNNN"
// (laid out block by block, so that setting it up waits for no commit per entry):
// prefix look-ups per second and results per second of a scan of every entry (each look-up
// runs on its worker and is waited for to its end signal), UpdateEntry calls per second (an
// entry added and removed again), and entries per second of exporting 10,000 looked-up
// entries and of importing that text into an empty user dictionary.
#include "bench/enja-userdict/UserDictLayout.h"
#include "engine/enja/dictservice/UDEntryRef.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"
#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/framework/DataFolders.h"
#include "platform/base/Event.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantArray.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Word pads to six digits, so the names all have one length while this stays at or below
// 1,000,000; being a multiple of 100, it also gives each four-digit prefix its full hundred words.
constexpr int kEntries = 100000;
constexpr std::size_t kExchanged = 10000;

std::string Word(int i)
{
    // An int prints as at most eleven characters, so with "word" and the terminator no more than
    // 16 of the 24 are used.
    char text[24];
    std::snprintf(text, sizeof text, "word%06d", i);
    return text;
}

// Counts the items of one look-up and signals its end.
class Collector final : public com::ComObject<Collector, IDictionaryBrowsingLookupResultCallback> {
public:
    // A null item marks the end and is not counted; it releases the thread waiting in
    // BenchService::Lookup, whose callers then read count and kept without the lock.
    HRESULT LookupResult(IDispatch* item) override
    {
        if (item == nullptr) {
            ended.Set();
            return S_OK;
        }
        if (keep) {
            std::lock_guard hold(lock);
            // Storing stops at kExchanged while counting goes on: a scan of 100,000 entries with
            // keep set ends with a count of 100,000 and 10,000 kept items.
            if (kept.size() < kExchanged)
                kept.emplace_back(item);
        }
        ++count;
        return S_OK;
    }
    std::atomic<std::size_t> count{0};
    // Read without the lock for each result, so it must be set before the look-up starts, as
    // BenchService::Lookup does.
    bool keep = false;
    std::mutex lock;
    std::vector<com::ComPtr<IDispatch>> kept;
    // With manual reset the event stays set, so a wait that begins after the end signal returns at
    // once.
    base::Event ended{base::Event::ResetMode::Manual};
};

// Holds the one dictionary and manager that the benchmarks share. The constructor's order matters:
// the user data folder is redirected first, then the file is written, then the manager naming it
// is made, and a look-up comes last so that opening the file falls outside the timed loops. The
// folder callback captures this object's address, so the object must stay in place while the
// engine may still ask for the folder.
class BenchService {
public:
    BenchService()
    {
        framework::SetUserDataFolderLookup([this](const std::filesystem::path& subfolder) {
            std::filesystem::path folder = temp_.Path() / "user" / subfolder;
            std::filesystem::create_directories(folder);
            return folder;
        });
        std::filesystem::create_directories(Path("Bench.WQUEJ").parent_path());
        std::vector<std::string> words;
        for (int i = 0; i < kEntries; ++i)
            words.push_back(Word(i));
        bench::WriteNounDictionary(Path("Bench.WQUEJ"), words);
        manager_ = ManagerNaming(u"Bench.WQUEJ");
        // The first look-up opens the dictionary, which the manager's preferences then keep open.
        Lookup(u"word000000", u"ExactMatch");
    }

    std::filesystem::path Path(const char* file) const
    {
        return temp_.Path() / "user" / "EJTranslation" / "USER" / file;
    }

    // The preference holds the bare file name, while the code that creates a dictionary file takes
    // the full path from Path, so both must be given the same name.
    com::ComPtr<IDispatch> ManagerNaming(const std::u16string& dictionary)
    {
        com::ComPtr<enja::TranslationPreferences> preferences = enja::TranslationPreferences::Create();
        preferences->Store().Put(u"Dictionary_0", dictionary);
        com::ComPtr<IDispatch> manager;
        enja::CreateDictionaryBrowsingManager(static_cast<ITranslationPreferences2*>(preferences.Get()),
                                              manager.ReleaseAndGetAddressOf());
        return manager;
    }

    // Asks the given manager for an interface, or the shared manager when none is given. The
    // QueryInterface result is not examined, so callers must ask only for interfaces the manager
    // has.
    template <class Interface>
    com::ComPtr<Interface> Face(IDispatch* manager = nullptr)
    {
        com::ComPtr<Interface> face;
        (manager != nullptr ? manager : manager_.Get())
            ->QueryInterface(Interface::InterfaceId, face.ReleaseAndGetVoidAddress());
        return face;
    }

    com::ComPtr<Collector> Lookup(const std::u16string& text, const char16_t* mode, bool keep = false)
    {
        com::ComPtr<Collector> collector = Collector::Create();
        collector->keep = keep;
        Face<IDictionaryBrowsing_Lookup>()->Lookup(com::Bstr(text).Get(), com::Bstr(u"SourceText").Get(),
                                                   com::Bstr(mode).Get(), com::Bstr(u"AnyPOS").Get(),
                                                   collector.Get());
        collector->ended.Wait(600000);
        return collector;
    }

private:
    TemporaryRegistry registry_;
    TempFolder temp_;
    // Declared last so that it is destroyed first: the manager is released before the temporary
    // folder and the registry go.
    com::ComPtr<IDispatch> manager_;
};

BenchService& Service()
{
    // Built on first use, before the loop of whichever benchmark runs first. Later benchmarks get
    // the same object, so a change one leaves in the dictionary is seen by the next.
    static BenchService service;
    return service;
}

void BM_PrefixLookup(benchmark::State& state)
{
    BenchService& service = Service();
    // Multiplying by 7919 keeps successive look-ups far apart: the second takes 7919 and so the
    // prefix "word0079", the third 15838 and "word0158".
    int at = 0;
    std::size_t results = 0;
    for (auto _ : state) {
        // "wordNNNN" begins a hundred words.
        const std::string prefix = Word((at++ * 7919) % kEntries).substr(0, 8);
        results += service.Lookup(std::u16string(prefix.begin(), prefix.end()), u"StartsWith")->count;
    }
    state.counters["lookups/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // An average per look-up, so complete results show as 100 whatever the number of iterations.
    state.counters["results"] = static_cast<double>(results) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PrefixLookup)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AllEntriesScan(benchmark::State& state)
{
    BenchService& service = Service();
    std::size_t results = 0;
    for (auto _ : state)
        results += service.Lookup(u"", u"AllEntries")->count;
    state.counters["results/s"] = benchmark::Counter(static_cast<double>(results), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllEntriesScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_UpdateEntry(benchmark::State& state)
{
    BenchService& service = Service();
    const auto editing = service.Face<IDictionaryBrowsing_UDEditing>();
    com::ComPtr<IDispatch> entry;
    editing->NewEntry(entry.ReleaseAndGetAddressOf());
    // The setters write through to the entry it wraps, and that same entry is then passed to each
    // UpdateEntry call.
    const enja::DictionaryLookupResultEntry_UDEntryRef fields(entry.Get());
    fields.SetSourcePartOfSpeech(u"Noun");
    fields.SetTranslationPartOfSpeech(u"Noun");
    fields.SetSourceInflection(u"Singular", u"zebra");
    fields.SetTranslationInflection(u"Noun Base Form", u"縞馬");
    const com::Bstr name(u"Bench.WQUEJ");
    // Tracks whether the entry is in the dictionary, so that calls alternate: the entry goes in
    // the second argument to be removed and in the third to be added.
    bool present = false;
    for (auto _ : state) {
        const HRESULT hr = present ? editing->UpdateEntry(name.Get(), entry.Get(), nullptr, nullptr)
                                   : editing->UpdateEntry(name.Get(), nullptr, entry.Get(), nullptr);
        if (FAILED(hr))
            state.SkipWithError("UpdateEntry failed");
        present = !present;
    }
    // After an odd number of iterations the entry is still there. Removing it restores the 100,000
    // entries for later benchmarks and lets a repeated run start with an addition again.
    if (present)
        editing->UpdateEntry(name.Get(), entry.Get(), nullptr, nullptr);
    state.counters["updates/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateEntry)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::u16string ExportOf(BenchService& service, const std::vector<com::ComPtr<IDispatch>>& items)
{
    // These pointers are borrowed; the items passed in hold the references and must live until the
    // array is built.
    std::vector<IDispatch*> objects;
    for (const auto& item : items)
        objects.push_back(item.Get());
    com::Variant array;
    com::MakeVariantArray(std::span<IDispatch* const>(objects), array.ReleaseAndGetAddressOf());
    com::Bstr text;
    service.Face<IDictionaryBrowsing_ExportImport>()->Export(*array.Get(), nullptr, text.ReleaseAndGetAddressOf());
    return text.String();
}

void BM_Export(benchmark::State& state)
{
    BenchService& service = Service();
    // The look-up is done before the loop, and holding the collector keeps its items alive
    // throughout. What is timed is the whole of ExportOf, including building the array and copying
    // out the text.
    const com::ComPtr<Collector> items = service.Lookup(u"", u"AllEntries", true);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportOf(service, items->kept));
    state.counters["entries/s"] = benchmark::Counter(static_cast<double>(state.iterations() * items->kept.size()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Import(benchmark::State& state)
{
    BenchService& service = Service();
    // The temporary collector lives until the end of this statement, so its kept items remain
    // valid while ExportOf reads them.
    const std::u16string text = ExportOf(service, service.Lookup(u"", u"AllEntries", true)->kept);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string file = "Import" + std::to_string(round++) + ".WQUEJ";
        enja::OpenSharedUDFile(service.Path(file.c_str()), 0);
        // The shared manager's preferences name only Bench.WQUEJ, so each round needs a manager
        // whose preferences name its own file. Making both is kept out of the timing.
        const com::ComPtr<IDispatch> manager = service.ManagerNaming(std::u16string(file.begin(), file.end()));
        const auto exchange = service.Face<IDictionaryBrowsing_ExportImport>(manager.Get());
        state.ResumeTiming();
        if (FAILED(exchange->Import(com::Bstr(std::u16string(file.begin(), file.end())).Get(), com::Bstr(text).Get(),
                                    nullptr, nullptr)))
            state.SkipWithError("Import failed");
    }
    state.counters["entries/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kExchanged),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
