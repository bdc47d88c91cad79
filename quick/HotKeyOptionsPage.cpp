/*
 * Runs the options page on which the user switches the hot key on and chooses it. Preferences fill
 * the controls, validation may correct the controls, and saving writes them back; validation and
 * saving share CheckHotKey, whose saving flag decides whether a refusal changes the page or the
 * stored preference. A hot key needs a real key and, unless the user agrees to have it added, is
 * refused without Alt.
 */
#include "quick/HotKeyOptionsPage.h"

#include "client/framework/Alerts.h"
#include "platform/desktop/GlobalHotKey.h"
#include "quick/ConfigDialog.h"
#include "quick/GlancePrefFile.h"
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
// Any other answer to the question counts as a refusal.
constexpr int kYes = 1;

} // namespace

namespace {

HotKeyPageProgram QuickProgram()
{
    // The texts and the preference file are given as functions, so they are fetched at each use
    // and not when the page is built.
    HotKeyPageProgram program;
    // The running program's preference file: the back-translation program shows this page too.
    program.preferences = []() -> std::unique_ptr<client::PrefFile> { return ProgramPreferences(); };
    program.useHotKeyDefault = kUseHotKey.defaultValue;
    program.hotKeyDefault = kHotKey.defaultValue;
    program.noKeyText = [] { return OptionsString(IDS_NO_HOT_KEY); };
    program.withoutAltText = [] { return OptionsString(IDS_HOT_KEY_WITHOUT_ALT); };
    return program;
}

} // namespace

// The callback holds the sheet by reference, so the sheet must outlive the page's last validation.
HotKeyOptionsPage::HotKeyOptionsPage(ConfigDialog& sheet)
    : HotKeyOptionsPage(QuickProgram(), [&sheet] { sheet.NoteHotKeyProblem(); })
{
}

// The base class is initialised before the members, so templateId is read before program is moved
// from.
HotKeyOptionsPage::HotKeyOptionsPage(HotKeyPageProgram program, std::function<void()> noteProblem)
    : PropertyPageBase(program.templateId), program_(std::move(program)), noteProblem_(std::move(noteProblem))
{
}


QKeySequenceEdit* HotKeyOptionsPage::Field() const
{
    return qobject_cast<QKeySequenceEdit*>(GetDlgItem(IDC_HOT_KEY));
}

bool HotKeyOptionsPage::OnInitDialog()
{
    UpdateOnClick(*this, IDC_USE_HOT_KEY);
    if (QKeySequenceEdit* field = Field()) {
        // The field accepts several key strokes in a row, but a hot key is one, so only the first
        // is kept. Setting it fires the signal again, this time with a count of 1, which ends the
        // recursion.
        connect(field, &QKeySequenceEdit::keySequenceChanged, this, [field](const QKeySequence& keys) {
            if (keys.count() > 1)
                field->setKeySequence(QKeySequence(keys[0]));
        });
    }
    return PropertyPageBase::OnInitDialog();
}

std::uint16_t HotKeyOptionsPage::GetHotKey() const
{
    // A missing field and an empty one both give 0, which CheckHotKey treats as no key.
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
    // A stored value without a Qt counterpart leaves the field empty.
    field->setKeySequence(keys ? QKeySequence(*keys) : QKeySequence());
}

void HotKeyOptionsPage::LoadFromPreferences()
{
    const std::unique_ptr<client::PrefFile> preferences = program_.preferences();
    LoadCheckBoxPreference(*preferences, kUseHotKey.name, IDC_USE_HOT_KEY, program_.useHotKeyDefault);
    std::int32_t hotKey = program_.hotKeyDefault;
    if (!preferences->ReadInt(kHotKey.name, hotKey)) {
        // Set again so that nothing a failed read may have left in the variable is used; the
        // default is then stored for later readers.
        hotKey = program_.hotKeyDefault;
        preferences->WriteInt(kHotKey.name, hotKey);
    }
    SetHotKey(static_cast<std::uint16_t>(hotKey));
}

bool HotKeyOptionsPage::ValidatePage()
{
    // The page never blocks the sheet: a refused hot key is only reported through the callback, if
    // there is one.
    if (!CheckHotKey(false) && noteProblem_)
        noteProblem_();
    return true;
}

void HotKeyOptionsPage::SaveToPreferences()
{
    const std::unique_ptr<client::PrefFile> preferences = program_.preferences();
    // The check box is saved first, because CheckHotKey may then switch the preference off; in the
    // other order this line would overwrite that 0.
    SaveCheckBoxPreference(*preferences, kUseHotKey.name, IDC_USE_HOT_KEY);
    CheckHotKey(true);
}

void HotKeyOptionsPage::UpdateControls()
{
    EnableControl(*this, IDC_HOT_KEY, IsDlgButtonChecked(IDC_USE_HOT_KEY) == 1);
}

// While saving, only the preference changes and the check box keeps its state; otherwise only the
// page changes, and a later save stores the cleared box.
void HotKeyOptionsPage::SwitchOff(bool saving)
{
    if (saving) {
        program_.preferences()->WriteInt(kUseHotKey.name, 0);
    } else {
        CheckDlgButton(IDC_USE_HOT_KEY, 0);
        UpdateControls();
    }
}

// Returns true when the hot key is off or usable. After a validation, a save with unchanged
// controls asks nothing more: the box is off, or the key is there with Alt.
bool HotKeyOptionsPage::CheckHotKey(bool saving)
{
    if (IsDlgButtonChecked(IDC_USE_HOT_KEY) != 1)
        return true;
    std::int32_t stored = program_.hotKeyDefault;
    if (!program_.preferences()->ReadInt(kHotKey.name, stored))
        stored = program_.hotKeyDefault;
    std::uint16_t hotKey = GetHotKey();
    // Only the low byte is tested, since that is where the key is.
    if ((hotKey & 0xFF) == 0) {
        client::ShowAlertEx(kAlertError, this, program_.noKeyText().toStdU16String(), {});
        SwitchOff(saving);
        return false;
    }
    if (((hotKey >> 8) & desktop::kHotKeyAlt) == 0) {
        if (client::ShowAlertEx(kAlertYesNo, this, program_.withoutAltText().toStdU16String(), {}) !=
            kYes) {
            SwitchOff(saving);
            return false;
        }
        // Ctrl+T is 0x0254; adding the Alt flag, 4 in the high byte, makes it 0x0654. The field is
        // updated too, so the page shows what will be stored.
        hotKey = static_cast<std::uint16_t>(hotKey | desktop::kHotKeyAlt << 8);
        SetHotKey(hotKey);
    }
    // Written only when it differs from the stored key, or from the default if none could be read.
    if (saving && hotKey != stored)
        program_.preferences()->WriteInt(kHotKey.name, hotKey);
    return true;
}

} // namespace quick
