// The translation document with the real English-to-Japanese engine and the locator
// programs: a new document made and given its engine (the engine program kept running by a
// suite held elsewhere, so each document starts a new engine object in it), and a change of
// the translation style of an open document (the style loaded into new default preferences,
// checked and handed over with a new engine object), and a change of the language pair of an
// open document between the real engines of the two directions.
#include "client/engine/EngineLocatorClient.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/TranslationEngineObjectSuite.h"
#include "common/prefs/SharedPrefFiles.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "platform/com/Activation.h"

#include "../client-engine/BenchRegistry.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// The version-independent name the real Japanese-to-English engine registers.
constexpr const char* kRealJaEnEngineName = "K MAX V4 J to E Translation Engine";

// The real engine as the pair's engine, or the empty reference after reporting why not.
client::TranslationEngineSpecificationRef RealEngineForThePair(benchmark::State& state)
{
    if (!bench::EngineProgramsRegistered()) {
        state.SkipWithError("the engine programs cannot be registered");
        return {};
    }
    try {
        client::XQPrefsFile_TranslationEnginePrefs().WriteString(
            "EngineConfig_0", std::string("English to Japanese->") + bench::kRealEngineName + "::**LATEST**");
        return client::EngineLocatorClient().GetLatestForVersionIndependentFullName(
            std::string_view(bench::kRealEngineName));
    } catch (...) {
        state.SkipWithError("the locator does not find the engine");
        return {};
    }
}

void BM_NewDocumentWithEngine(benchmark::State& state)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const client::TranslationEngineSpecificationRef spec = RealEngineForThePair(state);
    std::optional<client::TranslationEngineObjectSuite> keeper;
    if (!spec.IsEmpty()) {
        keeper.emplace(spec);
        keeper->GetTranslationEngine();
    }
    const client::EngineLocatorClient heldLocator;
    for (auto _ : state) {
        if (spec.IsEmpty())
            break;
        editor::TranslatorAssistantDoc document;
        benchmark::DoNotOptimize(document.GetEngine());
    }
    keeper.reset();
    CoUninitialize();
}

void BM_StyleChangeOnOpenDocument(benchmark::State& state)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const client::TranslationEngineSpecificationRef spec = RealEngineForThePair(state);
    std::optional<editor::TranslatorAssistantDoc> document;
    if (!spec.IsEmpty()) {
        const std::string engineName = spec.GetFullName(client::kNarrow);
        com::ComPtr<ITranslationEngine3> engine;
        spec.GetRemoteTranslationEngine()->QueryInterface(IID_ITranslationEngine3, engine.ReleaseAndGetVoidAddress());
        for (const char* name : {"Bench A", "Bench B"}) {
            com::ComPtr<IDispatch> preferences;
            engine->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf());
            client::ITranslationPreferences2Helper(preferences.Get()).SetPreference(std::string_view("BenchStyle"), name);
            client::WriteTranslationStyle(engineName, name, preferences.Get());
        }
        document.emplace();
        document->GetEngine();
    }
    const client::EngineLocatorClient heldLocator;
    bool second = false;
    for (auto _ : state) {
        if (!document)
            break;
        document->SetCurrentOptionName("English to Japanese", second ? "Bench B" : "Bench A");
        second = !second;
    }
    document.reset();
    CoUninitialize();
}

// Both directions' real engines as their pairs' engines; false after reporting why not.
bool RealEnginesForBothPairs(benchmark::State& state)
{
    if (RealEngineForThePair(state).IsEmpty())
        return false;
    if (!bench::ProgramRegistered(STAGED_ENGINE_JAEN_PATH)) {
        state.SkipWithError("the Japanese-to-English engine program cannot be registered");
        return false;
    }
    client::XQPrefsFile_TranslationEnginePrefs().WriteString(
        "EngineConfig_1", std::string("Japanese to English->") + kRealJaEnEngineName + "::**LATEST**");
    return true;
}

void BM_PairChangeOnOpenDocument(benchmark::State& state)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    std::optional<editor::TranslatorAssistantDoc> document;
    if (RealEnginesForBothPairs(state)) {
        document.emplace();
        document->GetEngine();
    }
    const client::EngineLocatorClient heldLocator;
    bool reverse = true;
    for (auto _ : state) {
        if (!document)
            break;
        document->SetLanguagePair(reverse ? "Japanese to English" : "English to Japanese");
        benchmark::DoNotOptimize(document->GetEngine());
        if ((document->GetCurrentEngineFullName().find("J to E") != std::string::npos) != reverse) {
            state.SkipWithError("the document kept the other direction's engine");
            break;
        }
        reverse = !reverse;
    }
    document.reset();
    CoUninitialize();
}

BENCHMARK(BM_NewDocumentWithEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleChangeOnOpenDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairChangeOnOpenDocument)->Unit(benchmark::kMillisecond);

} // namespace
