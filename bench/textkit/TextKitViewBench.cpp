// A view over 10 million characters of English and Japanese paragraphs at 800 x 600 pixels
// (offscreen): the time to the first screen (attaching the store, which partitions the whole
// text, and drawing), to scroll a page and draw it, and to lay out every row, with the heap
// bytes the laid-out rows take per character.
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include <QPixmap>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

namespace {

using namespace textkit;

constexpr std::size_t kLength = 10'000'000;

TextStore& LongStore()
{
    static TextStore store;
    if (store.GetLength() == 0) {
        const std::u16string paragraph =
            u"The translation editor shows both texts side by side, and markers follow every edit. "
            u"日本語の文章を英語に翻訳し、訳文を原文と並べて表示します。辞書の単語は赤く表示されます。"
            u"Rows wrap at the width of the window and the view lays out only what it shows.\n";
        std::u16string text;
        while (text.size() < kLength) {
            text += paragraph;
        }
        text.resize(kLength);
        store.Replace(0, 0, text);
    }
    return store;
}

FontSpecification DejaVu()
{
    FontSpecification font;
    font.logFont.faceName = u"DejaVu Sans";
    font.logFont.height = -14;
    return font;
}

void BM_FirstScreen(benchmark::State& state)
{
    TextStore& store = LongStore();
    for (auto _ : state) {
        WordWrappedTextInteractor view;
        view.resize(800, 600);
        view.SetDefaultFont(DejaVu());
        view.SpecifyTextStore(&store);
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_FirstScreen)->Unit(benchmark::kMillisecond);

void BM_ScrollPage(benchmark::State& state)
{
    WordWrappedTextInteractor view;
    view.resize(800, 600);
    view.SetDefaultFont(DejaVu());
    view.SpecifyTextStore(&LongStore());
    view.SetTopRowPosition(kLength / 2);
    for (auto _ : state) {
        view.ScrollByRows(static_cast<int>(view.GetRowsInWindow()));
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMillisecond);

void BM_LayOutEveryRow(benchmark::State& state)
{
    for (auto _ : state) {
        WordWrappedTextInteractor view;
        view.resize(800, 600);
        view.SetDefaultFont(DejaVu());
        view.SpecifyTextStore(&LongStore());
        const std::size_t heapBefore = mallinfo2().uordblks;
        benchmark::DoNotOptimize(view.GetHeightOfAllRows());
        state.counters["layout_bytes_per_char"] =
            static_cast<double>(mallinfo2().uordblks - heapBefore) / static_cast<double>(kLength);
    }
}
BENCHMARK(BM_LayOutEveryRow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
