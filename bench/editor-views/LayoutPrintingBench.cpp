// Printing a generated document of 1,000 sentences (built with the document model's
// AppendSentence) from the raw source, interlinear and side-by-side layouts in a host of
// 1000 × 700, offscreen, in a registry of the benchmark's own, with the default printing
// preferences: a preview's first page and its page 100 (each from a fresh job, as the preview
// starts it, drawn into a picture of the preview's page), and the whole document printed to a
// PDF file. Goals: 300 ms to the first page, 3 s to page 100, 10 s for the whole file.
#include "bench/editor-views/LayoutBenchHost.h"
#include "editor/views/TADocViewController.h"
#include "editor/views/TADocView_Interlinear.h"
#include "editor/views/TADocView_Raw_Src.h"
#include "editor/views/TADocView_SideBySide.h"
#include "editor/views/PrintWithStatusDialog.h"

#include "editor/document/EditorResources.h"
#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/Printing.h"
#include "platform/ui/View.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using editor::bench::Numbered;

constexpr std::size_t kSentences = 1000;
const QSize kPreviewPage(600, 800);

// The registry and the document a benchmark host is made over.
struct GeneratedDocument {
    TestRegistry registry;
    editor::TranslatorAssistantDoc document;
};

// A host of the benchmark's own over a generated document whose sentences take a few rows.
class BenchController final : private GeneratedDocument, public editor::bench::LayoutBenchHost {
public:
    BenchController() : LayoutBenchHost(document)
    {
        editor::SentenceDatabase& database = document.database;
        for (std::size_t i = 0; i < kSentences; ++i) {
            database
                .AppendSentence({Numbered(u" The printed page carries a made-up sentence that is long enough to wrap "
                                          u"over a few rows of the page, with a grouping\u2225mark and a second clause "
                                          u"that makes it longer still, so that the document fills well over a hundred "
                                          u"pages, and ends with the number ",
                                          i),
                                 Numbered(u"印刷される頁には、何行かに折り返すほど長い生成された文の訳文が載り、番号は", i), {},
                                 {}})
                .SetEndsUnchecked(false);
        }
        database.ClearUndoHistory();
        document.SetTitle(QStringLiteral("Printed benchmark document"));
    }
};

// A preview's job from its start to the page drawn, as the preview runs the hooks; the page
// count the layout knows by then goes in a counter.
template <typename Layout>
void PreviewPage(benchmark::State& state, unsigned page)
{
    BenchController controller;
    Layout layout;
    layout.SetController(&controller, nullptr);
    unsigned known = 0;
    for (auto _ : state) {
        QPicture picture;
        QPainter painter(&picture);
        ui::PrintInfo info;
        info.preview = true;
        info.drawRect = QRect(QPoint(0, 0), kPreviewPage);
        layout.OnPreparePrinting(info);
        layout.OnBeginPrinting(painter, info);
        info.currentPage = page;
        layout.OnPrepareDC(painter, &info);
        if (!info.continuePrinting)
            state.SkipWithError("the document has no such page");
        layout.OnPrint(painter, info);
        known = info.maxPage;
        layout.OnEndPrinting(painter, info);
    }
    state.counters["knownLastPage"] = known;
}

template <typename Layout>
void PrintWholeToPdf(benchmark::State& state)
{
    editor::UseEditorResources();
    BenchController controller;
    Layout layout;
    layout.SetController(&controller, nullptr);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("layout-printing-bench-" + std::to_string(::getpid()) + ".pdf");
    for (auto _ : state) {
        ui::AppPrinter().setOutputFileName(QString::fromStdString(file.string()));
        if (!layout.RunPrintCommand(editor::kPrintDirectCommand))
            state.SkipWithError("the job failed");
    }
    state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

void BM_RawPreviewFirstPage(benchmark::State& state)
{
    PreviewPage<editor::TADocView_Raw_Src>(state, 1);
}
BENCHMARK(BM_RawPreviewFirstPage)->Unit(benchmark::kMillisecond);

void BM_RawPreviewPage100(benchmark::State& state)
{
    PreviewPage<editor::TADocView_Raw_Src>(state, 100);
}
BENCHMARK(BM_RawPreviewPage100)->Unit(benchmark::kMillisecond);

void BM_RawPrintWholeToPdf(benchmark::State& state)
{
    PrintWholeToPdf<editor::TADocView_Raw_Src>(state);
}
BENCHMARK(BM_RawPrintWholeToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InterlinearPreviewFirstPage(benchmark::State& state)
{
    PreviewPage<editor::TADocView_Interlinear>(state, 1);
}
BENCHMARK(BM_InterlinearPreviewFirstPage)->Unit(benchmark::kMillisecond);

void BM_InterlinearPreviewPage100(benchmark::State& state)
{
    PreviewPage<editor::TADocView_Interlinear>(state, 100);
}
BENCHMARK(BM_InterlinearPreviewPage100)->Unit(benchmark::kMillisecond);

void BM_InterlinearPrintWholeToPdf(benchmark::State& state)
{
    PrintWholeToPdf<editor::TADocView_Interlinear>(state);
}
BENCHMARK(BM_InterlinearPrintWholeToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SideBySidePreviewFirstPage(benchmark::State& state)
{
    PreviewPage<editor::TADocView_SideBySide>(state, 1);
}
BENCHMARK(BM_SideBySidePreviewFirstPage)->Unit(benchmark::kMillisecond);

void BM_SideBySidePreviewPage100(benchmark::State& state)
{
    PreviewPage<editor::TADocView_SideBySide>(state, 100);
}
BENCHMARK(BM_SideBySidePreviewPage100)->Unit(benchmark::kMillisecond);

void BM_SideBySidePrintWholeToPdf(benchmark::State& state)
{
    PrintWholeToPdf<editor::TADocView_SideBySide>(state);
}
BENCHMARK(BM_SideBySidePrintWholeToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
