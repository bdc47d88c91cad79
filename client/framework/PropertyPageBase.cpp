#include "client/framework/PropertyPageBase.h"

#include "common/prefs/RegistryInterface.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/Resources.h"

namespace client {

PropertyPageBase::PropertyPageBase(unsigned resourceId)
    : ui::PropertyPage(ui::FindResourceByName(ui::ResourceSet::Dialog, ui::ResourceName(resourceId, UILanguageIndex))),
      templateName_(ui::ResourceName(resourceId, UILanguageIndex))
{
}

PropertyPageBase::PropertyPageBase(unsigned resourceId, const xml::Node& pageTemplate)
    : ui::PropertyPage(pageTemplate), templateName_(ui::ResourceName(resourceId, UILanguageIndex))
{
}

bool PropertyPageBase::OnInitDialog()
{
    ui::PropertyPage::OnInitDialog();
    LoadFromPreferences();
    UpdateControls();
    return true;
}

bool PropertyPageBase::OnSetActive()
{
    const bool result = ui::PropertyPage::OnSetActive();
    if (reloadAndSave_)
        LoadFromPreferences();
    UpdateControls();
    return result;
}

bool PropertyPageBase::OnKillActive()
{
    if (!ValidatePage())
        return false;
    const bool result = ui::PropertyPage::OnKillActive();
    if (reloadAndSave_)
        SaveToPreferences();
    return result;
}

bool PropertyPageBase::OnApply()
{
    OnOK();
    return true;
}

void PropertyPageBase::OnOK()
{
    SaveToPreferences();
}

void PropertyPageBase::LoadCheckBoxPreference(RegistryInterface& preferences, const char* name, int checkBoxId,
                                              bool defaultValue)
{
    LoadCheckBoxFromPreference(*this, preferences, name, checkBoxId, defaultValue);
}

void PropertyPageBase::SaveCheckBoxPreference(RegistryInterface& preferences, const char* name, int checkBoxId)
{
    SaveCheckBoxToPreference(*this, preferences, name, checkBoxId);
}

void LoadCheckBoxFromPreference(ui::Dialog& page, RegistryInterface& preferences, const char* name, int checkBoxId,
                                bool defaultValue)
{
    std::int32_t value = 0;
    if (!preferences.ReadInt(name, value)) {
        value = defaultValue ? 1 : 0;
        preferences.WriteInt(name, value);
    }
    page.CheckDlgButton(checkBoxId, value != 0 ? 1 : 0);
}

void SaveCheckBoxToPreference(const ui::Dialog& page, RegistryInterface& preferences, const char* name,
                              int checkBoxId)
{
    std::int32_t stored = -1;
    if (!preferences.ReadInt(name, stored))
        stored = -1;
    const std::int32_t checked = page.IsDlgButtonChecked(checkBoxId) == 1 ? 1 : 0;
    if (checked != stored)
        preferences.WriteInt(name, checked);
}

} // namespace client
