// The two settings dialogs of the term extractor: the full one (template 134) edits all
// eight settings with terms of up to eight words; the reduced one (template 133) edits terms
// of up to four words and carries the participle switches through unchanged. Both clamp the
// values they are given, enable the switches that the chosen length allows and enable OK only
// for a count of occurrences the dialog accepts.
#pragma once

#include "termextract/TermSettings.h"

#include "platform/ui/Dialog.h"

namespace termextract {

class PropertyDialog : public ui::Dialog {
public:
    // Before DoModal: the values to edit, clamped to what the dialog offers.
    void SetValues(const TermSettings& settings);
    // After DoModal answered OK.
    const TermSettings& Values() const { return settings_; }

protected:
    struct Shape {
        unsigned templateId;
        int longest;          // the list holds longest down to 1
        int fewestOccurrences; // the smallest count OK accepts
        bool participles;     // the Ing and PP switches are on the dialog
        int countDigits;      // the edit's limit, 0 for none
    };
    explicit PropertyDialog(const Shape& shape);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ApplyEnablingRule(int selection);
    void UpdateOk();
    int CountInEdit() const;

    Shape shape_;
    TermSettings settings_;
};

class CPropertyDialogFull final : public PropertyDialog {
public:
    CPropertyDialogFull();
};

class CPropertyDialogVer1 final : public PropertyDialog {
public:
    CPropertyDialogVer1();
};

} // namespace termextract
