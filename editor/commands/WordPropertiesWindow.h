// The one word properties window of the program: a modeless tool window that shows, for the
// word selected in the active document, the word, its translation, the dictionary that gave
// it (marked when that dictionary is not in use) and the part of speech or, for a
// translation-memory match, how closely the memory matched. It only displays; hiding keeps
// the window and its record, and its placement is kept under its own name.
#pragma once

#include "editor/document/SelectedWord.h"

#include "platform/ui/Dialog.h"

namespace client {
class EditText_Led_Caption;
}

namespace editor {

inline constexpr unsigned kWordPropertiesTemplate = 103;

class WordPropertiesWindow : public ui::Dialog {
public:
    // The window object, made (without its controls) on first use.
    static WordPropertiesWindow& Get();

    // Builds the window from its template when it has no controls yet, shows the kept record
    // and shows the window.
    void Show();
    void Hide();
    // Shows the record when the controls exist, and keeps it in every case.
    void Display(const SelectedWordDictionaryInfo& record);

    const SelectedWordDictionaryInfo& Record() const { return record_; }
    // The caption control of a label or value id, null before the window was built.
    client::EditText_Led_Caption* Caption(int id) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WordPropertiesWindow();
    void ReplaceStaticControls();
    void ShowIcons();
    void ShowMatchRow();
    void ShowDictionaryName();
    void WidenDictionaryName();
    void PlaceFromPreferences();
    void StorePlacement();

    SelectedWordDictionaryInfo record_;
    bool built_ = false;
    bool captionsMade_ = false;
};

bool WordPropertiesWindowExists();
void DestroyWordPropertiesWindow();

// A text as a one-line caption can show it: control characters (line breaks among them)
// become spaces, since the caption refuses them.
std::u16string CaptionText(std::u16string_view text);

} // namespace editor
