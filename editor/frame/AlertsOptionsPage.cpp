/*
 * Loads and saves the page's check boxes through one table, kAlertBoxes, so a row added there
 * takes part in both directions without further code here.
 */
#include "editor/frame/AlertsOptionsPage.h"

#include "editor/frame/OptionCheckBoxes.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/Resources.h"

namespace editor {

namespace {

constexpr unsigned IDD_ALERTS_OPTIONS = 206;

// Each row ties a preference name to the number of its box. The numbers do not follow the row
// order, so a new row needs one that is still free.
constexpr CheckBoxPreference kAlertBoxes[] = {
    {"AskBeforeAllowTranslateToOverwritePrecious", 1101, true},
    {"AskBeforeChangeSrcWhenTrgPrecious", 1105, true},
    {"FindWordNotFoundAlertNotification", 1104, true},
    {"FindNextUndefinedWordNotFoundAlertNotification", 1107, true},
    {"AskBeforeRecheckSentEndsOnLangPairChange", 1106, true},
    {"AskBeforeAllowTranslateToOverwritePreciousFuzzyEd", 1102, true},
    {"AskBeforeAllowTranslateToOverwritePreciousAltTrans", 1103, true},
    {"AskBeforeAllowUnlockSentenceToSetEnd", 1108, true},
    {"AskBeforeRemoveSentenceEndToRescan", 1109, true},
};

} // namespace

// The interface language is read here once; templateName_ keeps that value if the language changes
// later.
AlertsOptionsPage::AlertsOptionsPage()
    : ui::PropertyPage(OptionPageTemplate(IDD_ALERTS_OPTIONS)),
      templateName_(ui::ResourceName(IDD_ALERTS_OPTIONS, client::UILanguageIndex))
{
}

bool AlertsOptionsPage::OnInitDialog()
{
    ui::PropertyPage::OnInitDialog();
    LoadCheckBoxes(*this, kAlertBoxes);
    return true;
}

bool AlertsOptionsPage::OnApply()
{
    OnOK();
    return true;
}

// OnApply comes through here too, so both ways of confirming write the same boxes.
void AlertsOptionsPage::OnOK()
{
    SaveCheckBoxes(*this, kAlertBoxes);
}

} // namespace editor
