// The editor's option pages over its preference file, each a table of check boxes on a
// template of the interface language: "Editing" (template 210), "Automatic" (207),
// "Printing" (212) and "Error Handling" (211). A page loads its boxes when it is made and
// each time it is shown again, and saves them when it is left and on OK.
#pragma once

#include "editor/frame/OptionCheckBoxes.h"

#include "client/framework/PropertyPageBase.h"

#include <span>

namespace editor {

class CheckBoxOptionsPage : public client::PropertyPageBase {
public:
    CheckBoxOptionsPage(unsigned templateId, std::span<const CheckBoxPreference> boxes);

    void LoadFromPreferences() override;
    void SaveToPreferences() override;

private:
    std::span<const CheckBoxPreference> boxes_;
};

class EditingPanelOptionsPage : public CheckBoxOptionsPage {
public:
    EditingPanelOptionsPage();
};

// The English template holds only the fuzzy-translation box, so the pre-edit and
// post-edit bookmark preferences keep their stored values there.
class AutomaticOptionsPage : public CheckBoxOptionsPage {
public:
    AutomaticOptionsPage();
};

class PrintingOptionsPage : public CheckBoxOptionsPage {
public:
    PrintingOptionsPage();
};

// Informational messages can be chosen only together with warnings: their box is enabled
// only while the warnings box is checked, and keeps its state while disabled.
class ErrorHandlingOptionsPage : public CheckBoxOptionsPage {
public:
    ErrorHandlingOptionsPage();

    bool OnInitDialog() override;
    void UpdateControls() override;
};

} // namespace editor
