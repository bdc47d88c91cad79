// The one sentence properties window of the program: a modeless dialog that shows, for the
// sentences selected in the active document, which flags all, none or some of them carry
// (a three-state box per flag, the mixed ones saying how many), and applies the boxes the
// user may change back to that document. Its placement is kept under its own name.
#pragma once

#include "editor/document/SelectionFlagCounts.h"

#include "platform/ui/Dialog.h"

#include <map>

namespace editor {

inline constexpr unsigned kSentencePropertiesTemplate = 102;

class SentencePropertiesWindow : public ui::Dialog {
public:
    // The window, made (hidden, without its controls) on first use; its destruction; whether
    // it exists.
    static SentencePropertiesWindow& Get();
    static void Destroy();
    static bool Exists();

    // Builds the dialog when it has no controls yet, takes the record and shows the window.
    void Show(const SelectionFlagCounts& counts);
    void Hide();
    // Shows the record in the boxes and keeps it (also before the dialog is built).
    void Update(const SelectionFlagCounts& counts);
    // Apply and Refresh enabled only when the boxes differ from the kept record and a
    // document is active; the boxes the user may change only when anything is selected.
    void UpdateControls();
    // The boxes' record handed to the active document.
    void Apply();
    // The kept record shown again, dropping what the user changed.
    void Refresh();

    // The boxes read back: unchecked 0, checked the total, mixed the total less one.
    SelectionFlagCounts ReadCheckBoxes() const;
    const SelectionFlagCounts& KeptRecord() const { return kept; }

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    SentencePropertiesWindow();
    void ReadTemplateTexts();
    void PlaceFromPreferences();
    void StorePlacement();

    SelectionFlagCounts kept;
    std::uint32_t keptTotal = 0;
    std::map<int, QString> templateTexts;
    bool built = false;
};

} // namespace editor
