// The find dialog of undefined words: a modeless tool window that shows the undefined word
// the views found in a document, lets the user add it to one of the document's user
// dictionaries, replace it by a corrected spelling, or find the next one. It follows the
// document it is pointed at and is hidden, never destroyed, until the main frame goes.
#pragma once

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace client {
class EditText_Led_Caption;
}

namespace editor {

class TranslatorAssistantDoc;

inline constexpr unsigned kUndefinedWordsDialogTemplate = 101;

class UndefinedWordsDialog : public ui::Dialog {
public:
    // Control identifiers of the template.
    enum Control { kAddWord = 1001, kChange = 1004, kFindNext = 1005, kWord = 1006, kChangeTo = 1007,
                   kDictionaries = 1008, kStopAtEnd = 1010 };

    // The program's one dialog, made on first use (built and placed, hidden); its
    // destruction; whether it exists.
    static UndefinedWordsDialog& Get();
    static void Destroy();
    static bool Exists();

    // Points the dialog at the document (its dictionaries read afresh) and shows the source
    // text between the positions as the word; start -1 shows no word.
    void SetWord(TranslatorAssistantDoc* document, std::int32_t start, std::int32_t end);
    // Forgets the document, the word and the dictionaries.
    void Forget();
    TranslatorAssistantDoc* Document() const { return document_; }
    const std::u16string& Word() const { return word_; }
    std::int32_t WordStart() const { return wordStart_; }
    std::int32_t WordEnd() const { return wordEnd_; }
    const std::vector<std::string>& UserDictionaries() const { return dictionaries_; }

    // The buttons' handlers.
    void FindNext();
    void Change();
    void AddWord();
    void UpdateButtons();

protected:
    bool OnInitDialog() override;

private:
    UndefinedWordsDialog();
    void ShowWord(const std::u16string& word);
    void FillDictionaries();
    void PlaceBesideHost();
    void StopAtEndToggled();

    TranslatorAssistantDoc* document_ = nullptr;
    std::int32_t wordStart_ = -1;
    std::int32_t wordEnd_ = -1;
    std::u16string word_;
    std::vector<std::string> dictionaries_;
    client::EditText_Led_Caption* wordDisplay_ = nullptr;
};

// A replacement typed for a word without characters of code 0 and the other control
// characters, which would cut or break the sentence's text.
std::u16string WithoutControlCharacters(std::u16string_view text);

// Adds the word at [start, end) to the document's user dictionary at `index` of its list:
// selects it in the document's active view, then routes the document's command that adds
// the selected word to that dictionary. Without any user dictionary the user is told so and
// the dictionaries options open.
void AddUndefinedWordToUserDictionary(TranslatorAssistantDoc& document, std::int32_t index, std::size_t start,
                                      std::size_t end);

} // namespace editor
