/*
 * Drives a find and replace over the document's sentences around one piece of state,
 * currentMatch_, which is a position in the whole source text or -1. The constructor takes it from
 * the view's selection, FindNext moves it to the next word the engine's answer accepts, and
 * OnReplace uses it up. OnReplaceAll alternates those two until the search has gone round the
 * text. Entries hold positions relative to their sentence, so the code adds or subtracts the
 * sentence's source start whenever it crosses between the two scales.
 */
#include "editor/commands/AltWordFindReplaceDialog.h"

#include "editor/commands/AltWordReplacement.h"
#include "editor/commands/DictSourceSearch.h"
#include "editor/document/AlternateWordEntries.h"
#include "editor/document/EditorResources.h"

#include "client/framework/controls/EditText_Led_IME.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>

#include <algorithm>

namespace editor {

namespace {

constexpr int kFindNext = 1001;
constexpr int kReplace = 1002;
constexpr int kReplaceAll = 1003;
constexpr int kStopAtEnd = 1005;
constexpr int kSourceCaption = 1006;
constexpr int kTranslationCaption = 1007;
constexpr int kAnyTranslation = 1008;
constexpr int kReplacementCaption = 1009;
// The order is shared with captions_ and with the fonts and texts in OnInitDialog: the source
// word, its translation, the replacement.
constexpr int kCaptionIds[] = {kSourceCaption, kTranslationCaption, kReplacementCaption};

// Only an entry with exactly one source range can become a match. Once this holds, front() on the
// source ranges is valid.
bool SingleSource(const client::DictSourceEntry& entry)
{
    return entry.SourceRanges().size() == 1;
}

// Where the selection has the word, counted in the whole source text.
std::int64_t StartOfSelectedWord(const SentenceDatabase& database, const SentenceSelection& selection)
{
    if (selection.sentenceIndex >= database.GetSentenceCount())
        return 0;
    const SentenceInfo& sentence = database.GetSentence(selection.sentenceIndex);
    const auto sentenceStart = static_cast<std::int64_t>(sentence.GetSrcStart());
    // Without a position inside one single sentence, the sentence's start stands for the word.
    if (selection.sentenceCount != 1 || selection.start == -1)
        return sentenceStart;
    // In a sentence that starts at 100, a source selection at 12 gives 112.
    if (selection.side == eSelectionSource)
        return sentenceStart + selection.start;
    if (selection.side != eSelectionTranslation)
        return sentenceStart;
    // A translation-side position does not count in the source text, so it goes through the word
    // alignment: if the entry found for it has its source at 5, a sentence starting at 100 gives
    // 105.
    const DictSourceEntries entries = sentence.GetDictSourceInfo();
    const auto found = FindDictSourceEntryNear(entries, selection.start, false);
    if (found == entries.end() || found->SourceRanges().empty())
        return sentenceStart;
    return sentenceStart + found->SourceRanges().front().start;
}

} // namespace

std::vector<client::DictSourceEntry> OrderForSearch(std::vector<client::DictSourceEntry> entries)
{
    // The first test settles mixed pairs, so front() is read only when both entries have one
    // range. Entries without a single range compare as equal and the stable sort keeps their given
    // order. Ranges written as start+length, 4+3, 4+7 and 0+2 come out as 0+2, 4+7, 4+3.
    std::stable_sort(entries.begin(), entries.end(), [](const client::DictSourceEntry& a, const client::DictSourceEntry& b) {
        if (SingleSource(a) != SingleSource(b))
            return !SingleSource(a);
        if (!SingleSource(a))
            return false;
        const client::TextRange& left = a.SourceRanges().front();
        const client::TextRange& right = b.SourceRanges().front();
        return left.start != right.start ? left.start < right.start : left.length > right.length;
    });
    return entries;
}

AltWordFindReplaceDialog::AltWordFindReplaceDialog(TranslatorAssistantDoc& document, TranslatorAssistantViewBase* view,
                                                   client::IAlternateWordsInfoHelper answer,
                                                   client::AlternateWordEntry word, std::int32_t alternative,
                                                   std::u16string replacement, QWidget* parent)
    : ui::Dialog(EditorDialogTemplate(kAltWordFindReplaceTemplate), parent),
      document_(document),
      view_(view),
      answer_(std::move(answer)),
      word_(std::move(word)),
      alternative_(alternative),
      replacement_(std::move(replacement))
{
    // This sets a match before any search has run, so Replace can act on the selected word at
    // once. A null view counts as a default selection.
    currentMatch_ = StartOfSelectedWord(document_.database, view != nullptr ? view->GetSelection() : SentenceSelection{});
    OnCommand(kFindNext, [this] { OnFindNext(); });
    OnCommand(kReplace, [this] { OnReplace(); });
    OnCommand(kReplaceAll, [this] { OnReplaceAll(); });
}

bool AltWordFindReplaceDialog::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    const std::u16string fonts[] = {document_.GetSourceLanguage(), document_.GetTargetLanguage(),
                                    document_.GetTargetLanguage()};
    const std::u16string texts[] = {word_.srcText, word_.trgText, replacement_};
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        auto* caption = new client::EditText_Led_Caption();
        // A control that could not be replaced leaves its slot in captions_ null, and Caption then
        // returns null for that id.
        if (!ReplaceControl(kCaptionIds[i], caption))
            continue;
        captions_[i] = caption;
        caption->SetFontPreferenceName(fonts[i]);
        try {
            caption->SetText(texts[i]);
        } catch (...) {
            // A text with control characters shows as nothing.
        }
    }
    if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(kAnyTranslation)))
        connect(box, &QAbstractButton::clicked, this, [this] { ui::RunGuarded([this] { OnToggleAnyTranslation(); }); });
    UpdateReplaceButton();
    return true;
}

