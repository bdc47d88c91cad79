#include "quick/MiscUIOptionsPage.h"

#include "quick/ProgramIdentity.h"
#include "quick/OptionsPageControls.h"

namespace quick {

namespace {

constexpr int IDC_SHOW_SOURCE = 1103;

struct CheckBoxPreference {
    const char* name;
    int checkBox;
    bool defaultValue;
};

constexpr CheckBoxPreference kCheckBoxes[] = {
    {kAppFloats.name, 1101, kAppFloats.defaultValue},
    {kWindowPinned.name, 1102, kWindowPinned.defaultValue},
    {kShowSrcWindow.name, IDC_SHOW_SOURCE, kShowSrcWindow.defaultValue},
    {kUseSplitterHandV.name, 1104, kUseSplitterHandV.defaultValue},
    {kAutoResizeCommand.name, 1105, kAutoResizeCommand.defaultValue != 0},
    {kShowMenuBar.name, 1107, kShowMenuBar.defaultValue},
    {kShowStatusBar.name, 1106, kShowStatusBar.defaultValue},
};

} // namespace

MiscUIOptionsPage::MiscUIOptionsPage() : PropertyPageBase(206) {}

bool MiscUIOptionsPage::OnInitDialog()
{
    UpdateOnClick(*this, IDC_SHOW_SOURCE);
    return PropertyPageBase::OnInitDialog();
}

void MiscUIOptionsPage::LoadFromPreferences()
{
    const std::unique_ptr<ProgramPrefFile> file = ProgramPreferences();
    ProgramPrefFile& preferences = *file;
    for (const CheckBoxPreference& box : kCheckBoxes)
        LoadCheckBoxPreference(preferences, box.name, box.checkBox, box.defaultValue);
}

void MiscUIOptionsPage::SaveToPreferences()
{
    const std::unique_ptr<ProgramPrefFile> file = ProgramPreferences();
    ProgramPrefFile& preferences = *file;
    for (const CheckBoxPreference& box : kCheckBoxes)
        SaveCheckBoxPreference(preferences, box.name, box.checkBox);
}

void MiscUIOptionsPage::UpdateControls()
{
    const bool shown = IsDlgButtonChecked(IDC_SHOW_SOURCE) == 1;
    EnableControl(*this, 1104, shown);
    EnableControl(*this, 1105, shown);
}

} // namespace quick
