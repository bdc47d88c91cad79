#include "quick/HotKeyOptionsPage.h"

#include "client/framework/Alerts.h"
#include "platform/desktop/GlobalHotKey.h"
#include "quick/ConfigDialog.h"
#include "quick/ProgramIdentity.h"
#include "quick/HotKeyCombination.h"
#include "quick/OptionsPageControls.h"

#include <QKeySequenceEdit>

namespace quick {

namespace {

constexpr int IDC_USE_HOT_KEY = 1101;
constexpr int IDC_HOT_KEY = 1102;
constexpr unsigned IDS_NO_HOT_KEY = 6202;
constexpr unsigned IDS_HOT_KEY_WITHOUT_ALT = 6203;
constexpr int kAlertError = 304;
constexpr int kAlertYesNo = 310;
constexpr int kYes = 1;

} // namespace

HotKeyOptionsPage::HotKeyOptionsPage(ConfigDialog& sheet) : PropertyPageBase(208), sheet_(sheet) {}

QKeySequenceEdit* HotKeyOptionsPage::Field() const
{
    return qobject_cast<QKeySequenceEdit*>(GetDlgItem(IDC_HOT_KEY));
}

bool HotKeyOptionsPage::OnInitDialog()
{
    UpdateOnClick(*this, IDC_USE_HOT_KEY);
    if (QKeySequenceEdit* field = Field()) {
        connect(field, &QKeySequenceEdit::keySequenceChanged, this, [field](const QKeySequence& keys) {
            if (keys.count() > 1)
                field->setKeySequence(QKeySequence(keys[0]));
        });
    }
    return PropertyPageBase::OnInitDialog();
}

std::uint16_t HotKeyOptionsPage::GetHotKey() const
{
    const QKeySequenceEdit* field = Field();
    if (field == nullptr || field->keySequence().isEmpty())
        return 0;
    return KeysToHotKey(field->keySequence()[0]);
}

void HotKeyOptionsPage::SetHotKey(std::uint16_t hotKey)
{
    QKeySequenceEdit* field = Field();
    if (field == nullptr)
        return;
    const std::optional<QKeyCombination> keys = HotKeyToKeys(hotKey);
    field->setKeySequence(keys ? QKeySequence(*keys) : QKeySequence());
}

void HotKeyOptionsPage::LoadFromPreferences()
{
    const std::unique_ptr<ProgramPrefFile> file = ProgramPreferences();
    ProgramPrefFile& preferences = *file;
    LoadCheckBoxPreference(preferences, kUseHotKey.name, IDC_USE_HOT_KEY, kUseHotKey.defaultValue);
    std::int32_t hotKey = kHotKey.defaultValue;
    if (!preferences.ReadInt(kHotKey.name, hotKey)) {
        hotKey = kHotKey.defaultValue;
        preferences.WriteInt(kHotKey.name, hotKey);
    }
    SetHotKey(static_cast<std::uint16_t>(hotKey));
}

bool HotKeyOptionsPage::ValidatePage()
{
    if (!CheckHotKey(false))
        sheet_.NoteHotKeyProblem();
    return true;
}

void HotKeyOptionsPage::SaveToPreferences()
{
    const std::unique_ptr<ProgramPrefFile> file = ProgramPreferences();
    ProgramPrefFile& preferences = *file;
    SaveCheckBoxPreference(preferences, kUseHotKey.name, IDC_USE_HOT_KEY);
    CheckHotKey(true);
}

void HotKeyOptionsPage::UpdateControls()
{
    EnableControl(*this, IDC_HOT_KEY, IsDlgButtonChecked(IDC_USE_HOT_KEY) == 1);
}

void HotKeyOptionsPage::SwitchOff(bool saving)
{
    if (saving) {
        ProgramPreferences()->Set(kUseHotKey, false);
    } else {
        CheckDlgButton(IDC_USE_HOT_KEY, 0);
        UpdateControls();
    }
}

bool HotKeyOptionsPage::CheckHotKey(bool saving)
{
    if (IsDlgButtonChecked(IDC_USE_HOT_KEY) != 1)
        return true;
    const std::int32_t stored = ProgramPreferences()->Get(kHotKey);
    std::uint16_t hotKey = GetHotKey();
    if ((hotKey & 0xFF) == 0) {
        client::ShowAlertEx(kAlertError, this, OptionsString(IDS_NO_HOT_KEY).toStdU16String(), {});
        SwitchOff(saving);
        return false;
    }
    if (((hotKey >> 8) & desktop::kHotKeyAlt) == 0) {
        if (client::ShowAlertEx(kAlertYesNo, this, OptionsString(IDS_HOT_KEY_WITHOUT_ALT).toStdU16String(), {}) !=
            kYes) {
            SwitchOff(saving);
            return false;
        }
        hotKey = static_cast<std::uint16_t>(hotKey | desktop::kHotKeyAlt << 8);
        SetHotKey(hotKey);
    }
    if (saving && hotKey != stored)
        ProgramPreferences()->Set(kHotKey, hotKey);
    return true;
}

} // namespace quick