client::EditText_Led_Caption* AltWordFindReplaceDialog::Caption(int id) const
{
    for (std::size_t i = 0; i < captions_.size(); ++i)
        if (kCaptionIds[i] == id)
            return captions_[i];
    return nullptr;
}

void AltWordFindReplaceDialog::UpdateReplaceButton()
{
    if (QWidget* button = GetDlgItem(kReplace))
        button->setEnabled(currentMatch_ != -1);
}

std::u16string AltWordFindReplaceDialog::TranslationToMatch() const
{
    // An empty result stands for any translation. FindNext looks only at whether it is empty and
    // leaves the comparison to answer_, so a word whose own translation is empty is searched with
    // any translation too.
    return IsDlgButtonChecked(kAnyTranslation) == 1 ? std::u16string() : word_.trgText;
}

std::int64_t AltWordFindReplaceDialog::PositionFromSelection(bool selectionEnd) const
{
    const SentenceSelection selection = view_ != nullptr ? view_->GetSelection() : SentenceSelection{};
    if (selection.side == eSelectionNone || selection.sentenceIndex >= document_.database.GetSentenceCount())
        return 0;
    std::int64_t position = static_cast<std::int64_t>(document_.database.GetSentence(selection.sentenceIndex).GetSrcStart());
    // Offsets of a translation-side selection do not count in the source text, so such a selection
    // yields just the sentence's start.
    if (selection.sentenceCount == 1 && selection.start != -1 && selection.side == eSelectionSource)
        position += selectionEnd ? selection.end : selection.start;
    return position;
}

bool AltWordFindReplaceDialog::Matches(const client::DictSourceEntry& entry, const SentenceInfo& sentence,
                                       bool anyTranslation) const
{
    const client::AlternateWordEntry candidate = MakeAlternateWordEntry(entry, sentence);
    // An entry without source text is refused before the answer is asked.
    return !candidate.srcText.empty() && answer_.CheckWordMatches(candidate, anyTranslation, false);
}

bool AltWordFindReplaceDialog::FindInSentence(std::size_t index, std::uint32_t from, bool anyTranslation)
{
    const SentenceInfo& sentence = document_.database.GetSentence(index);
    const std::vector<client::DictSourceEntry> entries = OrderForSearch(sentence.GetDictSourceInfo());
    // Entries without a single source range stand first and fail this test. From the first hit on,
    // the order guarantees one range and a start at or after `from`, so the loop below reads the
    // source range without testing again.
    const auto first = std::find_if(entries.begin(), entries.end(), [&](const client::DictSourceEntry& entry) {
        return SingleSource(entry) && entry.SourceRanges().front().start >= from;
    });
    for (auto entry = first; entry != entries.end(); ++entry) {
        if (!Matches(*entry, sentence, anyTranslation))
            continue;
        const client::TextRange source = entry->SourceRanges().front();
        const client::TextRange target = entry->TargetRanges().front();
        if (view_ != nullptr) {
            const auto at = static_cast<std::uint32_t>(index);
            view_->SelectTranslationRange(at, static_cast<std::int32_t>(target.start),
                                          static_cast<std::int32_t>(target.start + target.length), true);
            view_->SelectRange(at, static_cast<std::int32_t>(source.start),
                               static_cast<std::int32_t>(source.start + source.length), true);
        }
        // Back to the scale of the whole text: a source range at 12 in a sentence starting at 100
        // makes the match 112.
        currentMatch_ = static_cast<std::int64_t>(sentence.GetSrcStart()) + source.start;
        return true;
    }
    return false;
}

bool AltWordFindReplaceDialog::FindNext(bool wrap, std::int64_t start, const std::u16string& translation)
{
    SentenceDatabase& database = document_.database;
    const std::size_t length = database.GetSrcTextStore().GetLength();
    // Callers may pass a position past the end, such as a match plus the word's length, so it is
    // clamped before the sentence is looked up.
    const auto position = static_cast<std::size_t>(std::clamp<std::int64_t>(start, 0, static_cast<std::int64_t>(length)));
    std::size_t index = database.FindSentenceBySrcPos(position);
    auto from = static_cast<std::uint32_t>(position - database.GetSentence(index).GetSrcStart());
    const bool anyTranslation = translation.empty();
    bool wrapped = false;
    while (true) {
        if (FindInSentence(index, from, anyTranslation))
            return true;
        // Only the sentence where the search starts is cut off at `from`; the following ones are
        // searched from their beginning.
        from = 0;
        if (++index < database.GetSentenceCount())
            continue;
        // After the wrap the walk runs to the last sentence once more, so the starting sentence is
        // searched again from 0 and words before the start position are found too. Reaching the
        // end a second time means that nothing matches, which keeps the loop finite.
        if (!wrap || wrapped)
            return false;
        wrapped = true;
        index = 0;
    }
}

