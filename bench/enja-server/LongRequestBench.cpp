// One long request to the real engine program across processes: a synchronous Translate
// of a text of 1 MB and of 10 MB, made-up everyday sentences on one line. Reports the
// engine process's resident memory idle before the request and at its peak, the peak's
// growth per character of the request, and the characters translated back; the request
// must translate. The engine is registered in a registry of the benchmark's own.
#include "bench/engine-server/EngineProgramBench.h"
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "platform/com/Bstr.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Sentences of everyday English, repeated up to the length asked for.
std::u16string EverydayText(std::size_t characters)
{
    const std::u16string sentences[] = {
        u"The old man walked slowly to the market.", u"She bought three apples and a loaf of bread.",
        u"Our teacher explained the lesson again.",   u"Why did the train stop near the river?",
        u"They will visit their aunt next summer.",   u"I could not find my keys this morning.",
        u"The children played in the park until dark.", u"He writes a letter to his friend every week."};
    std::u16string text;
    text.reserve(characters + 64);
    for (std::size_t i = 0; text.size() < characters; ++i) {
        text += sentences[i % std::size(sentences)];
        text += u' ';
    }
    text.resize(characters);
    return text;
}

void TranslateLongRequest(benchmark::State& state)
{
    const auto characters = static_cast<std::size_t>(state.range(0));
    const com::Bstr text(EverydayText(characters));
    const bench::RegisteredEngineProgram registered(ENGINE_PROGRAM_PATH, MizuEJTranslationEngineLib::Library,
                                                    MizuEJTranslationEngineLib::CLSID_TranslationEngine);
    for (auto _ : state) {
        state.PauseTiming();
        const com::ComPtr<ITranslationEngine3> engine = registered.Activate();
        if (engine == nullptr) {
            state.SkipWithError("the engine did not start");
            break;
        }
        const double idle = bench::EngineResidentKilobytes();
        state.ResumeTiming();
        com::Bstr translated;
        const HRESULT hr = engine->Translate(text.Get(), translated.ReleaseAndGetAddressOf());
        state.PauseTiming();
        const double peak = bench::EnginePeakResidentKilobytes();
        state.ResumeTiming();
        if (FAILED(hr) || translated.Length() == 0) {
            state.SkipWithError(("Translate failed: " + std::to_string(static_cast<unsigned>(hr))).c_str());
            break;
        }
        state.counters["idle_kB"] = idle;
        state.counters["peak_kB"] = peak;
        state.counters["peak_growth_B/char"] = (peak - idle) * 1024 / static_cast<double>(characters);
        state.counters["translated_chars"] = static_cast<double>(translated.Length());
    }
}
BENCHMARK(TranslateLongRequest)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
