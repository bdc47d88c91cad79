// The text kit's core on long documents: a keystroke (a character typed and backspaced)
// into stores of 1 and 10 million characters holding 50,000 sentence markers and 200,000
// annotation markers, with the heap bytes each marker costs; the undo of a 1,000-keystroke
// typing run; and Find over 10 million characters of mixed English and Japanese.
#include "platform/textkit/core/Find.h"
#include "platform/textkit/core/Marker.h"
#include "platform/textkit/core/MarkerOwner.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace textkit;

constexpr std::size_t kSentenceMarkers = 50'000;
constexpr std::size_t kAnnotationMarkers = 200'000;

// Sentences of English and Japanese ending with the NUL terminators the documents use.
std::u16string MixedText(std::size_t length)
{
    const std::u16string sentences[] = {
        u"The translation editor keeps both texts in step. ",
        u"日本語の文章を英語に翻訳します。",
        u"Markers follow every edit of the text, and undo says what it undoes. ",
        u"辞書の単語は文の中で赤く表示されます。",
    };
    std::u16string text;
    text.reserve(length);
    for (std::size_t i = 0; text.size() < length; ++i) {
        text += sentences[i % 4];
        text += u'\0';
    }
    text.resize(length);
    return text;
}

class Owner : public MarkerOwner {
public:
    explicit Owner(TextStore& store) : store_(store) {}
    TextStore& GetTextStore() const override { return store_; }

private:
    TextStore& store_;
};

// A store with sentence markers tiling the text and short annotation markers spread over it.
struct Document {
    explicit Document(std::size_t length)
    {
        store.Replace(0, 0, MixedText(length));
        const std::size_t sentence = length / kSentenceMarkers;
        for (std::size_t i = 0; i < kSentenceMarkers; ++i) {
            markers.push_back(std::make_unique<Marker>());
            const std::size_t end = i + 1 == kSentenceMarkers ? length + 1 : (i + 1) * sentence;
            store.AddMarker(markers.back().get(), i * sentence, end - i * sentence, &owner);
        }
        const std::size_t spacing = length / kAnnotationMarkers;
        for (std::size_t i = 0; i < kAnnotationMarkers; ++i) {
            markers.push_back(std::make_unique<Marker>());
            store.AddMarker(markers.back().get(), i * spacing, 3, &owner);
        }
    }

    TextStore store;
    Owner owner{store};
    std::vector<std::unique_ptr<Marker>> markers;
};

void BM_Keystroke(benchmark::State& state)
{
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::size_t heapBefore = mallinfo2().uordblks;
    const std::unique_ptr<Document> document = std::make_unique<Document>(length);
    const std::size_t markerBytes = mallinfo2().uordblks - heapBefore - length * sizeof(char16_t);
    const std::size_t at = length / 2;
    for (auto _ : state) {
        document->store.Replace(at, at, u"x");
        document->store.Replace(at, at + 1, u"");
    }
    state.counters["bytes_per_marker"] =
        static_cast<double>(markerBytes) / static_cast<double>(kSentenceMarkers + kAnnotationMarkers);
}
BENCHMARK(BM_Keystroke)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

void BM_UndoTypingRun(benchmark::State& state)
{
    TextStore store;
    store.Replace(0, 0, MixedText(100'000));
    MultiLevelUndoCommandHandler undo(store, 100, 2000);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < 1000; ++i) {
            undo.DoTyping(50'000 + i, 50'000 + i, u"k");
        }
        state.ResumeTiming();
        undo.DoUndo();
    }
}
BENCHMARK(BM_UndoTypingRun)->Unit(benchmark::kMicrosecond);

void BM_Find(benchmark::State& state)
{
    TextStore store;
    store.Replace(0, 0, MixedText(10'000'000));
    const bool exactCase = state.range(0) != 0;
    for (auto _ : state) {
        // Not in the text: the search runs to the end and wraps over the whole of it.
        benchmark::DoNotOptimize(Find(store, u"missing word", 5'000'000, true, false, exactCase));
    }
}
BENCHMARK(BM_Find)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