void AltWordFindReplaceDialog::OnFindNext()
{
    // One past the current match, so that the same word is not found again at once: from 112 the
    // search goes on at 113. With no match, as after a replacement, it starts at the end of the
    // selected source word.
    const std::int64_t start = currentMatch_ != -1 ? currentMatch_ + 1 : PositionFromSelection(true);
    const std::int64_t previous = currentMatch_;
    if (!FindNext(IsDlgButtonChecked(kStopAtEnd) != 1, start, TranslationToMatch())) {
        ui::MessageBeep(ui::MB_OK);
        currentMatch_ = previous;
    }
    UpdateReplaceButton();
}

void AltWordFindReplaceDialog::OnReplace()
{
    if (currentMatch_ == -1)
        return;
    SentenceDatabase& database = document_.database;
    const std::size_t index = database.FindSentenceBySrcPos(static_cast<std::size_t>(currentMatch_));
    const SentenceInfo& sentence = database.GetSentence(index);
    const DictSourceEntries entries = sentence.GetDictSourceInfo();
    // The entry is looked up in the sentence's own order, not in that of OrderForSearch, because
    // PutAlternateWordInSentence takes an index into the former.
    const auto found = FindDictSourceEntryNear(entries, currentMatch_ - static_cast<std::int64_t>(sentence.GetSrcStart()), true);
    if (found == entries.end())
        return;
    // An exception from here, as for a locked sentence, skips the lines below, so the current
    // match stays set.
    PutAlternateWordInSentence(document_, index, static_cast<std::size_t>(found - entries.begin()), answer_, alternative_);
    document_.ResetSelectionInfo();
    // The match is used up: Replace is disabled and does nothing until a new match is set.
    currentMatch_ = -1;
    UpdateReplaceButton();
}

void AltWordFindReplaceDialog::OnReplaceAll()
{
    const std::u16string translation = TranslationToMatch();
    const auto wordLength = static_cast<std::int64_t>(word_.srcText.size());
    std::int64_t start = 0;
    int wraps = 0;
    // A replaced word may still match, for instance when any translation is accepted, so a failed
    // search cannot be the only way out of this loop.
    while (FindNext(true, start, translation)) {
        const std::int64_t match = currentMatch_;
        OnReplace();
        const std::int64_t next = match + wordLength;
        // A next position that does not lie beyond the last one shows that the search has wrapped.
        // With a word of four characters at 10 and 50 that keeps matching, start runs 14, 54, 14
        // (first wrap), 54, 14 (second wrap), and the loop ends.
        if (next <= start)
            ++wraps;
        start = next;
        if (wraps == 2)
            break;
    }
    EndDialog(ui::IDOK);
    UpdateReplaceButton();
}

void AltWordFindReplaceDialog::OnToggleAnyTranslation()
{
    const com::ComPtr<IDispatch> engine = document_.GetEngine();
    // The answer is asked anew for the whole word before the match is touched, so if the engine
    // throws, both the old answer and the match remain.
    answer_ = client::IAlternateWord3Helper(engine.Get())
                  .GenerateAlternateWords(word_.srcText, 0, static_cast<std::uint32_t>(word_.srcText.size()), word_);
    const std::int64_t position = currentMatch_ != -1 ? currentMatch_ : PositionFromSelection(false);
    currentMatch_ = -1;
    SentenceDatabase& database = document_.database;
    const std::size_t clamped = static_cast<std::size_t>(
        std::clamp<std::int64_t>(position, 0, static_cast<std::int64_t>(database.GetSrcTextStore().GetLength())));
    const std::size_t index = database.FindSentenceBySrcPos(clamped);
    const SentenceInfo& sentence = database.GetSentence(index);
    const auto from = static_cast<std::uint32_t>(clamped - sentence.GetSrcStart());
    const std::vector<client::DictSourceEntry> entries = OrderForSearch(sentence.GetDictSourceInfo());
    const auto first = std::find_if(entries.begin(), entries.end(), [&](const client::DictSourceEntry& entry) {
        return SingleSource(entry) && entry.SourceRanges().front().start >= from;
    });
    // The first single-range entry at or after the position decides. If it is accepted under the
    // box's new state the match is set again, otherwise it stays -1 and Replace is disabled.
    if (first != entries.end() && Matches(*first, sentence, IsDlgButtonChecked(kAnyTranslation) == 1))
        currentMatch_ = position;
    UpdateReplaceButton();
}

} // namespace editor
