// The document's selection: taken from the view of the active child frame each time a
// command asks, never kept by the document, and what the sentence's dictionary sources
// say of the word at it.
#include "editor/commands/DictSourceSearch.h"
#include "editor/commands/UndefinedWordsWindows.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "client/engine/FinePOSQueries.h"
#include "common/services/StringConversion.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <algorithm>

namespace editor {

namespace {

// The range getters return a start and a length, not an end; this pair says that there is no
// range.
constexpr std::pair<std::int32_t, std::int32_t> kNoRange{-1, -1};

// The characters start..end of the text, clamped to it.
std::u16string Cut(const std::u16string& text, std::int32_t start, std::int32_t end)
{
    // Negative positions count as 0, and the end is held between the start and the text's size, so
    // the length cannot wrap around. For "abcdef", 2 to 4 gives "cd", -1 to 3 gives "abc", and 4
    // to 2 gives an empty text.
    const std::size_t from = std::min<std::size_t>(std::max(start, 0), text.size());
    const std::size_t to = std::clamp<std::size_t>(std::max(end, 0), from, text.size());
    return text.substr(from, to - from);
}

// The dictionary form of the translation over the entry's one target range.
std::u16string BaseFormOf(IUnknown* engine, const SentenceInfo& sentence, const client::DictSourceEntry& entry)
{
    // Takes the first target range without looking, so the entry must have one; both callers check
    // for exactly one before they come here.
    return client::QueryJapaneseBaseForm(engine, SentenceTextOver(sentence, entry.TargetRanges().front(), false),
                                         static_cast<int>(entry.GetTrgPOS()), static_cast<int>(entry.GetDictWordLen()));
}

} // namespace

// Finds this document's view in the active child frame. The result is null without an application,
// an MDI main window or an active child, and also when the active child shows another document,
// since only this document's own views are searched. Callers have to expect null.
TranslatorAssistantViewBase* TranslatorAssistantDoc::GetActiveView() const
{
    ui::Application* app = ui::Application::Instance();
    auto* mainFrame = app != nullptr ? dynamic_cast<ui::MdiFrame*>(app->MainWindow()) : nullptr;
    ui::MdiChildFrame* child = mainFrame != nullptr ? mainFrame->MDIGetActive() : nullptr;
    if (child == nullptr)
        return nullptr;
    for (ui::ViewBase* view : Views()) {
        auto* host = dynamic_cast<TranslatorAssistantViewBase*>(view);
        if (host != nullptr && host->GetParentFrame() == child)
            return host;
    }
    return nullptr;
}

SentenceSelection TranslatorAssistantDoc::GetCurrentSelection() const
{
    const TranslatorAssistantViewBase* view = GetActiveView();
    return view != nullptr ? view->GetSelection() : SentenceSelection{};
}

std::u16string TranslatorAssistantDoc::GetSelectedText(std::int32_t side, bool wordAtCaret) const
{
    const TranslatorAssistantViewBase* view = GetActiveView();
    return view != nullptr ? view->GetSelectedText(side, wordAtCaret) : std::u16string();
}

// Classifies what is selected. A dictionary entry near the selection's start outranks plain text,
// and the word at the caret is tried only when nothing is marked. For a bad selection the output
// string is left as it was.
SelectedWordKind TranslatorAssistantDoc::FindSelectedWord(std::u16string* selectedText)
{
    const SentenceSelection selection = GetCurrentSelection();
    const SentenceInfo* sentence = WordSelectionSentence(database, selection);
    if (sentence == nullptr)
        return eSelectedWordBadSelection;
    const bool source = selection.side == eSelectionSource;
    std::u16string text = Cut(source ? sentence->GetSrcText() : sentence->GetTrgText(), selection.start, selection.end);
    // Stored before the caret word is tried, so the caller gets only what is really marked: the
    // text can be empty although the result is eSelectedWordPlainText. GetSourceWordInfo fetches
    // the caret word itself for that case.
    if (selectedText != nullptr)
        *selectedText = text;
    const DictSourceEntries entries = sentence->GetDictSourceInfo();
    if (FindDictSourceEntryNear(entries, selection.start, source) != entries.end())
        return eSelectedWordFromDictionary;
    if (text.empty())
        text = GetSelectedText(selection.side, true);
    return text.empty() ? eSelectedWordNone : eSelectedWordPlainText;
}

SelectedWordKind TranslatorAssistantDoc::GetSourceWordInfo(const SelectedWordInfo& info)
{
    std::u16string selectedText;
    const SelectedWordKind kind = FindSelectedWord(&selectedText);
    // Without a place for the word only the kind is returned, and the other outputs are not filled
    // even if they were asked for.
    if (info.word == nullptr)
        return kind;
    const SentenceSelection selection = GetCurrentSelection();
    if (kind == eSelectedWordPlainText) {
        *info.word = !selectedText.empty() ? selectedText : GetSelectedText(selection.side, true);
        return kind;
    }
    const SentenceInfo* sentence = WordSelectionSentence(database, selection);
    if (kind != eSelectedWordFromDictionary || sentence == nullptr)
        return kind;
    const DictSourceEntries entries = sentence->GetDictSourceInfo();
    const auto found = FindDictSourceEntryNear(entries, selection.start, selection.side == eSelectionSource);
    if (found == entries.end())
        return kind;
    const client::DictSourceEntry& entry = *found;
    // An entry made of several separate source pieces has no single word to show; word and
    // translation then stay untouched, while the names below are still filled in.
    if (entry.SourceRanges().size() == 1) {
        // A marked text whose length differs from the entry's is taken as meant: with an entry of
        // 4 characters and 7 marked, the 7 are returned. With nothing marked, or equal lengths,
        // the text over the entry's range is used.
        const client::TextRange& range = entry.SourceRanges().front();
        *info.word = !selectedText.empty() && selectedText.size() != range.length ? selectedText
                                                                                  : SentenceTextOver(*sentence, range, true);
        if (info.translation != nullptr && entry.TargetRanges().size() == 1)
            *info.translation = BaseFormOf(GetEngine().Get(), *sentence, entry);
    }
    FillEntryNames(entry, info);
    return kind;
}

// On the source side this passes on the kind found by GetSourceWordInfo. On the target side it
// goes from the translation back to the source word, returning 0 without a sentence and 1 once an
// entry is found or no output was requested.
std::int32_t TranslatorAssistantDoc::GetSelectedWordInfo(const SelectedWordInfo& info)
{
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side == eSelectionSource)
        return GetSourceWordInfo(info);
    const SentenceInfo* sentence = WordSelectionSentence(database, selection);
    if (sentence == nullptr)
        return 0;
    if (info.word == nullptr && info.translation == nullptr && info.dictionaryName == nullptr &&
        info.posName == nullptr)
        return 1;
    const DictSourceEntries entries = sentence->GetDictSourceInfo();
    // A bare caret accepts an entry near it, while a marked range is looked up at its start.
    auto found = selection.start == selection.end ? FindDictSourceEntryNear(entries, selection.start, false)
                                                  : FindDictSourceEntryAt(entries, selection.start, false);
    // Without an entry only the word is passed on, so translation and names keep what the caller
    // had in them.
    if (found == entries.end())
        return GetSourceWordInfo({.word = info.word});
    const client::DictSourceEntry& entry = *found;
    if (info.word != nullptr && entry.SourceRanges().size() == 1)
        *info.word = SentenceTextOver(*sentence, entry.SourceRanges().front(), true);
    if (info.translation != nullptr && entry.TargetRanges().size() == 1)
        *info.translation = BaseFormOf(GetEngine().Get(), *sentence, entry);
    FillEntryNames(entry, info);
    return 1;
}

