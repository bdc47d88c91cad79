// The quick translator with the staged locator and English-to-Japanese engine, in a copy of
// the staged registry: one line of 50,000 characters of made-up English pasted into the
// source pane. Reported: the time until its translation has arrived, the longest time the
// GUI thread's event loop stood still meanwhile (the longest the window did not answer), and
// then the time to select all of the source, to copy it and to clear it, each with the
// repaint that follows.
#include "quick/MainWindow.h"
#include "quick/MainWindowEditView.h"
#include "quick/test/LongText.h"

#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"
#include "platform/ui/GuiApartment.h"
#include "platform/ui/GuiApplication.h"
#include "quick/GlanceLib.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <unistd.h>

namespace {

const std::filesystem::path kStage = STAGE_FOLDER;
constexpr std::size_t kLength = 50'000;

// A folder removed when the program ends.
struct RemovedAtExit {
    ~RemovedAtExit()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// The staged registry's copy (this run's own), the GUI application and the apartment, made once.
bool StagedSuiteReady()
{
    static const bool ready = [] {
        if (!std::filesystem::exists(kStage / "registry"))
            return false;
        static const RemovedAtExit copy{std::filesystem::temp_directory_path() /
                                        ("quick-long-text-bench-registry." + std::to_string(::getpid()))};
        std::filesystem::copy(kStage / "registry", copy.path, std::filesystem::copy_options::recursive);
        ::setenv("SUITE_REGISTRY_DIR", copy.path.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "quick_long_text_bench";
        static char* argv[] = {name, nullptr};
        static ui::GuiApplication application(argc, argv);
        com::RegisterInterfaceDescriptions(GlanceLib::Library);
        com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        static ui::GuiApartment apartment;
        return true;
    }();
    return ready;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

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
    if (!StagedSuiteReady()) {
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
