/*
 * Drives the interface thread's loop by hand and condenses what it measured into benchmark
 * counters. RunTurns alternates event processing with the document's idle pass and gathers turn
 * times, the recorder's frames and the paint times of a small widget; Report sends these series
 * through SpreadOf. Program makes the engine these runs share, on first use. It needs the Qt
 * application to exist by then, because the apartment and the cleanup routine hang on it.
 */
#include "bench/editor-commands/InterfaceTurns.h"

#include "editor/commands/test/ScriptedEngine.h"

#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <numeric>
#include <thread>

namespace editor::bench {
namespace {

// A widget that asks for a repaint every 16 ms and notes when each paint comes.
class Repainting : public QWidget {
public:
    // Only a visible widget gets paint events, hence the show. An update merely schedules a paint
    // on the event loop, so a busy thread shows up as a gap longer than the timer's 16 ms.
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

// Takes a copy, as sorting would otherwise reorder the caller's series. An empty series gives
// zeros. With 200 values the median is the one at index 100 and the 99th percentile the one at
// index 198; a value of exactly 16.0 ms is not counted as over.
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

} // namespace

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The steps build on each other: COM first, then the interface descriptions and the apartment,
// then the registry entries, and last the engine, whose class is looked up by name in that
// registry.
EngineProgram::EngineProgram(const std::filesystem::path& stagedRegistry)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    editor::testing::RegisterTranslationInterfaces();
    com::RegisterInterfaceDescription(ISentenceEndFinder3::Description);
    apartment = std::make_unique<ui::GuiApartment>();
    if (!stagedRegistry.empty()) {
        std::error_code failed;
        std::filesystem::copy(stagedRegistry, registry.Folder(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                              failed);
    } else {
        char* argv[] = {const_cast<char*>(TEST_ENGINE_PATH), const_cast<char*>("-RegServer"), nullptr};
        pid_t pid = -1;
        // Waits for the registering process to exit, since the lookup of the class name below
        // needs the entries it writes.
        if (::posix_spawn(&pid, TEST_ENGINE_PATH, nullptr, nullptr, argv, environ) == 0)
            ::waitpid(pid, nullptr, 0);
    }
    CLSID clsid{};
    // The engine is asked for in a process of its own. When the lookup or the start fails, the
    // pointer stays null, and callers test it before use.
    if (SUCCEEDED(CLSIDFromProgID(u"EngineEnJa.TranslationEngine", &clsid)))
        CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, engine.ReleaseAndGetVoidAddress());
}

namespace {

std::unique_ptr<EngineProgram>& TheProgram()
{
    static std::unique_ptr<EngineProgram> program;
    return program;
}

} // namespace

EngineProgram& Program()
{
    // Made on first use and let go while the application still exists, since its apartment
    // lives on Qt's event loop.
    if (!TheProgram()) {
        TheProgram() = std::make_unique<EngineProgram>();
        qAddPostRoutine([] { TheProgram().reset(); });
    }
    return *TheProgram();
}

// With a document the loop ends on `done` and ignores `quietMs`; without one it is the other way
// round, and `done` is not called. The test comes after the turn, so at least one turn is
// recorded.
Turns RunTurns(testing::DocumentWithEngine* document, const std::function<bool()>& done, double quietMs)
{
    Turns result;
    Repainting widget;
    FrameRecorder frames;
    const Clock::time_point start = Clock::now();
    for (;;) {
        const Clock::time_point before = Clock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (document != nullptr) {
            // The idle pass does not come through notify, so it is bracketed here. Events
            // dispatched inside it fall within the same bracket and add no frames of their own.
            frames.Begin();
            document->OnIdle();
            frames.End(FrameRecorder::Kind::idlePass);
        }
        const Clock::time_point after = Clock::now();
        // A turn is the full time of both steps, waits in outgoing calls included; the frames
        // leave those waits out. The pause below belongs to neither.
        result.turns.push_back(Ms(after - before));
        if (document != nullptr ? done() : Ms(after - start) >= quietMs)
            break;
        // The loop would sleep until the next event; a short pause keeps it from spinning.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Intervals lie between neighbouring paints, so n paints give n - 1 of them, and none or one
    // gives an empty series.
    for (std::size_t i = 1; i < widget.paints.size(); ++i)
        result.paintIntervals.push_back(Ms(widget.paints[i] - widget.paints[i - 1]));
    result.frames = frames.Take();
    return result;
}

// The prefix keeps several runs apart in one result: "scan_" yields names such as
// "scan_turn_p99_ms". Counters are assigned, not added up, so a second report with the same prefix
// replaces the first.
void Report(benchmark::State& state, const std::string& prefix, const Turns& turns)
{
    const Spread loopTurns = SpreadOf(turns.turns);
    state.counters[prefix + "turn_median_ms"] = loopTurns.median;
    state.counters[prefix + "turn_p99_ms"] = loopTurns.p99;
    state.counters[prefix + "turn_longest_ms"] = loopTurns.longest;
    state.counters[prefix + "turns_over_16ms"] = loopTurns.over16;
    const Spread frames = SpreadOf(turns.frames.frames);
    state.counters[prefix + "frame_median_ms"] = frames.median;
    state.counters[prefix + "frame_p99_ms"] = frames.p99;
    state.counters[prefix + "frame_longest_ms"] = frames.longest;
    state.counters[prefix + "frames_over_16ms"] = frames.over16;
    state.counters[prefix + "frames"] = static_cast<double>(turns.frames.frames.size());
    state.counters[prefix + "callback_frames"] = static_cast<double>(turns.frames.callbacks);
    state.counters[prefix + "idle_frames"] = static_cast<double>(turns.frames.idlePasses);
    state.counters[prefix + "event_frames"] = static_cast<double>(turns.frames.events);
    const Spread waits = SpreadOf(turns.frames.waits);
    state.counters[prefix + "outgoing_waits"] = static_cast<double>(turns.frames.waits.size());
    state.counters[prefix + "outgoing_wait_longest_ms"] = waits.longest;
    state.counters[prefix + "outgoing_wait_total_ms"] =
        std::accumulate(turns.frames.waits.begin(), turns.frames.waits.end(), 0.0);
    const Spread paints = SpreadOf(turns.paintIntervals);
    state.counters[prefix + "paint_median_ms"] = paints.median;
    state.counters[prefix + "paint_p99_ms"] = paints.p99;
    state.counters[prefix + "paint_longest_ms"] = paints.longest;
}

} // namespace editor::bench
