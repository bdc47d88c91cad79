// The cost of holding the real English-to-Japanese engine: the first GetTranslationEngine of a
// suite while no one holds the engine (the engine program starts), a warm one while another
// suite keeps the program running (a new engine object, its preferences handed over), and a
// switch of the current translation style that the running engine takes over (the pair's
// engine looked up, the style read from the store into new default preferences twice, compared
// with the engine's preferences, merged and handed over), with the locator program started for
// each look-up and kept running by a locator held elsewhere.
#include "BenchRegistry.h"
#include "client/engine/EngineLocatorClient.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/framework/TranslationEngineSuiteOwner.h"
#include "common/prefs/SharedPrefFiles.h"

#include "platform/com/Activation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace {

// The engine's description, or the empty reference after reporting why there is none.
client::TranslationEngineSpecificationRef RealEngine(benchmark::State& state)
{
    if (!bench::EngineProgramsRegistered()) {
        state.SkipWithError("the engine programs cannot be registered");
        return {};
    }
    try {
        return client::EngineLocatorClient().GetLatestForVersionIndependentFullName(std::string_view(bench::kRealEngineName));
    } catch (...) {
        state.SkipWithError("the locator does not find the engine");
        return {};
    }
}

void BM_FirstGetTranslationEngine(benchmark::State& state)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const client::TranslationEngineSpecificationRef spec = RealEngine(state);
    for (auto _ : state) {
        if (spec.IsEmpty())
            break;
        client::TranslationEngineObjectSuite suite(spec);
        const auto start = std::chrono::steady_clock::now();
        suite.GetTranslationEngine();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    CoUninitialize();
}

void BM_WarmGetTranslationEngine(benchmark::State& state)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const client::TranslationEngineSpecificationRef spec = RealEngine(state);
    std::optional<client::TranslationEngineObjectSuite> keeper;
    if (!spec.IsEmpty()) {
        keeper.emplace(spec);
        keeper->GetTranslationEngine();
    }
    for (auto _ : state) {
        if (spec.IsEmpty())
            break;
        client::TranslationEngineObjectSuite suite(spec);
        benchmark::DoNotOptimize(suite.GetTranslationEngine());
    }
    keeper.reset();
    CoUninitialize();
}

// An owner of the benchmark's own preference section that takes every style as it is.
class BenchOwner : public client::TranslationEngineSuiteOwner {
public:
    bool EditOptionPreferences(const std::string&, const client::TranslationEngineSpecificationRef&, IDispatch*,
                               QWidget*) override
    {
        return false;
    }
    std::unique_ptr<client::PrefFile> CreatePrefFile() override
    {
        auto prefs = std::make_unique<client::PrefFile>();
        prefs->SetKeyPath(client::kCompanyKeyName, "EngineSuiteBench", "Engine");
        return prefs;
    }
    void ValidatePreferences(IDispatch*) override {}
};

void BM_StyleSwitch(benchmark::State& state, bool locatorHeld)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const client::TranslationEngineSpecificationRef spec = RealEngine(state);
    std::optional<BenchOwner> owner;
    if (!spec.IsEmpty()) {
        // The pair's engine is the real one, whatever else the locator lists for the pair.
        client::XQPrefsFile_TranslationEnginePrefs().WriteString(
            "EngineConfig_0", std::string("English to Japanese->") + bench::kRealEngineName + "::**LATEST**");
        owner.emplace();
        owner->ChangeEngine(spec);
        // The default style and two more that differ in one value, from the engine's defaults.
        const std::string engineName = spec.GetFullName(client::kNarrow);
        com::ComPtr<ITranslationEngine3> engine;
        spec.GetRemoteTranslationEngine()->QueryInterface(IID_ITranslationEngine3, engine.ReleaseAndGetVoidAddress());
        for (const char* name : {"", "Bench A", "Bench B"}) {
            com::ComPtr<IDispatch> preferences;
            engine->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf());
            client::ITranslationPreferences2Helper(preferences.Get()).SetPreference(std::string_view("BenchStyle"), name);
            client::WriteTranslationStyle(engineName, name, preferences.Get());
        }
        owner->GetEngine();
    }
    // A locator held across the switches keeps its program running between them.
    std::optional<client::EngineLocatorClient> held;
    if (locatorHeld && owner)
        held.emplace();
    const std::string pair = spec.IsEmpty() ? std::string() : spec.GetLanguagePair(client::kNarrow);
    bool second = false;
    for (auto _ : state) {
        if (!owner)
            break;
        try {
            owner->SetCurrentOptionName(pair, second ? "Bench B" : "Bench A");
        } catch (HRESULT hr) {
            state.SkipWithError(("the switch failed with " + std::to_string(hr)).c_str());
            break;
        }
        second = !second;
    }
    held.reset();
    owner.reset();
    client::XQPrefsFile_TranslationEnginePrefs().DeleteValue("EngineConfig_0");
    CoUninitialize();
}

BENCHMARK(BM_FirstGetTranslationEngine)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarmGetTranslationEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StyleSwitch, locator_started_per_look_up, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StyleSwitch, locator_kept_running, true)->Unit(benchmark::kMillisecond);

} // namespace
