// The options sheet's "Hot Key" page (template 208): whether the global hot key is used, and
// its combination in the page's hot-key field, which must include Alt.
#pragma once

#include "client/framework/PropertyPageBase.h"

#include <cstdint>

class QKeySequenceEdit;

namespace quick {

class ConfigDialog;

class HotKeyOptionsPage : public client::PropertyPageBase {
public:
    explicit HotKeyOptionsPage(ConfigDialog& sheet);

    // The field takes one key with its modifiers.
    bool OnInitDialog() override;
    void LoadFromPreferences() override;
    // Leaving the page checks the combination; a combination that cannot be used tells the
    // sheet, and the page is left all the same.
    bool ValidatePage() override;
    void SaveToPreferences() override;
    // The field is enabled only while the hot key is used.
    void UpdateControls() override;

    // The combination in the field in the stored form; 0 for none.
    std::uint16_t GetHotKey() const;
    void SetHotKey(std::uint16_t hotKey);

private:
    // Passes when the hot key is not used, or its combination holds a key and Alt (the user
    // may have Alt added). Otherwise the user has been told, and the hot key is switched off:
    // in the preferences when saving, else on the page.
    bool CheckHotKey(bool saving);
    void SwitchOff(bool saving);
    QKeySequenceEdit* Field() const;

    ConfigDialog& sheet_;
};

} // namespace quick
