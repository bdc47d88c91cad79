// Background translation in the engine's process with the test chains in place of the
// core's, so that the figure is the server's own cost: a text of 1,048,576 characters in
// one run, and eight such runs started at once (characters per second over all runs).
#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/enja/server/BackgroundTranslation.h"
#include "engine/enja/server/test/TestTranslationChains.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "platform/com/Activation.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::u16string MegabyteOfText()
{
    const std::u16string sentence = u"The engine translates this sentence on a worker of its own. ";
    std::u16string text;
    while (text.size() < (1u << 20))
        text += sentence;
    text.resize(1u << 20);
    return text;
}

void BackgroundRuns(benchmark::State& state)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    enja::InstallTranslationChains(std::make_shared<enja::testing::TestTranslationChains>());
    const std::u16string text = MegabyteOfText();
    const com::ComPtr<enja::TranslationPreferences> preferences = enja::TranslationPreferences::Create();
    const auto runs = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::vector<com::ComPtr<enja::BackgroundTranslation>> started;
        for (std::size_t i = 0; i < runs; ++i) {
            started.push_back(enja::BackgroundTranslation::Create());
            if (FAILED(started.back()->Start(static_cast<ITranslationPreferences2*>(preferences.Get()),
                                             server::MemoryTranslationSource::Create(text).Get(),
                                             server::MemoryTranslationSink::Create().Get(), nullptr, nullptr,
                                             nullptr))) {
                state.SkipWithError("Start failed");
                break;
            }
        }
        for (const auto& run : started) {
            if (FAILED(run->WaitForOutcome()))
                state.SkipWithError("a run failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(runs * text.size()));
    enja::InstallTranslationChains(nullptr);
    CoUninitialize();
}
BENCHMARK(BackgroundRuns)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
