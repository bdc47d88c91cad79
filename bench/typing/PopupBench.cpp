// The pop-up's own work without an engine: fitting the typing area to a text of the longest
// length it translates, and opening the list of a word's alternatives (filled, measured and
// placed, with the current word preselected).
#include "typing/AltWordDialog.h"
#include "typing/MainWindowEditView.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

class NoOwner : public typing::EditViewOwner {
public:
    bool InCommitMode() const override { return false; }
    const typing::TranslationRecords& Records() const override { return records; }
    void ShowAlternatives(QPoint) override {}
    void OnEscape() override {}
    void OnTextChanged() override {}
    void PostSizeToText() override {}
    void ShowEditMenu(QPoint) override {}

    typing::TranslationRecords records;
};

// 1,024 characters of words, as a long typed paragraph.
std::u16string LongText()
{
    const std::u16string words[] = {u"The ", u"translation ", u"appears ", u"where ", u"you ", u"type. "};
    std::u16string text;
    for (std::size_t i = 0; text.size() < 1024; ++i)
        text += words[i % 6];
    return text.substr(0, 1024);
}

void SizeToA1024CharacterText(benchmark::State& state)
{
    NoOwner owner;
    typing::MainWindowEditView view(&owner);
    view.resize(400, 200);
    view.show();
    view.SetTextQuietly(LongText());
    for (auto _ : state) {
        const typing::Size wanted = view.MeasureFittedSize();
        benchmark::DoNotOptimize(wanted);
    }
}
BENCHMARK(SizeToA1024CharacterText)->Unit(benchmark::kMillisecond);

void OpenTheListOfAlternatives(benchmark::State& state)
{
    std::vector<std::u16string> alternatives;
    for (int i = 0; i < 12; ++i)
        alternatives.push_back(u"訳語の候補 " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    for (auto _ : state) {
        typing::AltWordDialog dialog(nullptr, alternatives, alternatives[5], u"Japanese", 100, 100);
        dialog.OnInitDialog();
        benchmark::DoNotOptimize(dialog.List().GetCurSel());
    }
}
BENCHMARK(OpenTheListOfAlternatives)->Unit(benchmark::kMillisecond);

} // namespace
