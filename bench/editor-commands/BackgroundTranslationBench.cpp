// The document's background translation with the test engine program: how many sentences a
// run stores per second beside the engine's own Translate of the same sentences (the
// difference is the editor's cost per sentence); how long the interface thread's turns take
// during a run against the same loop with nothing running (a turn: one pass through the
// event loop, in which the engine's callbacks are served and events dispatched, and one idle
// pass), its frames (each dispatched event and idle pass, with the waits in its outgoing
// calls apart), the intervals between the paints of a widget that asks for a repaint every
// 16 ms; and the resident memory after 10,000 sentences translated with ten stops and
// restarts, which orphaned work must not make grow.
#include "bench/editor-commands/InterfaceTurns.h"
#include "editor/commands/BackgroundTranslator.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/ScriptedEngine.h"

#include "platform/com/Bstr.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using editor::bench::Clock;
using editor::bench::EngineProgram;
using editor::bench::Ms;
using editor::bench::Program;
using editor::bench::Report;
using editor::bench::RunTurns;
using editor::bench::Turns;
using editor::testing::DocumentWithEngine;

std::vector<std::u16string> Sentences(std::size_t count)
{
    std::vector<std::u16string> sentences;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string text = "Sentence number " + std::to_string(i) + " is translated now. ";
        sentences.emplace_back(text.begin(), text.end());
    }
    return sentences;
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

// The same loop over the same document with nothing running, for as long as a run lasts.
void BM_QuietInterfaceThread(benchmark::State& state)
{
    EngineProgram& program = Program();
    if (!program.engine) {
        state.SkipWithError("the test engine program did not start");
        return;
    }
    for (auto _ : state) {
        DocumentWithEngine document(program.engine.Get());
        document.AddSentences(Sentences(2000));
        const Clock::time_point start = Clock::now();
        Report(state, "quiet_", RunTurns(&document, [&] { return Ms(Clock::now() - start) >= 2000; }, 0));
    }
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
