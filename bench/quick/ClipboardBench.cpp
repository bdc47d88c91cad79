// The quick translator watching the clipboard, with the staged locator and English-to-Japanese
// engine in a copy of the staged registry: the time from the notice that another program
// copied a sentence to the first translated sentence shown in the result pane. Two
// sentences take turns, so that each copy is a change.
#include "bench/quick/StagedBench.h"
#include "quick/GlancePrefFile.h"
#include "quick/MainWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>

#include <chrono>

namespace {

using bench::quick::StagedSuiteReady;
using bench::quick::WaitFor;

void ClipboardChangeToFirstTranslatedSentence(benchmark::State& state)
{
    if (!StagedSuiteReady("quick_clipboard_bench")) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    quick::GlancePrefFile().Set(quick::kSrcFromClipboard, true);
    quick::GlancePrefFile().Set(quick::kBringAppToFront, false);
    quick::MainWindow window(true, nullptr);
    window.CreateFrame();
    if (!window.WatchesClipboard()) {
        state.SkipWithError("the window does not watch the clipboard");
        return;
    }
    const std::u16string sentences[] = {u"The boy reads a book.", u"The boy read a book."};
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::u16string& sentence = sentences[turn++ % 2];
        QApplication::clipboard()->setText(QString::fromStdU16String(sentence));
        const auto start = std::chrono::steady_clock::now();
        // The notice as another program's copy gives it.
        window.OnClipboardChange(false);
        const bool shown = WaitFor(
            [&] {
                window.DoIdle();
                return window.GetSourceText() == sentence && !window.GetTranslatedText().empty();
            },
            60000);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!shown) {
            state.SkipWithError("the copied sentence was not translated");
            return;
        }
        WaitFor(
            [&] {
                window.DoIdle();
                return !window.IsTranslating();
            },
            60000);
    }
    state.counters["result characters"] = static_cast<double>(window.GetTranslatedText().size());
}
BENCHMARK(ClipboardChangeToFirstTranslatedSentence)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
