// What the editor-command benchmarks share: the test engine program registered in a
// registry of the benchmark's own with its engine made once, and the interface thread's
// turns during a run (a turn: one pass through the event loop, in which the engine's
// callbacks are served and events dispatched, and one idle pass of the document), its frames
// (GuiFrames.h) with the waits in its outgoing calls apart, and the intervals between the
// paints of a widget that asks for a repaint every 16 ms.
#pragma once

#include "bench/editor-commands/GuiFrames.h"
#include "editor/commands/test/DocumentWithEngine.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/GuiApartment.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editor::bench {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d);

// Without a folder, the test engine program registered in the benchmark's registry; with the
// staged suite's registry folder, a copy of it, and so the staged real engine.
struct EngineProgram {
    explicit EngineProgram(const std::filesystem::path& stagedRegistry = {});
    TestRegistry registry;
    std::unique_ptr<ui::GuiApartment> apartment;
    com::ComPtr<IDispatch> engine;
};
EngineProgram& Program();

struct Turns {
    std::vector<double> turns;
    std::vector<double> paintIntervals;
    Frames frames;
};

// Turns until `done` holds (or, without a document, for `quietMs`).
Turns RunTurns(testing::DocumentWithEngine* document, const std::function<bool()>& done, double quietMs);

// The turns', frames' and paint intervals' median, 99th percentile, longest and count over
// 16 ms, the frames of each kind, and the number, longest and sum of the waits in outgoing
// calls, as counters named with the prefix.
void Report(benchmark::State& state, const std::string& prefix, const Turns& turns);

} // namespace editor::bench
