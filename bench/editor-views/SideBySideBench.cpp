// The document layouts at 1000 × 700, offscreen, in the registry of the test engine program's
// benchmark setup:
// - the interface thread's turns while Translate All Remaining runs over 10,000 sentences in
//   the side-by-side layout with the test engine program (or the staged real engine), and a driver alternately scrolls a
//   page and moves the caret to another sentence every 50 ms (a turn: one pass through the
//   event loop, which serves the engine's callbacks, dispatches events and paints, and one
//   idle pass of the document), with the sentences stored per second and the resident memory
//   at the end;
// - opening a document of 10,000 sentences to its first screen in each layout; a page scroll,
//   a caret moved to a sentence far away and a keystroke in the side-by-side layout, each
//   drawn; and a switch from the side-by-side layout to the raw source layout and back, drawn.
#include "bench/editor-commands/InterfaceTurns.h"
#include "bench/editor-views/LayoutBenchHost.h"
#include "editor/commands/test/DocumentWithEngine.h"

#include "client/engine/test/StagedSuite.h"

#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/SentenceDatabase.h"
#include "editor/views/LayoutKinds.h"
#include "editor/views/TADocView.h"
#include "editor/views/TADocViewController.h"
#include "editor/views/TADocView_SideBySide.h"
#include "editor/views/TADocView_SideBySide_TEView.h"

#include "platform/com/Marshal.h"
#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using editor::bench::Clock;
using editor::bench::Ms;
using editor::bench::Report;
using editor::bench::RunTurns;
using editor::bench::Turns;
using editor::testing::DocumentWithEngine;

constexpr int kWidth = editor::bench::kHostWidth;
constexpr int kHeight = editor::bench::kHostHeight;
constexpr std::size_t kSentences = 10000;

// The layouts' controller over a document of the benchmark's: a selection change makes the
// layout show its highlights afresh, as the document does for every layout.
class Controller : public editor::bench::LayoutBenchHost {
public:
    using LayoutBenchHost::LayoutBenchHost;

    void NoteSelectionChanged(const editor::SentenceSelection&) override
    {
        if (layout != nullptr)
            layout->UpdateCorrespondenceHighlights();
    }
    editor::SentenceSelection GetCurrentSelection() override
    {
        return layout != nullptr ? layout->GetSelection() : editor::SentenceSelection{};
    }

    editor::TADocView* layout = nullptr;
};

// The test engine program registered in a registry of the benchmark's own, made on first use
// and let go while the application still exists, before its apartment would outlive it.
std::unique_ptr<editor::bench::EngineProgram>& ProgramHolder()
{
    static std::unique_ptr<editor::bench::EngineProgram> program;
    return program;
}

void ReleaseProgram();

// SIDE_BY_SIDE_BENCH_ENGINE=staged runs the turns through the staged real engine (./x stage)
// instead of the test engine program; SIDE_BY_SIDE_BENCH_SENTENCES sets the document's size.
bool StagedEngine()
{
    const char* engine = std::getenv("SIDE_BY_SIDE_BENCH_ENGINE");
    return engine != nullptr && std::string(engine) == "staged";
}

std::size_t SentenceCount()
{
    const char* count = std::getenv("SIDE_BY_SIDE_BENCH_SENTENCES");
    std::size_t sentences = kSentences;
    if (count != nullptr)
        std::from_chars(count, count + std::strlen(count), sentences);
    return sentences > 0 ? sentences : kSentences;
}

editor::bench::EngineProgram& Program()
{
    if (!ProgramHolder()) {
        // The engine describes itself to the suite the document holds it in.
        com::RegisterInterfaceDescription(ITranslationEngineSpecification::Description);
        ProgramHolder() = std::make_unique<editor::bench::EngineProgram>(
            StagedEngine() ? client::testing::StageFolder() / "registry" : std::filesystem::path());
        qAddPostRoutine(ReleaseProgram);
    }
    return *ProgramHolder();
}

