/*
 * Moves four settings between the program preferences and the page's controls: three check boxes
 * and the typing pause. UpdateControls derives from two of the boxes which other controls can be
 * used, and OnInitDialog registers those two with UpdateOnClick before the base class sets up the
 * page.
 */
#include "quick/SourceOptionsPage.h"

#include "quick/ProgramIdentity.h"
#include "quick/OptionsPageControls.h"

#include <algorithm>

namespace quick {

namespace {

constexpr int IDC_FROM_CLIPBOARD = 1101;
constexpr int IDC_AUTO_TRANSLATE = 1102;
constexpr int IDC_BRING_TO_FRONT = 1103;
constexpr int IDC_PAUSE = 1104;
constexpr int IDC_PAUSE_TEXT = 1105;

} // namespace

SourceOptionsPage::SourceOptionsPage() : PropertyPageBase(207) {}

bool SourceOptionsPage::OnInitDialog()
{
    UpdateOnClick(*this, IDC_FROM_CLIPBOARD);
    UpdateOnClick(*this, IDC_AUTO_TRANSLATE);
    return PropertyPageBase::OnInitDialog();
}

void SourceOptionsPage::LoadFromPreferences()
{
    const std::unique_ptr<ProgramPrefFile> file = ProgramPreferences();
    ProgramPrefFile& preferences = *file;
    LoadCheckBoxPreference(preferences, kSrcFromClipboard.name, IDC_FROM_CLIPBOARD, kSrcFromClipboard.defaultValue);
    LoadCheckBoxPreference(preferences, kAutoTranslate.name, IDC_AUTO_TRANSLATE, kAutoTranslate.defaultValue);
    LoadCheckBoxPreference(preferences, kBringAppToFront.name, IDC_BRING_TO_FRONT, kBringAppToFront.defaultValue);
    std::int32_t pause = kTickCount.defaultValue;
    // A pause that cannot be read is replaced by the default, which is also written back. The
    // variable is set again first, so nothing a failed read left in it is used. A stored value is
    // shown as it is; the bounds apply on saving.
    if (!preferences.ReadInt(kTickCount.name, pause)) {
        pause = kTickCount.defaultValue;
        preferences.WriteInt(kTickCount.name, pause);
    }
    SetDlgItemText(IDC_PAUSE, QString::number(pause));
}

void SourceOptionsPage::SaveToPreferences()
{
    const std::unique_ptr<ProgramPrefFile> file = ProgramPreferences();
    ProgramPrefFile& preferences = *file;
    SaveCheckBoxPreference(preferences, kSrcFromClipboard.name, IDC_FROM_CLIPBOARD);
    SaveCheckBoxPreference(preferences, kAutoTranslate.name, IDC_AUTO_TRANSLATE);
    SaveCheckBoxPreference(preferences, kBringAppToFront.name, IDC_BRING_TO_FRONT);
    bool isNumber = false;
    const long long typed = GetDlgItemText(IDC_PAUSE).trimmed().toLongLong(&isNumber);
    // " 750 " is stored as 750, "9000" as 5000 and "abc" as 500, because it counts as 0 and is
    // then raised. A number too long for long long also fails to parse and ends at 500. Clamping
    // before the cast keeps the value within 32 bits.
    const long long pause = std::clamp<long long>(isNumber ? typed : 0, kShortestTypingPause, kLongestTypingPause);
    preferences.Set(kTickCount, static_cast<std::int32_t>(pause));
}

void SourceOptionsPage::UpdateControls()
{
    EnableControl(*this, IDC_BRING_TO_FRONT, IsDlgButtonChecked(IDC_FROM_CLIPBOARD) == 1);
    const bool typing = IsDlgButtonChecked(IDC_AUTO_TRANSLATE) == 1;
    EnableControl(*this, IDC_PAUSE, typing);
    EnableControl(*this, IDC_PAUSE_TEXT, typing);
}

} // namespace quick
