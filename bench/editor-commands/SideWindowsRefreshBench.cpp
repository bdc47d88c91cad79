// One pass of the document's side-window refresh with the editor's own side windows shown
// (sentence properties, word properties, the undefined-word find dialog and the scanner
// window listing 1,000 words), offscreen in a registry of its own: a caret change noted, the
// new scan results noted, then the refresh that serves every window.
#include "editor/commands/UndefinedWordsWindows.h"
#include "editor/commands/WordPropertiesWindow.h"
#include "editor/document/SentencePropertiesWindow.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr std::size_t kSentences = 1000;

// The document shown in the active child frame, each sentence holding one undefined word.
class ShownDocument {
public:
    ShownDocument()
    {
        app_.SetMainWindow(&main_);
        auto* child = new ui::MdiChildFrame();
        main_.AddChild(*child);
        view_ = new editor::testing::ScriptedView(child);
        document_.emplace();
        document_->AddView(*view_);
        child->SetActiveView(view_);
        main_.MDIActivate(*child);
        view_->selection = {editor::eSelectionSource, 0, 3, 3, 1};
        editor::TranslatorAssistantDoc& document = *document_;
        document.ClearSentences();
        for (std::size_t i = 0; i < kSentences; ++i) {
            editor::SentenceInfo& sentence = i == 0 ? document.database.GetSentence(0)
                                                    : document.database.AppendSentence({u"", u"", {}, {}});
            sentence.SetSrcText(u"We recieve number " + QString::number(static_cast<int>(i)).toStdU16String() + u". ");
            sentence.SetTrgText(u"訳文。", {});
            sentence.flags = 0;
        }
        MarkWords();
    }
    ~ShownDocument()
    {
        editor::DestroyUndefinedWordsWindows();
        editor::DestroyWordPropertiesWindow();
        editor::SentencePropertiesWindow::Destroy();
        document_->RemoveView(*view_);
        app_.SetMainWindow(nullptr);
    }
    void MarkWords()
    {
        for (std::size_t i = 0; i < kSentences; ++i)
            document_->database.GetSentence(i).SetUndefWordInfo({{3, 7}});
    }
    editor::TranslatorAssistantDoc& document() { return *document_; }

private:
    ui::Application app_;
    ui::MdiFrame main_;
    editor::testing::ScriptedView* view_ = nullptr;
    std::optional<editor::TranslatorAssistantDoc> document_;
};

void BM_RefreshSideWindowsWithEveryEditorSideWindowShown(benchmark::State& state)
{
    const TemporaryRegistry registry;
    ShownDocument shown;
    editor::TranslatorAssistantDoc& document = shown.document();
    editor::UseUndefinedWordsWindows();
    editor::SentencePropertiesWindow::Get().Show(document.CountSelectionFlags());
    editor::WordPropertiesWindow::Get().Show();
    editor::ShowUndefinedWordsDialog(document, 3, 10);
    editor::AttachAllUndefinedWordsDialog(&document);
    editor::ShowAllUndefinedWordsDialog();
    for (auto _ : state) {
        state.PauseTiming();
        shown.MarkWords();
        document.contentChanged = true;
        document.changedSinceScan = true;
        document.undefinedWordsChanged = true;
        state.ResumeTiming();
        document.RefreshSideWindows();
    }
    if (!editor::IsAllUndefinedWordsDialogVisible() || document.contentChanged)
        state.SkipWithError("the side windows were not all refreshed");
}
BENCHMARK(BM_RefreshSideWindowsWithEveryEditorSideWindowShown)->Unit(benchmark::kMillisecond);

} // namespace
