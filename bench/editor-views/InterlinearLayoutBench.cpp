// The interlinear layout over a generated document of 10,000 sentences (built with the
// document model's AppendSentence, every end checked) in a host of 1000 × 700: opening to the
// first screen, switching to it from the raw source layout, a page and a line scroll by key,
// and a translation stored into a shown and into an unshown sentence, each with the repaint
// that follows. Goals: 200 ms to open or switch, 16 ms for a scroll or a stored translation.
#include "bench/editor-views/LayoutBenchHost.h"
#include "editor/views/TADocViewController.h"
#include "editor/views/TADocView_Interlinear.h"
#include "editor/views/TADocView_Raw_Src.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using editor::bench::Numbered;

constexpr std::size_t kSentences = 10000;

// The registry and the document a benchmark host is made over.
struct GeneratedDocument {
    TestRegistry registry;
    editor::TranslatorAssistantDoc document;
};

// A host of the benchmark's own over a generated document.
class BenchController final : private GeneratedDocument, public editor::bench::LayoutBenchHost {
public:
    BenchController() : LayoutBenchHost(document)
    {
        editor::SentenceDatabase& database = document.database;
        for (std::size_t i = 0; i < kSentences; ++i) {
            database
                .AppendSentence({i % 2 == 0 ? Numbered(u" The reader turns to the generated page number ", i)
                                            : Numbered(u" A second, longer line of made-up text wraps in narrow windows "
                                                       u"and speaks of the row ",
                                                       i),
                                 Numbered(u"生成された文の訳文、番号", i), {}, {}})
                .SetEndsUnchecked(false);
        }
        database.ClearUndoHistory();
    }
};

const editor::SentenceSelection kMiddle{editor::eSelectionSource, kSentences / 2, 0, 0, 1};

void Paint(editor::TADocView& layout)
{
    layout.GetViewWindow()->repaint();
}

void PressKey(editor::TADocView& layout, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(layout.GetViewWindow(), &press);
}

void Report(benchmark::State& state, const editor::TADocView_Interlinear& layout)
{
    state.counters["shownSentences"] = layout.GetVisibleCount();
}

void BM_InterlinearOpenToFirstScreen(benchmark::State& state)
{
    BenchController controller;
    for (auto _ : state) {
        editor::TADocView_Interlinear layout;
        layout.SetController(&controller, &kMiddle);
        Paint(layout);
        state.PauseTiming();
        Report(state, layout);
        layout.SetController(nullptr, nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InterlinearOpenToFirstScreen)->Unit(benchmark::kMillisecond);

// The host's switch: the raw source layout's selection taken, the raw layout closed, the
// interlinear one opened with the selection and painted.
void BM_SwitchRawSourceToInterlinear(benchmark::State& state)
{
    BenchController controller;
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<editor::TADocView_Raw_Src>();
        raw->SetController(&controller, &kMiddle);
        state.ResumeTiming();
        const editor::SentenceSelection selection = raw->GetSelection();
        raw.reset();
        editor::TADocView_Interlinear layout;
        layout.SetController(&controller, &selection);
        Paint(layout);
        state.PauseTiming();
        Report(state, layout);
        layout.SetController(nullptr, nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchRawSourceToInterlinear)->Unit(benchmark::kMillisecond);

// A key scrolls and the window is painted; at the document's end the view goes back to its
// start outside the timing.
void ScrollByKey(benchmark::State& state, Qt::Key key)
{
    BenchController controller;
    editor::TADocView_Interlinear layout;
    layout.SetController(&controller, nullptr);
    Paint(layout);
    for (auto _ : state) {
        PressKey(layout, key);
        Paint(layout);
        if (layout.GetFirstVisibleSentence() + layout.GetVisibleCount() >= kSentences) {
            state.PauseTiming();
            layout.ScrollBy(-static_cast<std::int64_t>(kSentences));
            state.ResumeTiming();
        }
    }
    Report(state, layout);
}

void BM_InterlinearPageScroll(benchmark::State& state)
{
    ScrollByKey(state, Qt::Key_PageDown);
}
BENCHMARK(BM_InterlinearPageScroll)->Unit(benchmark::kMillisecond);

void BM_InterlinearLineScroll(benchmark::State& state)
{
    ScrollByKey(state, Qt::Key_Down);
}
BENCHMARK(BM_InterlinearLineScroll)->Unit(benchmark::kMillisecond);

// A translation stored into a sentence, as a background result arrives; range(0) is 1 for a
// shown sentence, 0 for one far below the window.
void BM_InterlinearStoredTranslation(benchmark::State& state)
{
    BenchController controller;
    editor::TADocView_Interlinear layout;
    layout.SetController(&controller, &kMiddle);
    Paint(layout);
    const std::size_t index = state.range(0) != 0 ? kSentences / 2 + 1 : kSentences - 10;
    const std::u16string texts[2] = {u"届いた訳文。", u"もう一つの、少し長い訳文が届いた。"};
    std::size_t turn = 0;
    for (auto _ : state) {
        controller.GetSentenceDatabase().SetTranslation(index, texts[turn++ % 2], {});
        Paint(layout);
    }
    Report(state, layout);
    layout.SetController(nullptr, nullptr);
}
BENCHMARK(BM_InterlinearStoredTranslation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
