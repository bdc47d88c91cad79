// The document's sentence-end scans: the background scan of 10,000 sentences whose ends are
// all to be checked, with the test engine program's own finder (sentences per second, and
// the interface thread's turns and paints as the background translation's benchmark
// measures them); the re-check of 1,000 sentences with the scripted finder of a test
// engine served in this process (sentences per second with the finder's own time left
// out); one idle pass over 10,000 settled sentences with nothing to do; and Copy All of
// 10,000 translations.
#include "bench/editor-commands/InterfaceTurns.h"
#include "editor/commands/test/DocumentWithEngine.h"

#include "client/engine/test/ServingApartment.h"
#include "client/engine/test/TestEngineObjects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using editor::bench::Clock;
using editor::bench::Ms;
using editor::testing::DocumentWithEngine;

// Each text ends in a full stop and one blank, which fits the scripted finder below: it puts an
// end two characters after the start of a full stop, so the blank stays with its sentence.
std::vector<std::u16string> Sentences(std::size_t count)
{
    std::vector<std::u16string> sentences;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string text = "Sentence number " + std::to_string(i) + " is scanned now. ";
        sentences.emplace_back(text.begin(), text.end());
    }
    return sentences;
}

// The error state counts as settled too; otherwise a scan that broke off would keep RunTurns
// looping for ever.
bool Settled(const DocumentWithEngine& document)
{
    return document.EndsSettled() || document.engineInErrorState;
}

void BM_BackgroundScanOf10000Sentences(benchmark::State& state)
{
    editor::bench::EngineProgram& program = editor::bench::Program();
    if (!program.engine) {
        state.SkipWithError("the test engine program did not start");
        return;
    }
    // The document is made anew and its ends are marked unchecked before the clock starts, so
    // filling it is not part of the rate.
    for (auto _ : state) {
        DocumentWithEngine document(program.engine.Get());
        document.AddSentences(Sentences(10000));
        document.MarkAllEndsUnchecked();
        const Clock::time_point start = Clock::now();
        const editor::bench::Turns turns = editor::bench::RunTurns(&document, [&] { return Settled(document); }, 0);
        const double seconds = Ms(Clock::now() - start) / 1000.0;
        if (document.engineInErrorState)
            state.SkipWithError("the scan failed");
        state.counters["sentences_per_s"] = 10000.0 / seconds;
        // Finding ends can change how the text is divided, so the count is reported beside the
        // 10,000 sentences put in.
        state.counters["sentences_after"] = static_cast<double>(document.database.GetSentenceCount());
        editor::bench::Report(state, "scan_", turns);
    }
}
// Real time is used because the finder works in another process, whose work this process's CPU
// time would not show. A single iteration means that the counters set in the loop describe that
// one scan.
BENCHMARK(BM_BackgroundScanOf10000Sentences)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scripted finder's engine in an apartment of its own, answering the ends after each
// full stop and timing its own answers.
struct ScriptedFinder {
    ScriptedFinder()
    {
        // Called for its side effects: it initializes COM on this thread and registers the
        // interface descriptions before objects are served to another apartment.
        editor::bench::Program();
        engine = client::testing::TestTranslationEngine::Create();
        finder = client::testing::TestSentenceEndFinder::Create();
        finder->timedReadsWholeSource = true;
        finder->findNextEndsTimed = [this](const std::u16string& text, unsigned, std::vector<std::uint32_t>& ends) {
            const Clock::time_point start = Clock::now();
            // For "A. B." the full stops at 1 and 4 give the ends 3 and 5; the second would be 6
            // but is held to the length of the text.
            for (std::size_t i = 0; i < text.size(); ++i)
                if (text[i] == u'.')
                    ends.push_back(static_cast<std::uint32_t>(std::min(text.size(), i + 2)));
            answering += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
            return S_OK;
        };
        // The finder is attached before the engine is served, so a call through the proxy can
        // reach it from the start.
        engine->sentenceEndFinder = finder;
        serving.emplace(IID_ITranslationEngine3, com::ComPtr<IUnknown>(static_cast<ITranslationEngine3*>(engine.Get())));
        serving->Proxy()->QueryInterface(IID_IDispatch, proxy.ReleaseAndGetVoidAddress());
    }
    // Members go in reverse order: the proxy is released first, then the serving apartment ends,
    // and the finder and the engine follow. The finder's function holds a pointer to this struct,
    // so the struct must stay where it was made.
    com::ComPtr<client::testing::TestTranslationEngine> engine;
    com::ComPtr<client::testing::TestSentenceEndFinder> finder;
    std::optional<client::testing::ServingApartment> serving;
    com::ComPtr<IDispatch> proxy;
    // Written where the finder answers and read by the benchmark's thread, hence atomic. It holds
    // nanoseconds.
    std::atomic<long long> answering{0};
};

void BM_RecheckOf1000Sentences(benchmark::State& state)
{
    ScriptedFinder scripted;
    for (auto _ : state) {
        DocumentWithEngine document(scripted.proxy.Get());
        document.AddSentences(Sentences(1000));
        // Set to zero after the sentences are added, so that just the answers given during the
        // re-check are subtracted.
        scripted.answering = 0;
        const Clock::time_point start = Clock::now();
        // Both bounds are included: 0 to 999 are the 1,000 sentences.
        const bool done = document.RecheckSentenceEnds(0, 999, false);
        // Nanoseconds are brought to seconds before the subtraction. If the re-check takes 50 ms
        // and the finder 30 ms of it, 20 ms remain, which makes 50,000 sentences per second.
        const double seconds = Ms(Clock::now() - start) / 1000.0 - static_cast<double>(scripted.answering) / 1e9;
        if (!done)
            state.SkipWithError("the re-check failed");
        state.counters["sentences_per_s"] = 1000.0 / seconds;
        state.counters["finder_ms"] = static_cast<double>(scripted.answering) / 1e6;
    }
}
BENCHMARK(BM_RecheckOf1000Sentences)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Measures what a pass costs when it finds no work. There is no engine, and the need for
// translation is cleared on all sentences beforehand, as a pass would otherwise have something
// pending.
void BM_IdlePassOver10000SentencesWithNothingToDo(benchmark::State& state)
{
    editor::bench::Program();
    DocumentWithEngine document(nullptr);
    document.AddSentences(Sentences(10000));
    for (std::size_t i = 0; i < 10000; ++i)
        document.Sentence(i).SetNeedsTranslation(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.OnIdle());
    // The rate flag makes the library divide the number of passes by the measured time.
    state.counters["passes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdlePassOver10000SentencesWithNothingToDo)->Unit(benchmark::kMicrosecond);

// Copies the same document again in all iterations, so filling it stays outside the timing. The
// sources and translations are lists of equal length, matched by index, and the rate counts 10,000
// sentences for one copy.
void BM_CopyAllOf10000Sentences(benchmark::State& state)
{
    editor::bench::Program();
    DocumentWithEngine document(nullptr);
    const std::vector<std::u16string> sentences = Sentences(10000);
    std::vector<std::u16string> translations;
    for (std::size_t i = 0; i < sentences.size(); ++i)
        translations.push_back(u"文番号の訳。\n");
    document.AddSentences(sentences, translations);
    for (auto _ : state)
        document.OnCopyAll();
    state.counters["sentences_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CopyAllOf10000Sentences)->Unit(benchmark::kMillisecond);

} // namespace
