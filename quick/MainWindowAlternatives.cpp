// The main window's alternative words: the alternatives of the word at the caret, the
// "Alternate Words" submenu of the panes' context menu, and the choice of one, which the
// engine puts into the translated sentence and learns.
#include "quick/MainWindow.h"

#include "common/services/LineEnds.h"

#include <QMenu>

namespace quick {

namespace {

std::u16string ToLF(std::u16string_view text)
{
    client::TextOffsetAdjuster none;
    return client::ConvertLineEndsToLF(text, none);
}

bool RangeHolds(const client::TextRange& range, std::uint32_t x)
{
    return range.start <= x && std::uint64_t{x} < std::uint64_t{range.start} + range.length;
}

// The first target range of the first entry whose source holds `sourceStart`.
std::optional<client::TextRange> TargetOfSourceAt(const std::vector<client::DictSourceEntry>& entries,
                                                  std::uint32_t sourceStart)
{
    for (const client::DictSourceEntry& entry : entries) {
        const auto& sources = entry.SourceRanges();
        if (!entry.TargetRanges().empty() &&
            std::any_of(sources.begin(), sources.end(),
                        [sourceStart](const client::TextRange& r) { return RangeHolds(r, sourceStart); }))
            return entry.TargetRanges().front();
    }
    return std::nullopt;
}

} // namespace

// The word is looked up afresh each time: alternatives the engine could not give for this
// word are none, never those of the word before.
std::vector<client::AlternateWordEntry> MainWindow::GetAlternatesAtFocus()
{
    offered_ = OfferedAlternatives();
    MainWindowEditView* pane = FocusedPane();
    CorrespondenceState& word = offered_.word;
    if (pane == nullptr || !FindCorrespondence(word, *pane, -1) || word.sentenceIndex < 0 ||
        static_cast<std::size_t>(word.sentenceIndex) >= record_.Sentences().size())
        return {};
    const SentenceCorrespondence& sentence = record_.Sentences()[static_cast<std::size_t>(word.sentenceIndex)];
    offered_.sentenceSource = sentence.sourceText;
    offered_.sentenceTranslation = sentence.translationText;
    try {
        const com::ComPtr<IDispatch> engine = GetEngineChecked();
        offered_.alternatives = client::IAlternateWord3Helper(engine.Get())
                                    .GenerateAlternateWordsForWord(offered_.sentenceSource, word.word);
    } catch (...) {
        return {};
    }
    return CollectAlternates(offered_.handles, &*offered_.alternatives, word.word, true);
}

void MainWindow::AppendAlternatesMenu(QMenu& popup)
{
    const std::vector<client::AlternateWordEntry> alternatives = GetAlternatesAtFocus();
    if (alternatives.empty())
        return;
    alternatesPopup_.reset();
    alternatesPopup_ = BuildAlternativesMenu(alternatives, offered_.word.word.trgText);
    popup.addSeparator();
    popup.addMenu(alternatesPopup_.get());
}

void MainWindow::ChooseAlternate(unsigned id)
{
    const std::size_t slot = id - kFirstAlternativeCommand;
    const CorrespondenceState& word = offered_.word;
    const std::vector<SentenceCorrespondence>& sentences = record_.Sentences();
    MainWindowEditView* result = ResultPane();
    if (!offered_.alternatives || slot >= offered_.handles.size() || result == nullptr || word.sentenceIndex < 0 ||
        static_cast<std::size_t>(word.sentenceIndex) >= sentences.size())
        return;
    const auto index = static_cast<std::size_t>(word.sentenceIndex);
    const SentenceCorrespondence& sentence = sentences[index];
    // A translation since the menu was built may have replaced the sentence or its words.
    if (sentence.sourceText != offered_.sentenceSource || sentence.translationText != offered_.sentenceTranslation ||
        word.wordIndex < 0 || static_cast<std::size_t>(word.wordIndex) >= sentence.entries.size())
        return;
    const client::DictSourceEntry& chosen = sentence.entries[static_cast<std::size_t>(word.wordIndex)];
    if (chosen.SourceRanges().empty())
        return;
    const client::TextRange source = chosen.SourceRanges().front();
    std::vector<client::DictSourceEntry> entries = sentence.entries;
    std::u16string translation = sentence.translationText;
    offered_.alternatives->FancyGenerateChosenInflection(sentence.sourceText, static_cast<int>(source.start),
                                                         static_cast<int>(source.start + source.length), entries,
                                                         translation, offered_.handles[slot], true);
    const std::size_t oldLength = ToLF(sentence.translationText).size();
    record_.ReplaceTranslation(index, translation, entries);
    client::TextOffsetAdjuster_DictSourceInfo targets(entries, false);
    const std::u16string shown = client::ConvertLineEndsToLF(translation, targets);
    result->ReplacePaneText(word.trgSentenceStart, oldLength, shown);
    if (const std::optional<client::TextRange> target = TargetOfSourceAt(entries, source.start);
        target && std::uint64_t{target->start} + target->length <= shown.size())
        result->SetSelection(word.trgSentenceStart + target->start, word.trgSentenceStart + target->start + target->length);
    result->UpdateCorrespondenceHighlight(true);
}

} // namespace quick
