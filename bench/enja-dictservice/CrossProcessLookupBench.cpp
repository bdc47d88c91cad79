// The browsing service of the real engine program as a client in another process meets it:
// the time from the client's Lookup call to the first result its callback receives (an
// exact look-up of "book" in the engine's own dictionaries, a source-side search of their
// indexes), with the time to the look-up's end signal as a counter. The engine program is
// registered in a registry of the benchmark's own; a first look-up, not timed, opens the
// dictionaries.
#include "bench/engine-server/EngineProgramBench.h"
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "platform/base/Event.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the first result and the end signal arrive.
class FirstResultClock final : public com::ComObject<FirstResultClock, IDictionaryBrowsingLookupResultCallback> {
public:
    HRESULT LookupResult(IDispatch* item) override
    {
        if (item == nullptr) {
            endedAt = Clock::now();
            ended.Set();
        } else if (!first.IsSet()) {
            firstAt = Clock::now();
            first.Set();
        }
        return S_OK;
    }
    Clock::time_point firstAt;
    Clock::time_point endedAt;
    base::Event first{base::Event::ResetMode::Manual};
    base::Event ended{base::Event::ResetMode::Manual};
};

// Starts a look-up of "book" and waits for its end; null when it delivered nothing.
com::ComPtr<FirstResultClock> LookUpBook(IDictionaryBrowsing_Lookup& manager, Clock::time_point* started)
{
    com::ComPtr<FirstResultClock> clock = FirstResultClock::Create();
    *started = Clock::now();
    if (FAILED(manager.Lookup(com::Bstr(u"book").Get(), com::Bstr(u"SourceText").Get(),
                              com::Bstr(u"ExactMatch").Get(), com::Bstr(u"AnyPOS").Get(), clock.Get())) ||
        !clock->ended.Wait(60000) || !clock->first.IsSet())
        return nullptr;
    return clock;
}

void LookupToFirstResultAcrossProcesses(benchmark::State& state)
{
    const bench::RegisteredEngineProgram registered(ENGINE_PROGRAM_PATH, MizuEJTranslationEngineLib::Library,
                                                    MizuEJTranslationEngineLib::CLSID_TranslationEngine);
    const com::ComPtr<ITranslationEngine3> engine = registered.Activate();
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IDictionaryBrowsingFinder> finder;
    com::ComPtr<IDispatch> made;
    com::ComPtr<IDictionaryBrowsing_Lookup> manager;
    if (engine == nullptr || FAILED(engine->get_Preferences(preferences.ReleaseAndGetAddressOf())) ||
        FAILED(engine->QueryInterface(IID_IDictionaryBrowsingFinder, finder.ReleaseAndGetVoidAddress())) ||
        FAILED(finder->GetDictionaryBrowsingInterface(preferences.Get(), made.ReleaseAndGetAddressOf())) ||
        FAILED(made->QueryInterface(IID_IDictionaryBrowsing_Lookup, manager.ReleaseAndGetVoidAddress()))) {
        state.SkipWithError("no browsing manager from the engine program");
        return;
    }
    Clock::time_point started;
    if (LookUpBook(*manager, &started) == nullptr) {
        state.SkipWithError("the look-up found nothing");
        return;
    }
    double toEnd = 0;
    for (auto _ : state) {
        const com::ComPtr<FirstResultClock> clock = LookUpBook(*manager, &started);
        if (clock == nullptr) {
            state.SkipWithError("the look-up found nothing");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(clock->firstAt - started).count());
        toEnd += std::chrono::duration<double, std::micro>(clock->endedAt - started).count();
    }
    state.counters["to_end_us"] = toEnd / static_cast<double>(state.iterations());
}
BENCHMARK(LookupToFirstResultAcrossProcesses)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