void TranslatorAssistantDoc::FillEntryNames(const client::DictSourceEntry& entry, const SelectedWordInfo& info)
{
    // One engine query yields both names, and it is made only if at least one of them is wanted.
    if (info.posName != nullptr || info.subPOSName != nullptr) {
        std::u16string subPOSName;
        const std::u16string posName = client::GetFinePOSName(GetEngine().Get(), entry.GetSrcPOS(), subPOSName);
        if (info.posName != nullptr)
            *info.posName = posName;
        if (info.subPOSName != nullptr)
            *info.subPOSName = subPOSName;
    }
    std::string name;
    // A dictionary id that the table does not know leaves the caller's name unchanged.
    if (info.dictionaryName != nullptr && dictionaryTable.FindName(static_cast<std::int32_t>(entry.GetDictID()), &name))
        *info.dictionaryName = client::NarrowToWideString(name);
}

// The argument picks the side whose range is returned, independently of the side the selection is
// on, so a word marked in the source can be located in the translation.
std::pair<std::int32_t, std::int32_t> TranslatorAssistantDoc::GetSelectedWordRange(bool sourceSide) const
{
    const SentenceSelection selection = GetCurrentSelection();
    const SentenceInfo* sentence = WordSelectionSentence(database, selection);
    if (sentence == nullptr)
        return kNoRange;
    const DictSourceEntries entries = sentence->GetDictSourceInfo();
    const auto found = FindDictSourceEntryNear(entries, selection.start, selection.side == eSelectionSource);
    if (found == entries.end())
        return kNoRange;
    const std::vector<client::TextRange>& ranges = sourceSide ? found->SourceRanges() : found->TargetRanges();
    if (ranges.empty())
        return kNoRange;
    // Entry ranges count from the start of their sentence, so the sentence's own start is added.
    // For a sentence from 100 to 120, a range at 5 with length 4 gives 105 and 4; were the
    // sentence to end at 108, the end at 109 would lie outside and no range is returned.
    const std::size_t start = ranges.front().start + (sourceSide ? sentence->GetSrcStart() : sentence->GetTrgStart());
    const std::size_t end = sourceSide ? sentence->GetSrcEnd() : sentence->GetTrgEnd();
    if (start + ranges.front().length > end)
        return kNoRange;
    return {static_cast<std::int32_t>(start), static_cast<std::int32_t>(ranges.front().length)};
}

