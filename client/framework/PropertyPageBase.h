// The base of the options pages: the dialog template of the interface language, and a
// fixed order of steps: load the controls from the preferences when the page is first made
// (and, with the reload-and-save flag, at each activation), update the controls' states,
// validate before the page is left, and save on OK (and, with the flag, when it is left).
#pragma once

#include "platform/ui/PropertySheet.h"

#include <QString>

namespace client {

class RegistryInterface;

// Checks the page's box by the integer preference, writing the default (0 or 1) when absent.
void LoadCheckBoxFromPreference(ui::Dialog& page, RegistryInterface& preferences, const char* name, int checkBoxId,
                                bool defaultValue);
// Writes 1 or 0 by the page's box, only when it differs from what is stored (a missing value
// differs from both).
void SaveCheckBoxToPreference(const ui::Dialog& page, RegistryInterface& preferences, const char* name,
                              int checkBoxId);

class PropertyPageBase : public ui::PropertyPage {
public:
    // The page of dialog resource resourceId in the interface language.
    explicit PropertyPageBase(unsigned resourceId);
    // The page of the given template, which stands for dialog resourceId in the interface
    // language (a program whose resources fall back to another language finds it itself).
    PropertyPageBase(unsigned resourceId, const xml::Node& pageTemplate);

    // "resourceId+language*10000", the name of the interface language's copy of the dialog.
    const QString& GetTemplateName() const { return templateName_; }

    virtual bool ValidatePage() { return true; }
    virtual void LoadFromPreferences() = 0;
    virtual void SaveToPreferences() = 0;
    virtual void UpdateControls() {}

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    // Applying a page saves it.
    bool OnApply() override;
    void OnOK() override;

    // Checks the box by the integer preference, writing the default (0 or 1) when absent.
    void LoadCheckBoxPreference(RegistryInterface& preferences, const char* name, int checkBoxId, bool defaultValue);
    // Writes 1 or 0 by the box, only when it differs from what is stored.
    void SaveCheckBoxPreference(RegistryInterface& preferences, const char* name, int checkBoxId);

protected:
    void SetReloadAndSave(bool on) { reloadAndSave_ = on; }
    bool GetReloadAndSave() const { return reloadAndSave_; }

private:
    QString templateName_;
    bool reloadAndSave_ = false;
};

} // namespace client
