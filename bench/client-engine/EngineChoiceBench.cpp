// The cost of choosing the engine of a language pair through the locator program: with a
// configured "EngineConfig_" entry and through the locator's own list, each call reading the
// preferences and starting a locator object anew, once with the locator program started per
// call and once with it kept running by a locator held across the calls. The locator is
// registered in the benchmarks' own registry, with two versions of a bench engine for the pair.
#include "BenchRegistry.h"
#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineLocatorClient.h"

#include "common/prefs/SharedPrefFiles.h"
#include "platform/com/Activation.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

void BM_ChooseEngine(benchmark::State& state, const char* configured, bool locatorKeptRunning)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (!bench::EngineProgramsRegistered()) {
        state.SkipWithError("the locator cannot be registered");
        CoUninitialize();
        return;
    }
    client::XQPrefsFile_TranslationEnginePrefs prefs;
    if (*configured != '\0')
        prefs.WriteString("EngineConfig_0", configured);
    else
        prefs.DeleteValue("EngineConfig_0");
    // A locator held across the calls keeps its program running between them.
    std::optional<client::EngineLocatorClient> held;
    if (locatorKeptRunning)
        held.emplace();
    for (auto _ : state) {
        try {
            if (client::GetEngineSpecificationForLanguagePair("English to Japanese").IsEmpty())
                state.SkipWithError("no engine chosen");
        } catch (HRESULT hr) {
            state.SkipWithError(("the choice failed with " + std::to_string(hr)).c_str());
            break;
        }
    }
    held.reset();
    CoUninitialize();
}

BENCHMARK_CAPTURE(BM_ChooseEngine, locator_newest, "", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChooseEngine, configured_version, "English to Japanese->Bench EnJa::4", false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChooseEngine, locator_newest_running, "", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChooseEngine, configured_version_running, "English to Japanese->Bench EnJa::4", true)
    ->Unit(benchmark::kMicrosecond);

} // namespace
