// The flags of the selected sentences as the sentence properties window shows them: counted
// over the selection, and set or cleared on every selected sentence from the window's boxes.
#include "editor/document/EditorCommands.h"
#include "editor/document/SentencePropertiesWindow.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include <algorithm>

namespace editor {

namespace {

// 0 clears the flag, the total sets it, anything else leaves it.
void ApplyShare(std::uint32_t count, std::uint32_t total, void (SentenceInfo::*set)(bool), SentenceInfo& sentence)
{
    // With 5 sentences in total, a count of 0 clears the flag on every one, 5 sets it, and 1 to 4
    // leave a mixed selection as it was. Zero is tested first, so a count of 0 with a total of 0
    // clears.
    if (count == 0)
        (sentence.*set)(false);
    else if (count == total)
        (sentence.*set)(true);
}

// True exactly when ApplyShare would call the setter for this count, so a caller can tell a
// decided box from a mixed one without looking at the sentences.
bool Decides(std::uint32_t count, std::uint32_t total)
{
    return count == 0 || count == total;
}

} // namespace

void TranslatorAssistantDoc::RegisterSentenceFlagCommands()
{
    OnCommand(ID_SENTENCE_PROPERTIES, [this] { OnSentenceProperties(); });
    OnUpdateCommand(ID_SENTENCE_PROPERTIES, [this](ui::CmdUI& item) { OnUpdateSentenceProperties(item); });
}

// The command toggles the window. The selection is counted only on the way to showing it, so the
// window opens with current numbers.
void TranslatorAssistantDoc::OnSentenceProperties()
{
    SentencePropertiesWindow& window = SentencePropertiesWindow::Get();
    if (window.isVisible())
        window.Hide();
    else
        window.Show(CountSelectionFlags());
}

void TranslatorAssistantDoc::OnUpdateSentenceProperties(ui::CmdUI& item)
{
    // Exists() comes first so that Get() is not called merely to draw a check mark while there is
    // no window.
    const bool showing = SentencePropertiesWindow::Exists() && SentencePropertiesWindow::Get().isVisible();
    item.SetCheck(showing ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
    // The command stays enabled without a selection too; the window is then given the counts of an
    // empty range.
    item.Enable(true);
}

void TranslatorAssistantDoc::RefreshSentenceProperties()
{
    if (!SentencePropertiesWindow::Exists())
        return;
    try {
        SentencePropertiesWindow::Get().Update(CountSelectionFlags());
    } catch (...) {
        // The window keeps what it showed; the idle refresh goes on.
    }
}

// Passes on no counts, unlike RefreshSentenceProperties, so the selection is not walked here.
void TranslatorAssistantDoc::UpdateSentencePropertiesControls()
{
    if (SentencePropertiesWindow::Exists())
        SentencePropertiesWindow::Get().UpdateControls();
}

// The range is half-open and cut to the sentences the database holds. With 10 sentences, a
// selection of 5 from index 8 gives {8, 10}, and one from index 12 gives {10, 10}, which is empty.
// Callers can therefore loop from first to last without a check of their own.
std::pair<std::size_t, std::size_t> TranslatorAssistantDoc::SelectedSentenceRange() const
{
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side == eSelectionNone)
        return {0, 0};
    const std::size_t count = database.GetSentenceCount();
    const std::size_t first = std::min<std::size_t>(selection.sentenceIndex, count);
    return {first, std::min<std::size_t>(first + selection.sentenceCount, count)};
}

SelectionFlagCounts TranslatorAssistantDoc::CountSelectionFlags() const
{
    SelectionFlagCounts counts;
    const auto [first, last] = SelectedSentenceRange();
    for (std::size_t i = first; i < last; ++i) {
        const SentenceInfo& sentence = database.GetSentence(i);
        const std::uint8_t flags = sentence.flags;
        ++counts.total;
        // Each comparison adds 1 or 0, so a count ends between 0 and the total, the two values
        // ApplyShare acts on.
        counts.locked += (flags & SentenceInfo::kLocked) != 0;
        counts.useSource += (flags & SentenceInfo::kUseSourceAsTranslation) != 0;
        counts.machineTranslated += (flags & SentenceInfo::kMachineTranslated) != 0;
        counts.postEdited += (flags & SentenceInfo::kPostEdited) != 0;
        counts.bookmarked += (flags & SentenceInfo::kBookMarked) != 0;
        counts.needsTranslation += (flags & SentenceInfo::kNeedsTranslation) != 0;
        // A changed source counts only where a translation exists, so this number can be lower
        // than the number of sentences carrying the bit.
        counts.sourceChanged += (flags & SentenceInfo::kSourceChangedAfterTranslation) != 0 && !sentence.IsTrgEmpty();
        counts.manualEnd += (sentence.flags2 & SentenceInfo::kUserSentenceEnd) != 0;
    }
    return counts;
}

// The range is worked out anew here while the total comes from the caller, so the counts must
// belong to the selection that stands at the time of the call. The machine-translated, post-edited
// and source-changed counts are not applied.
void TranslatorAssistantDoc::ApplySelectionFlags(const SelectionFlagCounts& wanted)
{
    const std::uint32_t total = wanted.total;
    const auto [first, last] = SelectedSentenceRange();
    for (std::size_t i = first; i < last; ++i) {
        SentenceInfo& sentence = database.GetSentence(i);
        ApplyShare(wanted.locked, total, &SentenceInfo::SetLocked, sentence);
        ApplyShare(wanted.bookmarked, total, &SentenceInfo::SetBookMarked, sentence);
        ApplyShare(wanted.useSource, total, &SentenceInfo::SetUseSourceAsTranslation, sentence);
        ApplyShare(wanted.needsTranslation, total, &SentenceInfo::SetNeedsTranslation, sentence);
        ApplyShare(wanted.manualEnd, total, &SentenceInfo::SetUserSentenceEnd, sentence);
    }
    contentChanged = true;
    // Locked at 2 of 5 decides nothing, but bookmarked at 5 of 5 does, so that call redraws. The
    // other three flags do not cause a redraw here.
    if (Decides(wanted.locked, total) || Decides(wanted.bookmarked, total))
        InvalidateActiveView();
}

} // namespace editor
