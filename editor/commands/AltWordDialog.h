// The program's one "Alternate Word" window: a modeless tool window that follows the active
// document and shows, for the word at its caret, the engine's other translations of that
// dictionary word, inflected to fit the sentence. From it the user applies an alternative
// (double click), looks the word up, starts the find and replace of the word over the
// document and sets the engine's learning weight of an alternative. Closing hides it; its
// placement is kept under "AltWordsWindow".
#pragma once

#include "editor/commands/AltWordsList.h"
#include "editor/document/SentenceSelection.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "client/engine/AlternateWords.h"
#include "platform/ui/Dialog.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace client {
class EditText_Led_Caption;
}

namespace editor {

inline constexpr unsigned kAltWordTemplate = 106;

// What the window's look-up button hands the document's dictionary look-up: the word, the
// translation, the dictionary's name, the part of speech and sub part of speech names, and the
// look-up component.
struct AltWordLookUp {
    std::u16string word;
    std::u16string translation;
    std::u16string dictionaryName;
    std::u16string posName;
    std::u16string subPOSName;
    std::u16string progId;
    bool operator==(const AltWordLookUp&) const = default;
};

class AltWordDialog : public ui::Dialog, public AltWordsList::Owner {
public:
    // The window object, made (without its window) on first use; whether it exists; whether its
    // window exists and shows; its destruction, at the program's end.
    static AltWordDialog& Get();
    static bool Exists();
    static bool IsShown();
    static void DestroyInstance();
    // Where the look-up button sends its request: the document's dictionary look-up, unless a
    // test puts its own; nothing is looked up while it is empty.
    static std::function<void(TranslatorAssistantDoc&, const AltWordLookUp&)>& LookUpHandler();

    // Builds the window from its template when it has none (then lays it out) and shows it.
    void Show();
    void Hide();
    // While the window shows: the document and view kept, the engine's features asked, and the
    // word at the document's selection with the engine's alternatives for it taken; then
    // Refresh. An engine that cannot answer leaves the window empty, silently.
    void SetSelection(TranslatorAssistantDoc* document, TranslatorAssistantViewBase* view);
    // Forgets the document, the word and the answer; an open window is emptied.
    void Clear();
    // The captions and the list from the word and the engine's answer.
    void Refresh();
    // Enables the list and the buttons by the features, the answer and the selected row.
    void UpdateButtons();

    TranslatorAssistantDoc* GetDocument() const override { return document_; }
    const std::vector<client::AlternateWordEntry>& GetAlternatives() const override { return alternatives_; }
    const client::AlternateWordEntry& GetCaretWord() const override { return word_; }
    bool OffersLearningWeights() const override { return learningOffered_; }

    const SentenceSelection& GetSelection() const { return selection_; }
    bool HasAnswer() const { return answer_.has_value(); }
    // The engine's index of a list row; -1 for no row.
    std::int32_t AlternativeOfRow(int row) const;
    AltWordsList* List() const { return list_; }
    client::EditText_Led_Caption* Caption(int id) const;

    // The buttons' commands and the list's double click.
    void OnLookUpEntry();
    // Hides the window while the find and replace of the word runs, then shows it again.
    void OnFindReplace();
    void OnSetWeight(unsigned id);
    void OnApplySelectedRow();

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AltWordDialog();
    void LayOut();
    void ReplaceCaptions();
    void SetUpButtons();
    void TakeWordAtSelection();
    void FillCaptions();
    void EmptyCaptions();
    void ReleaseAnswer();
    bool LearningAvailable(int row) const;
    void PlaceFromPreferences();
    void StorePlacement();

    // Null once the document (the view) is gone.
    QPointer<TranslatorAssistantDoc> document_;
    QPointer<TranslatorAssistantViewBase> view_;
    SentenceSelection selection_;
    client::AlternateWordEntry word_;
    std::optional<client::IAlternateWordsInfoHelper> answer_;
    std::vector<client::AlternateWordEntry> alternatives_;
    std::vector<std::int32_t> alternativeIndices_;
    bool lookUpOffered_ = false;
    bool inflectOffered_ = false;
    bool learningOffered_ = false;
    std::array<client::EditText_Led_Caption*, 3> captions_{};
    AltWordsList* list_ = nullptr;
    bool built_ = false;
};

} // namespace editor
