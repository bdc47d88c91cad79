/*
 * Runs the find and replace commands against a pane's text, with settings that live only in the
 * preference file. A command loads them when it starts, so a change takes effect only once Save
 * has written it. DoFind and the replace functions all go through Search, and a replacement is
 * made by selecting the match and typing over it. FindNext builds on DoFind and adds scrolling and
 * alerts, while DoFind itself stays silent and reports through its result.
 */
#include "editor/views/FindSettings.h"

#include "editor/document/PostEditedDialog.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"

#include "common/prefs/UILanguage.h"
#include "platform/textkit/core/Find.h"
#include "platform/textkit/core/TextStore.h"

#include <span>
#include <vector>

namespace editor {
namespace {

// String means the search gave no match; AnotherOccurrence means it came back to the match that
// was already selected.
enum class NotFound { String, AnotherOccurrence };

// Index 0 selects the English wording and any other index the Japanese. The searched text goes
// along as a separate argument, not as part of the message.
void ShowNotFoundAlert(NotFound kind, const std::u16string& text)
{
    const bool japanese = client::UILanguageIndex != 0;
    const std::u16string message =
        kind == NotFound::String
            ? (japanese ? u"文字列が見つかりません。" : u"Cannot find the string")
            : (japanese ? u"文字列は、この文書中にこれ以上見つかりません。" : u"Cannot find another occurrence of the string");
    ShowPostEditedDialog(115, 1001, "FindWordNotFoundAlertNotification", true, message, text);
}

// Dereferences the pane's store unchecked, so callers must first make sure that the pane has one.
std::optional<textkit::TextRange> Search(const TAStyledWordWrappedInteractor& pane, const FindSettings& settings,
                                         std::size_t from, bool wrap)
{
    return textkit::Find(*pane.GetTextStore(), settings.text, from, wrap, settings.wholeWordsOnly,
                         settings.matchCaseExact);
}

// Puts the replacement over the selected match as one undoable step, selected.
void ReplaceMatch(TAStyledWordWrappedInteractor& pane, textkit::TextRange match, const std::u16string& replacement)
{
    // Selecting the match first makes the typed text take its place. Typing needs no particular
    // selection afterwards, because the last line sets it from the replacement's length: a match
    // at 10 to 13 replaced by five characters ends up selected as 10 to 15.
    pane.SetSelection(match.start, match.end);
    pane.TypeIntoKit(replacement, false, false, false);
    pane.SetSelection(match.start, match.start + replacement.size());
}

} // namespace

FindSettings FindSettings::Load()
{
    TranslatorAssistantPrefFile prefs;
    FindSettings settings;
    // The size stays 0 unless the read fills it in, and then the text is left empty. This check
    // matters because Save leaves old "FindText" bytes in place when the text is empty.
    std::int32_t size = 0;
    prefs.ReadInt("FindTextSize", size);
    std::vector<BYTE> bytes;
    if (size > 0 && prefs.ReadBinary("FindText", bytes)) {
        // The smaller of the recorded size and the bytes really read sets the limit, so the loop
        // cannot run past the buffer. With a size of 10 but 6 bytes present, 6 / 2 gives 3
        // characters.
        const std::size_t count = std::min(static_cast<std::size_t>(size), bytes.size()) / 2;
        // The low byte comes first, matching the order in Save: bytes 0x42 0x30 give the character
        // 0x3042.
        for (std::size_t i = 0; i < count; ++i)
            settings.text.push_back(static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    }
    // The flags go in holding the defaults from the struct's member initializers.
    prefs.ReadBool("FindWrapAtEnd", settings.wrapAtEnd);
    prefs.ReadBool("FindMatchCaseExact", settings.matchCaseExact);
    prefs.ReadBool("FindMatchWholeWordsOnly", settings.wholeWordsOnly);
    return settings;
}

void FindSettings::Save() const
{
    TranslatorAssistantPrefFile prefs;
    // The size counts bytes, two for each UTF-16 unit, so a three-unit text is stored as 6. It is
    // written for an empty text too, since a size of 0 is what tells Load to ignore the bytes.
    prefs.WriteInt("FindTextSize", static_cast<std::int32_t>(text.size() * 2));
    if (!text.empty()) {
        std::vector<BYTE> bytes;
        for (const char16_t unit : text) {
            bytes.push_back(static_cast<BYTE>(unit & 0xFF));
            bytes.push_back(static_cast<BYTE>(unit >> 8));
        }
        (void)prefs.WriteBinary("FindText", std::span<const BYTE>(bytes));
    }
    prefs.WriteInt("FindWrapAtEnd", wrapAtEnd ? 1 : 0);
    prefs.WriteInt("FindMatchCaseExact", matchCaseExact ? 1 : 0);
    prefs.WriteInt("FindMatchWholeWordsOnly", wholeWordsOnly ? 1 : 0);
}

bool DoFind(TAStyledWordWrappedInteractor& pane)
{
    const FindSettings settings = FindSettings::Load();
    if (pane.GetTextStore() == nullptr)
        return false;
    // Starting at the selection's end steps past a match that is already selected, so repeated
    // calls move forward.
    const auto match = Search(pane, settings, pane.GetSelectionEnd(), settings.wrapAtEnd);
    if (!match)
        return false;
    pane.SetSelection(match->start, match->start + settings.text.size());
    return true;
}

void FindNext(TAStyledWordWrappedInteractor& pane)
{
    // The old selection is noted before DoFind changes it, for the comparison below.
    const std::size_t start = pane.GetSelectionStart();
    const std::size_t end = pane.GetSelectionEnd();
    if (!DoFind(pane)) {
        ShowNotFoundAlert(NotFound::String, FindSettings::Load().text);
        return;
    }
    pane.ScrollToSelection();
    // With wrapping on, a lone match at 4 to 7 is searched for from 7, found again at 4 and
    // selected unchanged, which brings up this alert. With wrapping off, the same search finds
    // nothing and gives the other alert above.
    if (pane.GetSelectionStart() == start && pane.GetSelectionEnd() == end)
        ShowNotFoundAlert(NotFound::AnotherOccurrence, FindSettings::Load().text);
}

void EnterFindString(TAStyledWordWrappedInteractor& pane)
{
    // Loading first keeps the stored flags, since Save writes all the settings and not just the
    // text.
    FindSettings settings = FindSettings::Load();
    settings.text = pane.GetSelectedText(false);
    settings.Save();
}

void ReplaceNextMatch(TAStyledWordWrappedInteractor& pane, const std::u16string& replacement)
{
    const FindSettings settings = FindSettings::Load();
    // A pane without a store is treated like a search without a match and ends in the same alert.
    const auto match = pane.GetTextStore() != nullptr
                           ? Search(pane, settings, pane.GetSelectionStart(), settings.wrapAtEnd)
                           : std::nullopt;
    if (!match) {
        ShowNotFoundAlert(NotFound::String, settings.text);
        return;
    }
    ReplaceMatch(pane, *match, replacement);
    pane.ScrollToSelection();
}

std::size_t ReplaceAllMatches(TAStyledWordWrappedInteractor& pane, const std::u16string& replacement)
{
    const FindSettings settings = FindSettings::Load();
    std::size_t count = 0;
    std::size_t from = 0;
    // The store and its length are read again on each pass because every replacement can change
    // the length.
    while (pane.GetTextStore() != nullptr && from <= pane.GetTextStore()->GetLength()) {
        const auto match = Search(pane, settings, from, false);
        if (!match)
            break;
        ReplaceMatch(pane, *match, replacement);
        // Skipping the inserted text keeps the loop from matching its own output. Replacing "a"
        // with "aa" in "aba" matches at 0, goes on from 2, matches at 3 and ends with "aabaa" and
        // a count of 2. Without the skip it would match the new "a" forever.
        from = match->start + replacement.size();
        ++count;
    }
    if (count == 0)
        ShowNotFoundAlert(NotFound::String, settings.text);
    else
        pane.ScrollToSelection();
    return count;
}

} // namespace editor
