// The pop-up with the staged locator and English-to-Japanese engine, in a copy of the staged
// registry: from Enter to the translation shown in the typing area (commit mode), for one
// sentence and for a text of 1,000 characters.
#include "bench/quick/StagedBench.h"
#include "typing/MainWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using bench::quick::StagedSuiteReady;
using bench::quick::WaitFor;

// Whole sentences are added until the text reaches 1,000 characters, then the surplus is cut. One
// round of the three is 22 + 35 + 38 = 95 characters; ten rounds and two more sentences give
// 1,007, so the text ends inside the second sentence, at "to her f".
std::u16string Paragraph()
{
    const std::u16string sentences[] = {u"The boy reads a book. ", u"She writes a letter to her friend. ",
                                        u"We walked to the station in the rain. "};
    std::u16string text;
    for (std::size_t i = 0; text.size() < 1000; ++i)
        text += sentences[i % 3];
    return text.substr(0, 1000);
}

void EnterToTranslationShown(benchmark::State& state, const std::u16string& text)
{
    if (!StagedSuiteReady("typing_translation_bench")) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    typing::MainWindow window(nullptr, true);
    window.beep = [] {};
    window.CreatePopupWindow();
    window.Frame()->show();
    for (auto _ : state) {
        // The wait below ends on commit mode, which the iteration before has left the window in,
        // so the window is cleared and filled again before the clock starts.
        window.Clear();
        window.SetSourceText(text);
        const auto start = std::chrono::steady_clock::now();
        window.OnTranslateOrCommit();
        const bool shown = WaitFor(
            [&] {
                // Each look runs one idle pass by hand before it asks for the mode.
                window.DoIdle();
                return window.InCommitMode();
            },
            60000);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        // A wait that runs out after 60 seconds ends the whole benchmark, not just this iteration.
        if (!shown) {
            state.SkipWithError("no translation was shown");
            return;
        }
    }
}

void OneSentence(benchmark::State& state)
{
    EnterToTranslationShown(state, u"The boy reads a book.");
}
BENCHMARK(OneSentence)->UseManualTime()->Unit(benchmark::kMillisecond);

void AThousandCharacters(benchmark::State& state)
{
    EnterToTranslationShown(state, Paragraph());
}
BENCHMARK(AThousandCharacters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