std::vector<std::u16string> Sentences(std::size_t count)
{
    std::vector<std::u16string> sentences;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string text = (i == 0 ? "" : " ") + std::string("Sentence number ") + std::to_string(i) +
                                 (i % 7 == 0 ? " runs on over more words than one row of the pane can hold at all."
                                             : " is short.");
        sentences.emplace_back(text.begin(), text.end());
    }
    return sentences;
}

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A layout of the kind opened on the controller, sized as the host, and drawn once.
std::unique_ptr<editor::TADocView> OpenDrawn(Controller& controller, std::uint32_t kind)
{
    std::unique_ptr<editor::TADocView> layout = editor::MakeLayout(kind);
    controller.layout = layout.get();
    layout->SetController(&controller, nullptr);
    layout->GetViewWindow()->resize(kWidth, kHeight);
    layout->GetViewWindow()->grab();
    return layout;
}

void Close(Controller& controller, std::unique_ptr<editor::TADocView>& layout)
{
    controller.layout = nullptr;
    layout->SetController(nullptr, nullptr);
    layout.reset();
}

editor::TADocView_SideBySide& SideBySide(editor::TADocView& layout)
{
    return dynamic_cast<editor::TADocView_SideBySide&>(layout);
}

// Holds the engine in the document's engine suite with the engine's own preferences, which
// every stored translation reads, as the editor's document holds the engine it takes from the
// locator; false when the engine hands no preferences.
bool HoldInSuite(DocumentWithEngine& document, IDispatch* engine)
{
    try {
        document.noAutomaticEngine = true;
        document.UseEngineObjects(engine, nullptr, nullptr);
        return static_cast<bool>(document.GetPreferences());
    } catch (...) {
        return false;
    }
}

// With the argument 2 the same run in the layout without the driver, with 0 without a layout:
// the shares of the driver and of the layout in the cost.
void BM_SideBySideTurnsDuringTranslateAll(benchmark::State& state)
{
    editor::bench::EngineProgram& program = Program();
    if (!program.engine) {
        state.SkipWithError("the test engine program did not start");
        return;
    }
    const bool shown = state.range(0) != 0;
    const bool driven = state.range(0) == 1;
    const std::size_t sentences = SentenceCount();
    state.SetLabel(StagedEngine() ? "staged engine" : "test engine");
    for (auto _ : state) {
        DocumentWithEngine document(program.engine.Get());
        if (!HoldInSuite(document, program.engine.Get())) {
            state.SkipWithError("the engine handed no preferences");
            return;
        }
        document.AddSentences(Sentences(sentences));
        Controller controller(document);
        std::unique_ptr<editor::TADocView> layout;
        if (shown)
            layout = OpenDrawn(controller, editor::kLayoutSideBySide);
        std::mt19937 random(7);
        std::uniform_int_distribution<std::uint32_t> anySentence(0, static_cast<std::uint32_t>(sentences - 1));
        bool scrollNext = true;
        QTimer driver;
        driver.setInterval(50);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            editor::TADocView_SideBySide& sideBySide = SideBySide(*layout);
            editor::TADocView_SideBySide::TEView& pane = *sideBySide.GetActivePane();
            if (scrollNext)
                pane.ScrollByRows(static_cast<int>(pane.GetRowsInWindow()) - 1);
            else
                sideBySide.SelectRange(anySentence(random), 0, 0, true);
            scrollNext = !scrollNext;
        });
        if (driven)
            driver.start();
        editor::GetErrorLoggingWindow().Clear();
        const Clock::time_point start = Clock::now();
        document.OnTranslateAllRemaining();
        const Turns turns =
            RunTurns(&document, [&] { return !document.translationRunActive && !document.backgroundTranslator; }, 0);
        const double seconds = Ms(Clock::now() - start) / 1000.0;
        driver.stop();
        state.counters["sentences_per_s"] = static_cast<double>(sentences) / seconds;
        state.counters["turns"] = static_cast<double>(turns.turns.size());
        state.counters["rss_at_end_mb"] = ResidentMegabytes();
        // Lines the document logged while storing the translations (none when all is well).
        state.counters["logged_lines"] = static_cast<double>(editor::GetErrorLoggingWindow().Lines().size());
        Report(state, "run_", turns);
        if (layout)
            Close(controller, layout);
    }
}
BENCHMARK(BM_SideBySideTurnsDuringTranslateAll)->Arg(1)->Arg(2)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A document of 10,000 sentences, half of them translated, shared by the other benchmarks
// (in the registry of the engine program's setup, where the preferences are read).
std::unique_ptr<editor::TranslatorAssistantDoc>& FilledDocumentHolder()
{
    static std::unique_ptr<editor::TranslatorAssistantDoc> document;
    return document;
}

