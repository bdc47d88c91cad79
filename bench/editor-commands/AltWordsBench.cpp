// The alternative-word commands over a document of 10,000 sentences, with the scripted engine
// of alternative words served in this process: filling the "Alternate Words" popup for the
// word at the caret (20 alternatives, repeats dropped), and a Replace All of an alternative
// over every sentence (each holds the word once, beside two other words).
#include "editor/commands/AltWordFindReplaceDialog.h"
#include "editor/commands/test/AltWordEngineFake.h"
#include "editor/document/AlternateWordEntries.h"
#include "editor/document/test/ScriptedView.h"

#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <QMenu>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using client::DictSourceEntry;
using editor::testing::AltWordDocument;

constexpr std::size_t kSentences = 10000;

std::u16string Wide(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The document in the active child frame of a main frame, its sentences "Sentence N has a dog
// today." translated "文N に犬がいる。" with entries for "Sentence", "dog" and "today".
class AltWordBench {
public:
    AltWordBench()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        app_.SetMainWindow(&main_);
        main_.show();
        auto* child = new ui::MdiChildFrame();
        main_.AddChild(*child);
        child->show();
        view_ = new editor::testing::ScriptedView(child);
        document_.AddView(*view_);
        main_.MDIActivate(*child);
        document_.preferences->values = {{u"Dictionary_0", u"main.sys"}, {u"Dictionary_1", u"mine.user"}};
        document_.dictionaryTable.Add("mine.user", 7);
        Fill();
        editor::testing::ScriptedAnswer& answer = document_.engine->Answer(u"dog", u"犬");
        // Fifteen distinct alternatives, every fifth disabled, then five that repeat the first ones.
        for (int i = 0; i < 20; ++i) {
            const int distinct = i % 15;
            const std::u16string text = u"犬" + Wide(std::to_string(distinct));
            answer.alternatives.push_back(editor::testing::Alternative(u"dog", text, i % 2, text, distinct % 5 != 4));
        }
    }
    ~AltWordBench()
    {
        document_.RemoveView(*view_);
        app_.SetMainWindow(nullptr);
    }

    // Every sentence with its first translation and entries.
    void Fill()
    {
        document_.ClearSentences();
        for (std::size_t i = 0; i < kSentences; ++i) {
            const std::u16string number = Wide(std::to_string(i));
            const std::u16string source = u"Sentence " + number + u" has a dog today.";
            const std::u16string translation = u"文" + number + u"に犬がいる。";
            const auto dog = static_cast<std::uint32_t>(source.find(u"dog"));
            const auto today = static_cast<std::uint32_t>(source.find(u"today"));
            const auto inu = static_cast<std::uint32_t>(translation.find(u"犬"));
            const std::vector<DictSourceEntry> entries = {
                DictSourceEntry({0, 8}, {0, 1}, 7, 1, 11, 2), DictSourceEntry({dog, 3}, {inu, 1}, 7, 1, 11, 2),
                DictSourceEntry({today, 5}, {inu + 2, 2}, 99999, 1, 12, 3)};
            if (i == 0) {
                document_.database.GetSentence(0).SetSrcText(source);
                document_.database.GetSentence(0).SetTrgText(translation, entries);
            } else {
                document_.database.AppendSentence({source, translation, entries, {}});
            }
            document_.database.GetSentence(i).flags = 0;
        }
    }

    AltWordDocument& Document() { return document_; }
    editor::testing::ScriptedView& View() { return *view_; }

private:
    TestRegistry registry_;
    ui::Application app_;
    ui::MdiFrame main_;
    AltWordDocument document_;
    editor::testing::ScriptedView* view_ = nullptr;
};

AltWordBench& Bench()
{
    static AltWordBench bench;
    return bench;
}

void BM_FillAlternateWordsPopup(benchmark::State& state)
{
    AltWordBench& bench = Bench();
    const std::u16string source = bench.Document().database.GetSentence(kSentences / 2).GetSrcText();
    const auto dog = static_cast<std::int32_t>(source.find(u"dog"));
    bench.View().selection = {editor::eSelectionSource, kSentences / 2, dog + 1, dog + 1, 1};
    QMenu popup;
    for (auto _ : state) {
        bench.Document().FillAlternateWordsMenu(popup);
        benchmark::DoNotOptimize(popup.actions().size());
    }
    if (popup.actions().size() != 15)
        state.SkipWithError("the popup does not list the fifteen distinct alternatives");
    state.counters["items"] = static_cast<double>(popup.actions().size());
}
BENCHMARK(BM_FillAlternateWordsPopup)->Unit(benchmark::kMicrosecond);

void BM_ReplaceAllOver10000Sentences(benchmark::State& state)
{
    AltWordBench& bench = Bench();
    AltWordDocument& document = bench.Document();
    bench.View().selection = {editor::eSelectionSource, 0, 0, 0, 1};
    const editor::SentenceInfo& first = document.database.GetSentence(0);
    const client::AlternateWordEntry word = editor::MakeAlternateWordEntry(first.GetDictSourceInfo()[1], first);
    editor::testing::ScriptedAnswer& answer = *document.engine->answers.at(u"dog");
    for (auto _ : state) {
        state.PauseTiming();
        bench.Fill();
        answer.calls.clear();
        editor::AltWordFindReplaceDialog dialog(document, &bench.View(),
                                                client::IAlternateWordsInfoHelper(static_cast<IAlternateWordsInfo3*>(&answer)),
                                                word, 3, u"犬3");
        dialog.Create();
        state.ResumeTiming();
        dialog.OnReplaceAll();
    }
    if (document.database.GetSentence(kSentences - 1).GetTrgText().find(u"犬3") == std::u16string::npos)
        state.SkipWithError("the last sentence was not replaced");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSentences));
}
BENCHMARK(BM_ReplaceAllOver10000Sentences)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
