// The document's background translation with the test engine program: how many sentences a
// run stores per second beside the engine's own Translate of the same sentences (the
// difference is the editor's cost per sentence); how long the interface thread's turns take
// during a run against a quiet loop (a turn: one pass through the event loop, in which the
// engine's callbacks are served and events dispatched, and one idle pass), with the
// intervals between the paints of a widget that asks for a repaint every 16 ms; and the
// resident memory after 10,000 sentences translated with ten stops and restarts, which
// orphaned work must not make grow.
#include "editor/commands/BackgroundTranslator.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/ScriptedEngine.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/GuiApartment.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using editor::testing::DocumentWithEngine;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The engine program registered in a registry of the benchmark's own, its engine made once.
struct EngineProgram {
    EngineProgram()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        editor::testing::RegisterTranslationInterfaces();
        apartment = std::make_unique<ui::GuiApartment>();
        char* argv[] = {const_cast<char*>(TEST_ENGINE_PATH), const_cast<char*>("-RegServer"), nullptr};
        pid_t pid = -1;
        if (::posix_spawn(&pid, TEST_ENGINE_PATH, nullptr, nullptr, argv, environ) == 0)
            ::waitpid(pid, nullptr, 0);
        CLSID clsid{};
        if (SUCCEEDED(CLSIDFromProgID(u"EngineEnJa.TranslationEngine", &clsid)))
            CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, engine.ReleaseAndGetVoidAddress());
    }
    TestRegistry registry;
    std::unique_ptr<ui::GuiApartment> apartment;
    com::ComPtr<IDispatch> engine;
};

EngineProgram& Program()
{
    static EngineProgram program;
    return program;
}

std::vector<std::u16string> Sentences(std::size_t count)
{
    std::vector<std::u16string> sentences;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string text = "Sentence number " + std::to_string(i) + " is translated now. ";
        sentences.emplace_back(text.begin(), text.end());
    }
    return sentences;
}

// A widget that asks for a repaint every 16 ms and notes when each paint comes.
class Repainting : public QWidget {
public:
    Repainting()
    {
        resize(64, 64);
        show();
        timer_.setInterval(16);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { update(); });
        timer_.start();
    }
    std::vector<Clock::time_point> paints;

protected:
    void paintEvent(QPaintEvent*) override { paints.push_back(Clock::now()); }

private:
    QTimer timer_;
};

struct Spread {
    double median = 0;
    double p99 = 0;
    double longest = 0;
    double over16 = 0;
};

Spread SpreadOf(std::vector<double> values)
{
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    spread.median = values[values.size() / 2];
    spread.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    spread.longest = values.back();
    spread.over16 = static_cast<double>(std::count_if(values.begin(), values.end(), [](double v) { return v > 16.0; }));
    return spread;
}

// Turns of the interface thread until `done` holds (or, without a document, for `quietMs`):
// each turn's event-loop pass and idle pass timed together.
struct Turns {
    std::vector<double> turns;
    std::vector<double> paintIntervals;
};

Turns RunTurns(DocumentWithEngine* document, const std::function<bool()>& done, double quietMs)
{
    Turns result;
    Repainting widget;
    const Clock::time_point start = Clock::now();
    for (;;) {
        const Clock::time_point before = Clock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (document != nullptr)
            document->OnIdle();
        const Clock::time_point after = Clock::now();
        result.turns.push_back(Ms(after - before));
        if (document != nullptr ? done() : Ms(after - start) >= quietMs)
            break;
        // The loop would sleep until the next event; a short pause keeps it from spinning.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (std::size_t i = 1; i < widget.paints.size(); ++i)
        result.paintIntervals.push_back(Ms(widget.paints[i] - widget.paints[i - 1]));
    return result;
}

void Report(benchmark::State& state, const std::string& prefix, const Turns& turns)
{
    const Spread frames = SpreadOf(turns.turns);
    state.counters[prefix + "turn_median_ms"] = frames.median;
    state.counters[prefix + "turn_p99_ms"] = frames.p99;
    state.counters[prefix + "turn_longest_ms"] = frames.longest;
    state.counters[prefix + "turns_over_16ms"] = frames.over16;
    const Spread paints = SpreadOf(turns.paintIntervals);
    state.counters[prefix + "paint_median_ms"] = paints.median;
    state.counters[prefix + "paint_p99_ms"] = paints.p99;
    state.counters[prefix + "paint_longest_ms"] = paints.longest;
}

bool RunOver(DocumentWithEngine& document)
{
    return !document.translationRunActive && !document.backgroundTranslator;
}

void BM_BackgroundTranslationOf2000Sentences(benchmark::State& state)
{
    EngineProgram& program = Program();
    if (!program.engine) {
        state.SkipWithError("the test engine program did not start");
        return;
    }
    const std::vector<std::u16string> sentences = Sentences(2000);
    for (auto _ : state) {
        DocumentWithEngine document(program.engine.Get());
        document.AddSentences(sentences);
        const Clock::time_point start = Clock::now();
        document.OnTranslateAllRemaining();
        const Turns turns = RunTurns(&document, [&] { return RunOver(document); }, 0);
        const double seconds = Ms(Clock::now() - start) / 1000.0;
        state.counters["sentences_per_s"] = static_cast<double>(sentences.size()) / seconds;
        Report(state, "run_", turns);

        com::ComPtr<ITranslationEngine3> typed;
        program.engine->QueryInterface(IID_ITranslationEngine3, typed.ReleaseAndGetVoidAddress());
        const Clock::time_point engineStart = Clock::now();
        for (const std::u16string& sentence : sentences) {
            com::Bstr translation;
            typed->Translate(com::Bstr(sentence).Get(), translation.ReleaseAndGetAddressOf());
        }
        const double engineSeconds = Ms(Clock::now() - engineStart) / 1000.0;
        state.counters["engine_translate_sentences_per_s"] = static_cast<double>(sentences.size()) / engineSeconds;
        state.counters["editor_ms_per_sentence"] = (seconds - engineSeconds) * 1000.0 / static_cast<double>(sentences.size());
    }
}
BENCHMARK(BM_BackgroundTranslationOf2000Sentences)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuietInterfaceThread(benchmark::State& state)
{
    for (auto _ : state)
        Report(state, "quiet_", RunTurns(nullptr, {}, 2000));
}
BENCHMARK(BM_QuietInterfaceThread)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_TenThousandSentencesWithTenStops(benchmark::State& state)
{
    EngineProgram& program = Program();
    if (!program.engine) {
        state.SkipWithError("the test engine program did not start");
        return;
    }
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        DocumentWithEngine document(program.engine.Get());
        document.AddSentences(Sentences(10000));
        const double filled = ResidentMegabytes();
        std::size_t next = 1000;
        document.OnTranslateAllRemaining();
        RunTurns(
            &document,
            [&] {
                if (RunOver(document))
                    return true;
                // The run translates in order: the first sentence still waiting counts those done.
                const std::size_t translated = document.database.FindNextSentenceNeedingTranslation(0);
                if (translated >= next && next < 10000) {
                    // A stop in the middle of a sentence, and at once a new run.
                    document.OnStopTranslation();
                    document.OnTranslateAllRemaining();
                    next += 1000;
                }
                return false;
            },
            0);
        state.counters["rss_before_mb"] = before;
        state.counters["rss_with_document_mb"] = filled;
        state.counters["rss_after_run_mb"] = ResidentMegabytes();
        state.counters["worker_threads_left"] = editor::BackgroundWorker::RunningThreads();
    }
}
BENCHMARK(BM_TenThousandSentencesWithTenStops)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
