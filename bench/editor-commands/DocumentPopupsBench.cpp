// The document's popups and the selection's flags on a document of 10,000 sentences shown
// in a scripted view, offscreen in a registry of its own: the bookmark popup filled with
// 500 bookmarks, and the flag counts of a selection of all 10,000 sentences.
#include "editor/document/EditorCommands.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/MdiFrame.h"

#include <QMenu>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

constexpr std::size_t kSentences = 10000;
// 10,000 / 500 = 20, so sentences 0, 20, 40 and so on up to 9,980 carry a bookmark.
constexpr std::size_t kBookmarkEvery = kSentences / 500;

// Every sentence selected; every 20th bookmarked and every 10th locked.
class ShownDocument {
public:
    // Builds the frames and the view first and the document last, then makes the child active so
    // that the document's commands find a view with a selection.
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
        view_->selection = {editor::eSelectionSource, 0, -1, -1, static_cast<std::uint32_t>(kSentences)};
        editor::TranslatorAssistantDoc& document = *document_;
        document.ClearSentences();
        for (std::size_t i = 0; i < kSentences; ++i) {
            // After ClearSentences the document still has a sentence 0, which is filled in place;
            // appending for it too would give 10,001 sentences and upset the expected counts.
            editor::SentenceInfo& sentence = i == 0 ? document.database.GetSentence(0)
                                                    : document.database.AppendSentence({u"", u"", {}, {}});
            // The blanks at both ends and the ampersand give the popup labels that are not plain
            // words.
            sentence.SetSrcText(u"  Sentence & number " + QString::number(static_cast<int>(i)).toStdU16String() + u". ");
            // Indexes divisible by 3 get no translation: 0, 3, up to 9,999, which is 3,334
            // sentences. The flag count expected below depends on this.
            sentence.SetTrgText(i % 3 == 0 ? u"" : u"訳文", {});
        }
        for (std::size_t i = 0; i < kSentences; ++i) {
            editor::SentenceInfo& sentence = document.database.GetSentence(i);
            // The assignment replaces the whole flag value, so it stands before the two setters,
            // whose marks it could otherwise wipe out.
            sentence.flags = editor::SentenceInfo::kSourceChangedAfterTranslation;
            sentence.SetBookMarked(i % kBookmarkEvery == 0);
            sentence.SetLocked(i % 10 == 0);
        }
    }
    // Detaches the view while document and view both exist, and clears the application's pointer
    // before the main frame is destroyed.
    ~ShownDocument()
    {
        document_->RemoveView(*view_);
        app_.SetMainWindow(nullptr);
    }
    editor::TranslatorAssistantDoc& document() { return *document_; }

private:
    ui::Application app_;
    ui::MdiFrame main_;
    editor::testing::ScriptedView* view_ = nullptr;
    // Declared last, so it is destroyed first, before the frames and the application. The optional
    // delays its construction until the constructor body has set the main window.
    std::optional<editor::TranslatorAssistantDoc> document_;
};

// Gives the popup its fixed part: three commands, a separator and two commands, six actions in
// all. FillDocumentMenu has to leave these in place and put the bookmarks after them.
std::unique_ptr<QMenu> BookmarkPopup()
{
    auto menu = std::make_unique<QMenu>();
    for (const unsigned id : {editor::ID_ADD_BOOKMARK, editor::ID_REMOVE_BOOKMARK, editor::ID_REMOVE_ALL_BOOKMARKS})
        menu->addAction(ui::MakeCommandAction(id, {}, menu.get()));
    menu->addSeparator();
    for (const unsigned id : {editor::ID_NEXT_BOOKMARK, editor::ID_PREVIOUS_BOOKMARK})
        menu->addAction(ui::MakeCommandAction(id, {}, menu.get()));
    return menu;
}

void BM_BookmarkPopupOf10000SentencesWith500Bookmarks(benchmark::State& state)
{
    const TemporaryRegistry registry;
    ShownDocument shown;
    const std::unique_ptr<QMenu> popup = BookmarkPopup();
    for (auto _ : state)
        shown.document().FillDocumentMenu(*popup);
    // Six fixed actions, one more separator and 20 of the 500 bookmarks make 27. Since one popup
    // serves all iterations, the sum holds only if a refill removes the entries of the fill
    // before.
    if (popup->actions().size() != 6 + 1 + 20 || !popup->actions().back()->isChecked())
        state.SkipWithError("the popup does not list the 20 first bookmarks");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BookmarkPopupOf10000SentencesWith500Bookmarks)->Unit(benchmark::kMicrosecond);

void BM_FlagCountsOf10000SelectedSentences(benchmark::State& state)
{
    const TemporaryRegistry registry;
    ShownDocument shown;
    editor::SelectionFlagCounts counts;
    for (auto _ : state) {
        counts = shown.document().CountSelectionFlags();
        benchmark::DoNotOptimize(counts);
    }
    // With 10,000 sentences, 1,000 are locked and 500 bookmarked. All carry the source-changed
    // flag, but the 3,334 without a translation must not count: 10,000 - 10,002 / 3 = 6,666 in
    // integer division.
    if (counts.total != kSentences || counts.locked != kSentences / 10 || counts.bookmarked != 500 ||
        counts.sourceChanged != kSentences - (kSentences + 2) / 3)
        state.SkipWithError("the counts are wrong");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSentences));
}
BENCHMARK(BM_FlagCountsOf10000SelectedSentences)->Unit(benchmark::kMicrosecond);

} // namespace
