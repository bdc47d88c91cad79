/*
 * Gives each of the editor's option pages its template and its table of preferences, while
 * CheckBoxOptionsPage does the loading and saving for them all. Only the error handling page adds
 * behaviour, tying one box to the state of another.
 */
#include "editor/frame/OptionsPages.h"

#include <QAbstractButton>

namespace editor {

namespace {

constexpr unsigned IDD_EDITING_OPTIONS = 210;
constexpr unsigned IDD_AUTOMATIC_OPTIONS = 207;
constexpr unsigned IDD_PRINTING_OPTIONS = 212;
constexpr unsigned IDD_ERROR_HANDLING_OPTIONS = 211;
// These two ids are named because the page's code refers to the boxes as well as its table does.
constexpr int IDC_SHOW_WARNINGS = 1103;
constexpr int IDC_SHOW_INFORMATION = 1104;

// The names are the keys handed to the preference file, so their spelling must stay as it is or
// stored values are no longer found. Control ids count within one page: 1103 is a different box in
// each of the four tables.
constexpr CheckBoxPreference kEditingBoxes[] = {
    {"AllowSmartCutAndPaste", 1101, true},
    {"AllowDragAndDropOfText", 1102, true},
    {"ShowCoorespondingWords", 1103, true},
    {"ShowCoorespondingSentences", 1104, true},
    {"ScrollActiveViewToShowCurXlate", 1105, false},
    {"EraseTagOfAddinText", 1106, true},
};

constexpr CheckBoxPreference kAutomaticBoxes[] = {
    {"AutomaticlyBookmarkFuzzyTranslations", 1101, true},
    {"AutomaticlyBookmarkPreEditTranslations", 1102, true},
    {"AutomaticlyBookmarkPostEditTranslations", 1103, true},
};

constexpr CheckBoxPreference kPrintingBoxes[] = {
    {"ShowDelimitersWhenPrinting", 1103, true},
    {"ShowSentenceSeparatorsWhenPrinting", 1104, false},
    {"PrintHeaderWhenPrinting", 1105, true},
    {"UseMarginsWhenPrinting", 1106, true},
    {"PrintSentenceNumber", 1107, true},
};

constexpr CheckBoxPreference kErrorHandlingBoxes[] = {
    {"ShowWarningsToo", IDC_SHOW_WARNINGS, true},
    {"ShowInformationMessagesToo", IDC_SHOW_INFORMATION, true},
};

} // namespace

// The page keeps a view of the table, not a copy, so the table must outlive the page; the constant
// tables above last as long as the program.
CheckBoxOptionsPage::CheckBoxOptionsPage(unsigned templateId, std::span<const CheckBoxPreference> boxes)
    : PropertyPageBase(templateId, OptionPageTemplate(templateId)), boxes_(boxes)
{
    SetReloadAndSave(true);
}

void CheckBoxOptionsPage::LoadFromPreferences()
{
    LoadCheckBoxes(*this, boxes_);
}

void CheckBoxOptionsPage::SaveToPreferences()
{
    SaveCheckBoxes(*this, boxes_);
}

EditingPanelOptionsPage::EditingPanelOptionsPage() : CheckBoxOptionsPage(IDD_EDITING_OPTIONS, kEditingBoxes) {}

AutomaticOptionsPage::AutomaticOptionsPage() : CheckBoxOptionsPage(IDD_AUTOMATIC_OPTIONS, kAutomaticBoxes) {}

PrintingOptionsPage::PrintingOptionsPage() : CheckBoxOptionsPage(IDD_PRINTING_OPTIONS, kPrintingBoxes) {}

ErrorHandlingOptionsPage::ErrorHandlingOptionsPage()
    : CheckBoxOptionsPage(IDD_ERROR_HANDLING_OPTIONS, kErrorHandlingBoxes)
{
}

bool ErrorHandlingOptionsPage::OnInitDialog()
{
    // The cast gives null when the template has no such button, and the page then goes without the
    // connection.
    if (auto* warnings = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_SHOW_WARNINGS)))
        QObject::connect(warnings, &QAbstractButton::clicked, this, [this] { UpdateControls(); });
    return CheckBoxOptionsPage::OnInitDialog();
}

void ErrorHandlingOptionsPage::UpdateControls()
{
    // A state other than 1 disables the information box but leaves its check mark untouched.
    if (QWidget* information = GetDlgItem(IDC_SHOW_INFORMATION))
        information->setEnabled(IsDlgButtonChecked(IDC_SHOW_WARNINGS) == 1);
}

} // namespace editor
