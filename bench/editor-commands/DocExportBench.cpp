// The text export of a 10,000-sentence document in each of the four layouts through the
// export command (the save dialog answered at once, the file written and renamed into
// place), in megabytes of the written file per second; and the filling of the
// part-of-speech popup for a selection in a 10,000-sentence document, with the engine's
// settable names asked of an engine service in this process.
#include "editor/commands/DocExportCommands.h"
#include "editor/commands/test/DocumentWithEngine.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/VariantArray.h"
#include "platform/ui/FileDialog.h"

#include <QMenu>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using editor::testing::DocumentWithEngine;

void InitializeObjectLayer()
{
    static const bool initialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    benchmark::DoNotOptimize(initialized);
}

void AddSentences(DocumentWithEngine& document, std::size_t count)
{
    std::vector<std::u16string> sources;
    std::vector<std::u16string> translations;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string text = "Sentence number " + std::to_string(i) + " is\texported now.\n";
        sources.emplace_back(text.begin(), text.end());
        translations.push_back(u"文番号の訳は書き出される。\n\n");
    }
    document.AddSentences(sources, translations);
}

void BM_ExportOf10000Sentences(benchmark::State& state)
{
    InitializeObjectLayer();
    const auto layout = static_cast<unsigned>(state.range(0));
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "export.txt";
    const ui::FileDialog::Hook previous = ui::FileDialog::SetHook([&](ui::FileDialog& dialog) {
        dialog.Choose(path, 1);
        return true;
    });
    DocumentWithEngine document(nullptr);
    AddSentences(document, 10000);
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        document.OnExportLayout(layout);
        bytes += std::filesystem::file_size(path);
    }
    ui::FileDialog::SetHook(previous);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ExportOf10000Sentences)
    ->Arg(editor::ID_EXPORT_SOURCE)
    ->Arg(editor::ID_EXPORT_TRANSLATION)
    ->Arg(editor::ID_EXPORT_SIDE_BY_SIDE)
    ->Arg(editor::ID_EXPORT_INTERLINEAR)
    ->Unit(benchmark::kMillisecond);

// An engine's part-of-speech service answering a list of twelve names.
class NamesRegistry final : public com::ComObject<NamesRegistry, IPOSSettingRegistry> {
public:
    IPOSSettingRegistry_METHODS
};

HRESULT NamesRegistry::GetSettablePOSNames(VARIANT* posNames)
{
    static const std::vector<std::u16string> names = {u"Noun",   u"Verb",        u"Adjective", u"Adverb",
                                                      u"Pronoun", u"Preposition", u"Conjunction", u"Determiner",
                                                      u"Interjection", u"Auxiliary", u"Particle", u"Numeral"};
    return com::MakeVariantArray(names, VT_BSTR, posNames);
}

HRESULT NamesRegistry::AdjustPOSes(BSTR, VARIANT*, VARIANT*, VARIANT*)
{
    return S_OK;
}

void BM_FillPOSMenuIn10000Sentences(benchmark::State& state)
{
    InitializeObjectLayer();
    const com::ComPtr<NamesRegistry> registry = NamesRegistry::Create();
    DocumentWithEngine document(static_cast<IPOSSettingRegistry*>(registry.Get()));
    AddSentences(document, 10000);
    document.database.GetSentence(5000).SetPOSSettings({{0, 8, u"Noun"}, {9, 6, u"Verb"}});
    editor::testing::ShownDocument shown(document);
    shown.view().selection = {editor::eSelectionSource, 5000, 9, 15, 1};
    QMenu menu;
    for (auto _ : state) {
        document.FillPOSMenu(menu);
        benchmark::DoNotOptimize(menu.actions().size());
    }
    state.counters["fills_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillPOSMenuIn10000Sentences)->Unit(benchmark::kMicrosecond);

} // namespace
