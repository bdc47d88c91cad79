// The cost of choosing the engine of a language pair through the locator program: with a
// configured "EngineConfig_" entry and through the locator's own list, each call reading the
// preferences and starting a locator object anew, once with the locator program started per
// call and once with it kept running by a locator held across the calls. The locator is
// registered in a registry of the benchmark's own, with two versions of an engine for the
// pair.
#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineLocatorClient.h"

#include "client/framework/prefs/SharedPrefFiles.h"
#include "locator/TranslationEngineEntry.h"
#include "locator/TranslationEngineLocator.h"
#include "platform/base/Process.h"
#include "platform/com/Activation.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/text/Conversion.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

void WriteEngineEntry(const std::u16string& fullName)
{
    HKEY key = nullptr;
    const std::u16string path = text::ToUtf16(locator::kTranslationEnginesKey) + u"\\" + fullName;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    for (const auto& [name, value] : {std::pair{u"TranslationEngine", u"Bench.Engine"},
                                      std::pair{u"SourceLanguage", u"English"},
                                      std::pair{u"TranslationLanguage", u"Japanese"}}) {
        const std::u16string text(value);
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    }
    RegCloseKey(key);
}

// One registry for the whole run, so that no locator started for one benchmark outlives
// the registry it was started from.
bool LocatorRegistered()
{
    static TemporaryRegistry registry;
    static const bool registered = [] {
        locator::RegisterLocatorInterfaces();
        if (base::Process::Start(ENGINE_LOCATOR_PATH, {"-RegServer"}).Wait(60000) != 0)
            return false;
        WriteEngineEntry(u"Bench EnJa 4");
        WriteEngineEntry(u"Bench EnJa 5");
        return true;
    }();
    return registered;
}

void BM_ChooseEngine(benchmark::State& state, const char* configured, bool locatorKeptRunning)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (!LocatorRegistered()) {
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
