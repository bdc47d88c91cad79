// The quick translator with the staged locator and English-to-Japanese engine, in a copy of
// the staged registry: one line of 50,000 characters of made-up English pasted into the
// source pane. Reported: the time until its translation has arrived, the longest time the
// GUI thread's event loop stood still meanwhile (the longest the window did not answer), and
// then the time to select all of the source, to copy it and to clear it, each with the
// repaint that follows.
#include "bench/quick/StagedBench.h"
#include "quick/MainWindow.h"
#include "quick/MainWindowEditView.h"
#include "quick/test/LongText.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <functional>

namespace {

using bench::quick::StagedSuiteReady;
using bench::quick::WaitFor;

constexpr std::size_t kLength = 50'000;

// Milliseconds that `step` and the event loop's next pass (the repaint) take.
double MillisecondsOf(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Paste50000CharactersOnOneLine(benchmark::State& state)
{
    if (!StagedSuiteReady("quick_long_text_bench")) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    QApplication::clipboard()->setText(QString::fromStdU16String(quick::testing::MadeUpLine(kLength)));
    for (auto _ : state) {
        quick::MainWindow window(true, nullptr);
        window.CreateFrame();
        window.ShowMainWindow();
        quick::MainWindowEditView& source = *window.SourcePane();
        const auto start = std::chrono::steady_clock::now();
        quick::testing::EventLoopGaps gaps;
        source.Paste();
        const bool done = WaitFor(
            [&] {
                window.DoIdle();
                return !window.TranslationPending() && !window.IsTranslating() && !window.GetTranslatedText().empty();
            },
            1'800'000);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!done) {
            state.SkipWithError("the translation did not end");
            return;
        }
        state.counters["longest gap ms"] = static_cast<double>(gaps.LongestMs());
        state.counters["loop turns"] = static_cast<double>(gaps.Turns());
        state.counters["sentences"] = static_cast<double>(window.Correspondences().Sentences().size());
        state.counters["select all ms"] = MillisecondsOf([&] { source.SetSelection(0, kLength); });
        state.counters["copy ms"] = MillisecondsOf([&] { source.Copy(); });
        state.counters["clear ms"] = MillisecondsOf([&] { source.Clear(); });
    }
}
BENCHMARK(Paste50000CharactersOnOneLine)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