std::pair<std::int32_t, std::int32_t> TranslatorAssistantDoc::GetSelectedSentencesRange(bool sourceSide) const
{
    const SentenceSelection selection = GetCurrentSelection();
    const std::size_t count = database.GetSentenceCount();
    // This also rejects an empty database, so the count - 1 below cannot wrap around.
    if (selection.side == eSelectionNone || selection.sentenceIndex >= count)
        return kNoRange;
    // A sentence count of 0 is treated as 1, and the last index is capped at the final sentence:
    // index 3 with count 2 ends at 4, or at 3 if there are only four sentences. Widening first
    // keeps the sum from wrapping.
    const std::size_t lastIndex =
        std::min<std::size_t>(std::size_t{selection.sentenceIndex} + std::max(selection.sentenceCount, 1u) - 1, count - 1);
    const SentenceInfo& first = database.GetSentence(selection.sentenceIndex);
    const SentenceInfo& last = database.GetSentence(lastIndex);
    const std::size_t start = sourceSide ? first.GetSrcStart() : first.GetTrgStart();
    const std::size_t end = sourceSide ? last.GetSrcEnd() : last.GetTrgEnd();
    return {static_cast<std::int32_t>(start), static_cast<std::int32_t>(end - start)};
}

void TranslatorAssistantDoc::InvalidateActiveView() const
{
    if (TranslatorAssistantViewBase* view = GetActiveView())
        view->update();
}

// Forgets the stored selections and lets each view work out its highlights again. It also marks
// the content as changed, so callers that only refresh the display set that flag too.
void TranslatorAssistantDoc::ResetSelectionInfo()
{
    currentSelection = {};
    altChooserSelection = {};
    fuzzyEditorSelection = {};
    contentChanged = true;
    for (ui::ViewBase* view : Views()) {
        if (auto* host = dynamic_cast<TranslatorAssistantViewBase*>(view))
            host->UpdateCorrespondenceHighlights();
    }
}

void TranslatorAssistantDoc::RefreshAllViews()
{
    // An installed hook takes over completely: RefreshOwnViews is then not called from here.
    if (const auto& hook = GetDocumentHooks().refreshAllViews) {
        hook(*this);
        return;
    }
    RefreshOwnViews();
}

void TranslatorAssistantDoc::RefreshOwnViews()
{
    GetEngine();
    // The companion windows are shared, so a document that is not the active one must not pull
    // them over to itself.
    if (GetActiveTranslatorAssistantDoc() == this)
        SyncCompanionWindows(true);
    RefillAllUndefinedWordsDialog();
    ReadShowSentenceBeingTranslated();
    for (ui::ViewBase* view : Views()) {
        if (auto* host = dynamic_cast<TranslatorAssistantViewBase*>(view))
            host->ApplyFonts();
    }
    // Comes last so that the highlights are updated after the views have taken their new fonts.
    ResetSelectionInfo();
}

} // namespace editor