editor::TranslatorAssistantDoc& FilledDocument()
{
    std::unique_ptr<editor::TranslatorAssistantDoc>& document = FilledDocumentHolder();
    if (!document) {
        Program();
        document = std::make_unique<editor::TranslatorAssistantDoc>();
        const std::vector<std::u16string> sources = Sentences(kSentences);
        for (std::size_t i = 0; i < sources.size(); ++i)
            document->database.AppendSentence({sources[i], i % 2 == 0 ? u" 文番号の訳。" : u"", {}, {}});
        document->database.ClearUndoHistory();
    }
    return *document;
}

void ReleaseProgram()
{
    FilledDocumentHolder().reset();
    ProgramHolder().reset();
}

void BM_OpenToFirstScreen(benchmark::State& state)
{
    const auto kind = static_cast<std::uint32_t>(state.range(0));
    Controller controller(FilledDocument());
    for (auto _ : state) {
        std::unique_ptr<editor::TADocView> layout = OpenDrawn(controller, kind);
        state.PauseTiming();
        Close(controller, layout);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstScreen)
    ->Arg(editor::kLayoutSideBySide)
    ->Arg(editor::kLayoutRawSource)
    ->Arg(editor::kLayoutRawTranslation)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_SideBySidePageScroll(benchmark::State& state)
{
    Controller controller(FilledDocument());
    std::unique_ptr<editor::TADocView> layout = OpenDrawn(controller, editor::kLayoutSideBySide);
    editor::TADocView_SideBySide::TEView& pane = *SideBySide(*layout).GetActivePane();
    int direction = 1;
    for (auto _ : state) {
        const std::size_t top = pane.GetTopRowPosition();
        pane.ScrollByRows(direction * (static_cast<int>(pane.GetRowsInWindow()) - 1));
        layout->GetViewWindow()->grab();
        // At the text's end the pages go back up.
        if (pane.GetTopRowPosition() == top)
            direction = -direction;
    }
    Close(controller, layout);
}
BENCHMARK(BM_SideBySidePageScroll)->Unit(benchmark::kMillisecond)->Iterations(500);

// The caret moved to a sentence far away, scrolled into view and drawn.
void BM_SideBySideCaretJump(benchmark::State& state)
{
    Controller controller(FilledDocument());
    std::unique_ptr<editor::TADocView> layout = OpenDrawn(controller, editor::kLayoutSideBySide);
    editor::TADocView_SideBySide& sideBySide = SideBySide(*layout);
    std::mt19937 random(11);
    std::uniform_int_distribution<std::uint32_t> anySentence(0, kSentences - 1);
    for (auto _ : state) {
        sideBySide.SelectRange(anySentence(random), 0, 0, true);
        layout->GetViewWindow()->grab();
    }
    Close(controller, layout);
}
BENCHMARK(BM_SideBySideCaretJump)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SideBySideKeystroke(benchmark::State& state)
{
    Controller controller(FilledDocument());
    std::unique_ptr<editor::TADocView> layout = OpenDrawn(controller, editor::kLayoutSideBySide);
    editor::TADocView_SideBySide& sideBySide = SideBySide(*layout);
    sideBySide.SelectRange(5000, 5, 5, true);
    editor::TADocView_SideBySide::TEView& pane = *sideBySide.GetActivePane();
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(&pane, &key);
        layout->GetViewWindow()->grab();
    }
    Close(controller, layout);
}
BENCHMARK(BM_SideBySideKeystroke)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_LayoutSwitch(benchmark::State& state)
{
    Controller controller(FilledDocument());
    std::unique_ptr<editor::TADocView> layout = OpenDrawn(controller, editor::kLayoutSideBySide);
    bool sideBySide = true;
    for (auto _ : state) {
        Close(controller, layout);
        sideBySide = !sideBySide;
        layout = OpenDrawn(controller, sideBySide ? editor::kLayoutSideBySide : editor::kLayoutRawSource);
    }
    Close(controller, layout);
}
BENCHMARK(BM_LayoutSwitch)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
