// The options sheet's "Hot Key" page (template 208): whether the global hot key is used, and
// its combination in the page's hot-key field, which must include Alt. Another program's
// sheet uses the same page with its own template, preferences and messages.
#pragma once

#include "client/framework/PropertyPageBase.h"
#include "common/prefs/PrefFile.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QKeySequenceEdit;

namespace quick {

class ConfigDialog;

// What one program's hot-key page is made of: its template, its preference file with the
// defaults of "UseHotKey" and "HotKey", and the texts of its two alerts.
struct HotKeyPageProgram {
    unsigned templateId = 208;
    std::function<std::unique_ptr<client::PrefFile>()> preferences;
    bool useHotKeyDefault = false;
    std::int32_t hotKeyDefault = 0;
    std::function<QString()> noKeyText;
    std::function<QString()> withoutAltText;
};

class HotKeyOptionsPage : public client::PropertyPageBase {
public:
    // The quick translator's page on its sheet.
    explicit HotKeyOptionsPage(ConfigDialog& sheet);
    // Another program's page; `noteProblem` tells its sheet that a combination could not be
    // used, so that OK keeps the sheet open.
    HotKeyOptionsPage(HotKeyPageProgram program, std::function<void()> noteProblem);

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

    HotKeyPageProgram program_;
    std::function<void()> noteProblem_;
};

} // namespace quick
