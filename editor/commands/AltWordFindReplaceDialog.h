// The modal find and replace of an alternative word over a document: it walks the sentences in
// source order, stops at each translated word that the engine's answer takes for the same word
// (with the same translation, or with any), selects it, and puts the chosen alternative in its
// place, one occurrence at a time or all at once.
#pragma once

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "client/engine/AlternateWords.h"
#include "platform/ui/Dialog.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace client {
class EditText_Led_Caption;
}

namespace editor {

inline constexpr unsigned kAltWordFindReplaceTemplate = 109;

// A sentence's entries in the order the search visits them: those whose source is not exactly
// one range first, as they stand, then the others by the start of their source range, the
// longer first at equal starts.
std::vector<client::DictSourceEntry> OrderForSearch(std::vector<client::DictSourceEntry> entries);

class AltWordFindReplaceDialog : public ui::Dialog {
public:
    // The current match starts where the view's selection has the word: in the selected
    // sentence at the selection's start on the source side, at the source of the word whose
    // translation holds it on the translation side.
    AltWordFindReplaceDialog(TranslatorAssistantDoc& document, TranslatorAssistantViewBase* view,
                             client::IAlternateWordsInfoHelper answer, client::AlternateWordEntry word,
                             std::int32_t alternative, std::u16string replacement, QWidget* parent = nullptr);

    // From `start` (a position in the whole source text) to the end, then once from the first
    // sentence when wrapping is allowed: the first word the answer matches (with any
    // translation when `translation` is empty) is selected in both texts and becomes the
    // current match; whether one was found.
    bool FindNext(bool wrap, std::int64_t start, const std::u16string& translation);
    // Replace is enabled exactly when there is a current match.
    void UpdateReplaceButton();

    // The buttons: Find Next, Replace, Replace All, and the "Any Translation" box.
    void OnFindNext();
    void OnReplace();
    void OnReplaceAll();
    void OnToggleAnyTranslation();

    std::int64_t CurrentMatch() const { return currentMatch_; }
    std::int32_t Alternative() const { return alternative_; }
    const std::u16string& Replacement() const { return replacement_; }
    client::EditText_Led_Caption* Caption(int id) const;

protected:
    bool OnInitDialog() override;

private:
    std::u16string TranslationToMatch() const;
    // A position from the view's selection: 0 without one, else the selected sentence's source
    // start plus, for a source-side word selection, its start or end.
    std::int64_t PositionFromSelection(bool selectionEnd) const;
    bool Matches(const client::DictSourceEntry& entry, const SentenceInfo& sentence, bool anyTranslation) const;
    bool FindInSentence(std::size_t index, std::uint32_t from, bool anyTranslation);

    TranslatorAssistantDoc& document_;
    QPointer<TranslatorAssistantViewBase> view_;
    client::IAlternateWordsInfoHelper answer_;
    client::AlternateWordEntry word_;
    std::int32_t alternative_;
    std::int64_t currentMatch_ = -1;
    std::u16string replacement_;
    std::array<client::EditText_Led_Caption*, 3> captions_{};
};

} // namespace editor
