// The document's undefined-word scans with the test engine program in a process of its own:
// the background scan of 10,000 queued sentences while the scanner window shows the
// document (sentences per second, and the interface thread's turns and paints as the
// background translation's benchmark measures them), and the search for the next undefined
// word from the start of 10,000 sentences that hold none (the time the interface thread
// waits).
#include "bench/editor-commands/InterfaceTurns.h"
#include "editor/commands/UndefinedWordsWindowHooks.h"
#include "editor/commands/test/DocumentWithEngine.h"

#include "platform/com/Marshal.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using editor::bench::Clock;
using editor::bench::Ms;
using editor::testing::DocumentWithEngine;

// The engine program's scan interface, described for its proxies; false when the engine
// does not serve it.
bool EngineReady(editor::bench::EngineProgram& program, benchmark::State& state)
{
    com::RegisterInterfaceDescription(IScanForUndefinedWords::Description);
    com::ComPtr<IScanForUndefinedWords> scan;
    if (!program.engine || FAILED(program.engine.As(&scan)) || !scan) {
        state.SkipWithError("the test engine program does not serve the undefined-word scan");
        return false;
    }
    return true;
}

// Sentences of words the fixture dictionary knows; every tenth holds one misspelling when
// asked for.
std::vector<std::u16string> Sentences(std::size_t count, bool misspelled)
{
    std::vector<std::u16string> sentences;
    for (std::size_t i = 0; i < count; ++i)
        sentences.emplace_back(misspelled && i % 10 == 0 ? u"The boy reads a zqxvw book. " : u"The boy reads a book. ");
    return sentences;
}

void BM_BackgroundUndefinedWordScanOf10000Sentences(benchmark::State& state)
{
    editor::bench::EngineProgram& program = editor::bench::Program();
    if (!EngineReady(program, state))
        return;
    for (auto _ : state) {
        DocumentWithEngine document(program.engine.Get());
        document.AddSentences(Sentences(10000, true));
        editor::GetUndefinedWordsWindowHooks().scannerShownFor = [&](const editor::TranslatorAssistantDoc& shown) {
            return &shown == &document;
        };
        for (std::size_t i = 0; i < 10000; ++i)
            document.database.QueueUndefinedWordScan(i);
        const Clock::time_point start = Clock::now();
        const editor::bench::Turns turns = editor::bench::RunTurns(
            &document,
            [&] {
                return document.engineInErrorState ||
                       (!document.undefinedWordScanner && document.database.CountUndefinedWordScansQueued() == 0);
            },
            0);
        const double seconds = Ms(Clock::now() - start) / 1000.0;
        editor::GetUndefinedWordsWindowHooks() = editor::UndefinedWordsWindowHooks{};
        std::size_t marked = 0;
        for (std::size_t i = 0; i < 10000; ++i)
            marked += document.Sentence(i).GetUndefWordInfo().size();
        if (document.engineInErrorState || marked != 1000)
            state.SkipWithError("the scan failed");
        state.counters["sentences_per_s"] = 10000.0 / seconds;
        editor::bench::Report(state, "scan_", turns);
    }
}
BENCHMARK(BM_BackgroundUndefinedWordScanOf10000Sentences)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindNextUndefinedWordThrough10000CleanSentences(benchmark::State& state)
{
    editor::bench::EngineProgram& program = editor::bench::Program();
    if (!EngineReady(program, state))
        return;
    DocumentWithEngine document(program.engine.Get());
    document.AddSentences(Sentences(10000, false));
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const auto found = document.FindNextUndefinedWord(0);
        const double waited = Ms(Clock::now() - start);
        if (found)
            state.SkipWithError("a word was found");
        state.counters["wait_ms"] = waited;
        state.counters["sentences_per_s"] = 10000.0 / (waited / 1000.0);
    }
}
BENCHMARK(BM_FindNextUndefinedWordThrough10000CleanSentences)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
