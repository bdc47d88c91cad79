// One paragraph of 50,000 characters on a single line (no line end) in an 800 x 600 view
// (offscreen): pasting it and drawing the first screen, a keystroke in it, scrolling it by a
// row, and copying and clearing all of it, each with the repaint that follows.
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace textkit;

constexpr std::size_t kLength = 50'000;

// Made-up sentences, varied so that the rows do not repeat.
std::u16string LongLine()
{
    static const char16_t* const subjects[] = {u"The old ferry", u"A quiet student", u"Our neighbour's cat",
                                               u"The morning train", u"My younger brother"};
    static const char16_t* const actions[] = {u"waited patiently for", u"walked slowly towards",
                                              u"carefully painted", u"forgot all about"};
    static const char16_t* const things[] = {u"the red bridge", u"a small wooden boat", u"the library garden",
                                             u"an empty blue bottle", u"the letters from home", u"the harbour lights"};
    std::u16string text;
    for (std::size_t i = 0; text.size() < kLength; ++i) {
        text += subjects[i % 5];
        text += u' ';
        text += actions[i % 4];
        text += u' ';
        text += things[i % 6];
        text += u" before the evening rain. ";
    }
    text.resize(kLength);
    return text;
}

FontSpecification DejaVu()
{
    FontSpecification font;
    font.logFont.faceName = u"DejaVu Sans";
    font.logFont.height = -14;
    return font;
}

// A shown, focused view over a store with an undo history, as a program's pane is.
struct Pane {
    TextStore store;
    MultiLevelUndoCommandHandler undo{store, 10, 100};
    WordWrappedTextInteractor view;

    Pane()
    {
        view.resize(800, 600);
        view.SetDefaultFont(DejaVu());
        view.SpecifyTextStore(&store);
        view.SetCommandHandler(&undo);
        view.show();
        view.setFocus();
    }
    void Draw() { benchmark::DoNotOptimize(view.grab()); }
    void Key(int key, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&view, &press);
    }
};

void BM_PasteLongParagraph(benchmark::State& state)
{
    QApplication::clipboard()->setText(QString::fromStdU16String(LongLine()));
    for (auto _ : state) {
        state.PauseTiming();
        Pane pane;
        pane.Draw();
        state.ResumeTiming();
        pane.view.Paste();
        pane.Draw();
    }
}
BENCHMARK(BM_PasteLongParagraph)->Unit(benchmark::kMillisecond);

// A character typed in the middle of the paragraph, then taken away again.
void BM_KeystrokeInLongParagraph(benchmark::State& state)
{
    Pane pane;
    pane.view.SetText(LongLine());
    pane.view.SetSelection(kLength / 2, kLength / 2);
    pane.view.ScrollToSelection();
    pane.Draw();
    for (auto _ : state) {
        pane.Key(Qt::Key_X, QStringLiteral("x"));
        pane.Draw();
        pane.Key(Qt::Key_Backspace);
        pane.Draw();
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_KeystrokeInLongParagraph)->Unit(benchmark::kMillisecond);

// One row down (a frame of scrolling), back to the top when the paragraph's end is reached.
void BM_ScrollLongParagraph(benchmark::State& state)
{
    Pane pane;
    pane.view.SetText(LongLine());
    pane.Draw();
    for (auto _ : state) {
        const std::size_t top = pane.view.GetTopRowPosition();
        pane.view.ScrollByRows(1);
        if (pane.view.GetTopRowPosition() == top) {
            pane.view.SetTopRowPosition(0);
        }
        pane.Draw();
    }
}
BENCHMARK(BM_ScrollLongParagraph)->Unit(benchmark::kMillisecond);

void BM_CopyLongParagraph(benchmark::State& state)
{
    Pane pane;
    pane.view.SetText(LongLine());
    pane.view.SetSelection(0, kLength);
    pane.Draw();
    for (auto _ : state) {
        pane.view.Copy();
        pane.Draw();
    }
}
BENCHMARK(BM_CopyLongParagraph)->Unit(benchmark::kMillisecond);

void BM_ClearLongParagraph(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Pane pane;
        pane.view.SetText(LongLine());
        pane.view.SetSelection(0, kLength);
        pane.Draw();
        state.ResumeTiming();
        pane.view.Clear();
        pane.Draw();
    }
}
BENCHMARK(BM_ClearLongParagraph)->Unit(benchmark::kMillisecond);

} // namespace
