// The document's alternative-word commands: the "Alternate Word" window shown and hidden, the
// "Alternate Words" popup filled with the alternatives of the word at the selection, and an
// alternative put in place of a translated word, inflected by the engine to fit its sentence.
#include "editor/commands/AltWordCommands.h"
#include "editor/commands/AltWordDialog.h"
#include "editor/commands/AltWordReplacement.h"
#include "editor/commands/DictSourceSearch.h"
#include "editor/document/AlternateWordEntries.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "client/engine/widgets/MenuItems.h"
#include "client/engine/widgets/UnicodeMenu.h"
#include "common/prefs/UILanguage.h"

#include <QMenu>

namespace editor {

namespace {

// Tests the shape of the selection alone; whether the sentence still exists is left to
// WordSelectionSentence.
bool IsWordSelection(const SentenceSelection& selection)
{
    return selection.sentenceCount == 1 && selection.start != -1 &&
           (selection.side == eSelectionSource || selection.side == eSelectionTranslation);
}

// The sentence count is not compared, because the caller has already put the first selection
// through IsWordSelection.
bool SameWordSelection(const SentenceSelection& a, const SentenceSelection& b)
{
    return a.side == b.side && a.sentenceIndex == b.sentenceIndex && a.start == b.start && a.end == b.end;
}

// The entry that covers a source position, null when none does.
const client::DictSourceEntry* EntryWithSourceAt(const DictSourceEntries& entries, std::uint32_t position)
{
    const auto found = FindDictSourceEntryAt(entries, position, true);
    return found != entries.end() ? &*found : nullptr;
}

} // namespace

void TranslatorAssistantDoc::RegisterAltWordCommands()
{
    OnCommand(ID_ALTERNATE_WORDS, [this] { OnAlternateWords(); });
    OnUpdateCommand(ID_ALTERNATE_WORDS, [this](ui::CmdUI& item) { OnUpdateAlternateWords(item); });
    // One command for each alternative's index: the handler gets the index back by subtracting the
    // first id, so ID_ALTERNATE_WORD_FIRST + 2 stands for index 2.
    for (unsigned id = ID_ALTERNATE_WORD_FIRST; id <= ID_ALTERNATE_WORD_LAST; ++id)
        OnCommand(id, [this, id] { OnAlternateWordChoice(id); });
}

void TranslatorAssistantDoc::OnAlternateWords()
{
    AltWordDialog& window = AltWordDialog::Get();
    if (AltWordDialog::IsShown()) {
        window.Hide();
        return;
    }
    // Shown before it is filled, so that a failure in SetSelection still leaves the window open.
    window.Show();
    try {
        window.SetSelection(this, GetActiveView());
    } catch (...) {
        // The window shows what it could take; the next selection fills it again.
    }
}

void TranslatorAssistantDoc::OnUpdateAlternateWords(ui::CmdUI& item)
{
    item.Enable(true);
    item.SetCheck(AltWordDialog::IsShown() ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
}

void TranslatorAssistantDoc::OnAlternateWordChoice(unsigned id)
{
    const SentenceSelection current = GetCurrentSelection();
    // The popup's indices mean something only for the word it was filled from. If the selection
    // has moved since then, the choice is dropped rather than applied to another word.
    if (!IsWordSelection(current) || !SameWordSelection(current, alternateWordsMenuSelection))
        return;
    ApplyAlternateWord(static_cast<std::int32_t>(id - ID_ALTERNATE_WORD_FIRST), alternateWordsMenuSelection);
}

// Looks up the sentence, the entry and the engine's answer afresh, by the same steps as
// FillAlternateWordsMenu. The alternative is therefore an index into the engine's list, not a row
// of the popup.
void TranslatorAssistantDoc::ApplyAlternateWord(std::int32_t alternative, const SentenceSelection& selection)
{
    const SentenceInfo* sentence = WordSelectionSentence(database, selection);
    if (sentence == nullptr)
        return;
    // Kept in a local because the found iterator points into it, and its distance from begin() is
    // handed on below as the entry's index.
    const DictSourceEntries entries = sentence->GetDictSourceInfo();
    const auto found = FindDictSourceEntryNear(entries, selection.start, selection.side == eSelectionSource);
    if (found == entries.end())
        return;
    const client::AlternateWordEntry word = MakeAlternateWordEntry(*found, *sentence);
    if (word.srcText.empty())
        return;
    const com::ComPtr<IDispatch> engine = GetEngine();
    const client::IAlternateWordsInfoHelper answer =
        client::IAlternateWord3Helper(engine.Get()).GenerateAlternateWordsForWord(sentence->GetSrcText(), word);
    // A choice past the engine's list (a stale popup entry) does nothing.
    if (alternative >= static_cast<std::int32_t>(answer.GetCount()))
        return;
    // The start returned is used below as a source position to find the word again, since the old
    // iterator belongs to the list from before the replacement.
    const std::uint32_t start = PutAlternateWordInSentence(*this, selection.sentenceIndex,
                                                           static_cast<std::size_t>(found - entries.begin()), answer,
                                                           alternative);
    TranslatorAssistantViewBase* view = GetActiveView();
    // Only a selection on the translation side is set anew, as it is the translation's text whose
    // word has been exchanged.
    if (selection.side == eSelectionTranslation && view != nullptr) {
        // Reads through the sentence pointer taken at the top, so the replacement must leave the
        // sentence at its place in the database.
        const DictSourceEntries rewritten = sentence->GetDictSourceInfo();
        const client::DictSourceEntry* entry = EntryWithSourceAt(rewritten, start);
        if (entry != nullptr && !entry->TargetRanges().empty()) {
            // A word translated in several pieces gets just its first piece selected. A range with
            // start 4 and length 3 becomes the selection 4 to 7.
            const client::TextRange target = entry->TargetRanges().front();
            view->SelectTranslationRange(selection.sentenceIndex, static_cast<std::int32_t>(target.start),
                                         static_cast<std::int32_t>(target.start + target.length), true);
        }
    }
    ResetSelectionInfo();
}

// Rebuilds the popup from the current selection and remembers that selection, which
// OnAlternateWordChoice later compares with the one then current. Whatever the reason for having
// no alternatives, the popup gets a single notice instead.
void TranslatorAssistantDoc::FillAlternateWordsMenu(QMenu& popup)
{
    popup.clear();
    const SentenceSelection selection = GetCurrentSelection();
    std::vector<client::AlternateWordEntry> alternatives;
    std::vector<std::int32_t> indices;
    if (const SentenceInfo* sentence = WordSelectionSentence(database, selection)) {
        const DictSourceEntries entries = sentence->GetDictSourceInfo();
        const auto found = FindDictSourceEntryNear(entries, selection.start, selection.side == eSelectionSource);
        // A missing entry becomes an empty word, so the one test below covers both that case and
        // an entry without source text, and the engine is not asked.
        const client::AlternateWordEntry word =
            found != entries.end() ? MakeAlternateWordEntry(*found, *sentence) : client::AlternateWordEntry{};
        if (!word.srcText.empty()) {
            const com::ComPtr<IDispatch> engine = GetEngine();
            const client::IAlternateWordsInfoHelper answer =
                client::IAlternateWord3Helper(engine.Get()).GenerateAlternateWordsForWord(sentence->GetSrcText(), word);
            // The two lists run in parallel: indices[i] is the engine's index for alternatives[i].
            CollectAlternateWords(alternatives, indices, answer, word, true);
        }
    }
    if (alternatives.empty()) {
        const bool japanese = client::UILanguageIndex == client::eUILanguageJapanese;
        client::AppendMenuItemText(popup, client::MF_STRING, ID_ALTERNATE_WORD_FIRST,
                                   japanese ? u"別訳語がありません" : u"No alternates available");
        // The notice carries the id of the first alternative, so the selection of an earlier
        // filling must not stay remembered beside it.
        alternateWordsMenuSelection = SentenceSelection{};
        return;
    }
    for (std::size_t i = 0; i < alternatives.size(); ++i) {
        // Ids follow the engine's index, not the row: if the second row holds index 3, its id is
        // the first id plus 3. Filling stops at the first id past the registered range, which
        // would have no handler from RegisterAltWordCommands.
        if (ID_ALTERNATE_WORD_FIRST + static_cast<unsigned>(indices[i]) > ID_ALTERNATE_WORD_LAST)
            break;
        // An alternative that is not enabled is still listed and can be chosen, with a mark in
        // front. Ampersands are escaped because a menu takes a single one as the sign of a
        // shortcut letter.
        const std::u16string text = (alternatives[i].enabled ? u"" : u"! ") + EscapeMenuAmpersands(alternatives[i].trgText);
        client::AppendMenuItemText(popup, client::MF_STRING,
                                   ID_ALTERNATE_WORD_FIRST + static_cast<unsigned>(indices[i]), text);
    }
    alternateWordsMenuSelection = selection;
}

} // namespace editor
