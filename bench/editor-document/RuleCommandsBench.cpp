// The document's rule commands and the sentence properties window, offscreen in a registry
// and user-data folder of their own: Post Edit over 10,000 selected sentences with a rule
// file of 100 rules, and the window's Update with the counts of 10,000 selected sentences.
#include "common/services/UserDataFolder.h"
#include "editor/document/EditorCommands.h"
#include "editor/document/SentencePropertiesWindow.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr std::size_t kSentences = 10000;
constexpr int kRules = 100;

// A string value, its key made when missing; false when it cannot be written.
bool WriteString(HKEY root, const char16_t* name, const std::u16string& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyW(root, client::kProductInfoKey, &key) != ERROR_SUCCESS)
        return false;
    const bool written = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                        static_cast<DWORD>((value.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
    RegCloseKey(key);
    return written;
}

// The rule file as the rule editors write it: UTF-16 little-endian after its mark, one line
// per rule replacing a word of the translation.
void WritePostEditRules(const std::filesystem::path& path)
{
    std::u16string text;
    for (int rule = 1; rule <= kRules; ++rule) {
        const std::u16string number = std::u16string(u"") + QString::number(rule).toStdU16String();
        text += number + u"\t1\t\t1\t0\tword" + number + u"\t1\t0\t0\tterm" + number + u"\t4\t\r\n";
    }
    std::string bytes("\xFF\xFE");
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// A document of 10,000 sentences, each translation holding one word that a rule rewrites,
// all of them selected in a scripted view of the active child frame.
class SelectedDocument {
public:
    SelectedDocument()
    {
        app_.SetMainWindow(&main_);
        auto* child = new ui::MdiChildFrame();
        main_.AddChild(*child);
        view_ = new editor::testing::ScriptedView(child);
        document_.emplace();
        document_->AddView(*view_);
        child->SetActiveView(view_);
        main_.MDIActivate(*child);
        view_->selection = {editor::eSelectionTranslation, 0, -1, -1, static_cast<std::uint32_t>(kSentences)};
    }
    ~SelectedDocument()
    {
        document_->RemoveView(*view_);
        app_.SetMainWindow(nullptr);
    }
    void Fill()
    {
        editor::TranslatorAssistantDoc& document = *document_;
        document.ClearSentences();
        for (std::size_t i = 0; i < kSentences; ++i) {
            const std::u16string word = u"word" + QString::number(static_cast<int>(i % kRules) + 1).toStdU16String();
            editor::SentenceInfo& sentence =
                i == 0 ? document.database.GetSentence(0) : document.database.AppendSentence({u"source", u"", {}, {}});
            sentence.SetSrcText(u"source");
            sentence.SetTrgText(u"a " + word + u" here", {});
            sentence.SetLocked(i % 10 == 0);
        }
    }
    editor::TranslatorAssistantDoc& document() { return *document_; }

private:
    ui::Application app_;
    ui::MdiFrame main_;
    editor::testing::ScriptedView* view_ = nullptr;
    std::optional<editor::TranslatorAssistantDoc> document_;
};

void BM_PostEditOf10000SelectedSentences(benchmark::State& state)
{
    const TemporaryRegistry registry;
    const TempFolder data;
    if (!WriteString(HKEY_LOCAL_MACHINE, client::kUserPathRootValue, u"Product") ||
        !WriteString(HKEY_CURRENT_USER, client::kUserPathRootValue, data.Path().u16string())) {
        state.SkipWithError("the user-data folder cannot be named");
        return;
    }
    const std::filesystem::path folder = data.Path() / "Product" / "EJTranslation" / "POST";
    std::filesystem::create_directories(folder);
    WritePostEditRules(folder / "bench.pstej");
    SelectedDocument shown;
    shown.document().postEditFiles = {u"bench.pstej"};
    for (auto _ : state) {
        state.PauseTiming();
        shown.Fill();
        state.ResumeTiming();
        shown.document().OnPostEdit();
    }
    if (shown.document().database.GetSentence(1).GetTrgText() != u"a term2 here")
        state.SkipWithError("the rules did not rewrite the translations");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSentences));
}
BENCHMARK(BM_PostEditOf10000SelectedSentences)->Unit(benchmark::kMillisecond);

void BM_SentencePropertiesUpdateOf10000SelectedSentences(benchmark::State& state)
{
    const TemporaryRegistry registry;
    SelectedDocument shown;
    shown.Fill();
    editor::SentencePropertiesWindow& window = editor::SentencePropertiesWindow::Get();
    window.Show(shown.document().CountSelectionFlags());
    for (auto _ : state)
        window.Update(shown.document().CountSelectionFlags());
    if (window.KeptRecord().locked != kSentences / 10)
        state.SkipWithError("the window counts the wrong sentences");
    editor::SentencePropertiesWindow::Destroy();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSentences));
}
BENCHMARK(BM_SentencePropertiesUpdateOf10000SelectedSentences)->Unit(benchmark::kMicrosecond);

} // namespace
